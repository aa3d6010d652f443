#include <gtest/gtest.h>

#include <vector>

#include "text_sample.h"

namespace {

// The sample's texts are the references', byte for byte, on this platform
// too (see text_sample.h for where the constant comes from).
TEST(NumberTexts, SampleIsExactHereToo) {
  const std::vector<std::uint32_t> sample = TextSample();
  EXPECT_EQ(TextDigestOf(sample), kTextSampleDigest);
}

}  // namespace
