// The checks' module: skarvel.wasm's exports and, beside them, the digests
// of the fixed samples and of any slice of patterns, computed inside the
// module, with the native build's expected digests to compare them with.
#include <cstdint>
#include <vector>

#include "cosine.h"
#include "cosine_sample.h"
#include "cp.h"
#include "slice_digest.h"
#include "text_sample.h"

#define PROOF_EXPORT(name) extern "C" __attribute__((export_name(#name), used))

PROOF_EXPORT(proof_cosine_sample_digest) std::uint64_t ProofCosineSampleDigest() {
  CosineDigest digest;
  for (const std::uint32_t pattern : CosineSample()) digest.Add(Cosine(ThetaRadians(std::bit_cast<float>(pattern))));
  return digest.value();
}
PROOF_EXPORT(proof_cosine_sample_expected) std::uint64_t ProofCosineSampleExpected() { return kCosineSampleDigest; }

PROOF_EXPORT(proof_text_sample_digest) std::uint64_t ProofTextSampleDigest() {
  const std::vector<std::uint32_t> sample = TextSample();
  return TextDigestOf(sample);
}
PROOF_EXPORT(proof_text_sample_expected) std::uint64_t ProofTextSampleExpected() { return kTextSampleDigest; }

PROOF_EXPORT(proof_cosine_slice_digest) std::uint64_t ProofCosineSliceDigest(std::uint32_t first, std::uint32_t last) {
  return skarvel::exhaustive::CosineSliceDigest(first, last);
}
PROOF_EXPORT(proof_text_slice_digest) std::uint64_t ProofTextSliceDigest(std::uint32_t first, std::uint32_t last) {
  return skarvel::exhaustive::TextSliceDigest(first, last);
}
