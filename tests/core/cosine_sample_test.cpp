#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "cosine.h"
#include "cosine_sample.h"
#include "cp.h"

namespace {

// The sample's cosines are MPFR's, bit for bit, on this platform too (see
// cosine_sample.h for where the constant comes from).
TEST(Cosine, SampleIsCorrectlyRoundedHereToo) {
  CosineDigest digest;
  for (const std::uint32_t pattern : CosineSample()) digest.Add(Cosine(ThetaRadians(std::bit_cast<float>(pattern))));
  EXPECT_EQ(digest.value(), kCosineSampleDigest);
}

}  // namespace
