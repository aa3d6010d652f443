#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "cosine.h"
#include "cosine_parts.h"
#include "cosine_path.h"
#include "cosine_sample.h"
#include "cp.h"

namespace {

// Before any test: the path asked for (CMakeLists.txt runs these tests again
// with SKARVEL_COSINE_PATH=plain).
const bool kPlainAsked = TakeCosinePathAsked();

// The sample's cosines are MPFR's, bit for bit, on this platform too (see
// cosine_sample.h for where the constant comes from).
TEST(Cosine, SampleIsCorrectlyRoundedHereToo) {
  CosineDigest digest;
  for (const std::uint32_t pattern : CosineSample()) digest.Add(Cosine(ThetaRadians(std::bit_cast<float>(pattern))));
  EXPECT_EQ(digest.value(), kCosineSampleDigest);
}

bool ProcessorHasFma() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") != 0;
#else
  return false;
#endif
}

// The sample runs on each path: the one asked for must be the one taken.
TEST(Cosine, TakesThePathAskedFor) { EXPECT_STREQ(CosinePath(), kPlainAsked || !ProcessorHasFma() ? "plain" : "fma"); }

}  // namespace
