// The reference for the file test's text sample: the reference texts of each
// sampled float (GMP digits) and the float nearest its file text (MPFR),
// digested as the build's texts are, compared with the build and with
// kTextSampleDigest. Prints the digest, for text_sample.h when the sample
// changes; exits with 0 only when everything agrees.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "text_reference.h"
#include "text_sample.h"

int main() {
  skarvel::exhaustive::NearestFloat nearest;
  TextDigest digest;
  unsigned long long unreadable = 0;
  const std::vector<std::uint32_t> sample = TextSample();
  for (const std::uint32_t pattern : sample) {
    const skarvel::exhaustive::Expected expected = skarvel::exhaustive::Reference(std::bit_cast<float>(pattern));
    const std::optional<float> back = nearest(expected.file);
    if (!back && ++unreadable <= 20) std::printf("no fixed-point text: 0x%08X\n", static_cast<unsigned>(pattern));
    digest.Add(expected.field);
    digest.Add(expected.file);
    digest.Add(std::bit_cast<std::uint32_t>(back.value_or(0)));
  }
  const std::uint64_t built = TextDigestOf(sample);
  std::printf("digest 0x%016llx (this build's 0x%016llx, text_sample.h has 0x%016llx)\n",
              static_cast<unsigned long long>(digest.value()), static_cast<unsigned long long>(built),
              static_cast<unsigned long long>(kTextSampleDigest));
  return unreadable == 0 && digest.value() == kTextSampleDigest && built == kTextSampleDigest ? 0 : 1;
}
