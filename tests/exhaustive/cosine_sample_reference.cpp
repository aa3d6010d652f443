// The reference for the core test's cosine sample: MPFR's correctly rounded
// cosine of each sampled angle (for an infinity or NaN, the quad-precision
// path's NaN), each compared with Cosine, and the digest of them all compared
// with kCosineSampleDigest. Prints the digest, for cosine_sample.h when the
// sample changes; exits with 0 only when everything agrees.
#include <bit>
#include <cstdint>
#include <cstdio>

#include "cosine.h"
#include "cosine_path.h"
#include "cosine_sample.h"
#include "cp.h"
#include "nearest_cosine.h"

int main() {
  TakeCosinePathAsked();
  skarvel::exhaustive::NearestCosine nearest;
  CosineDigest digest;
  unsigned long long checked = 0;
  unsigned long long mismatches = 0;
  for (const std::uint32_t pattern : CosineSample()) {
    const double phi = ThetaRadians(std::bit_cast<float>(pattern));
    const double expected = nearest(phi);
    digest.Add(expected);
    ++checked;
    const double got = Cosine(phi);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) && ++mismatches <= 20) {
      std::printf("mismatch: Theta 0x%08X, phi %a: got %a, expected %a\n", static_cast<unsigned>(pattern), phi, got,
                  expected);
    }
  }
  std::printf("digest 0x%016llx (cosine_sample.h has 0x%016llx)\n", static_cast<unsigned long long>(digest.value()),
              static_cast<unsigned long long>(kCosineSampleDigest));
  std::printf("checked %llu, mismatches %llu\n", checked, mismatches);
  return mismatches == 0 && digest.value() == kCosineSampleDigest ? 0 : 1;
}
