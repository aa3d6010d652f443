// The checks' module: skarvel.wasm's exports and, beside them, what only the
// checks call. The program's steps one by one, to compare their bits with
// the native build's: the cosine, a field's exact value, read, or set from a
// double as the dialog stores one, the dialog's reading and display of any
// double, the result text of any distance, the margin line of any CP and
// Radius, and the record all zero again between cases (the CP itself and the
// value an entry of its own is read as are the page's calls). And the
// digests of the fixed samples and of any slice of patterns, computed inside
// the module, with the native build's expected digests to compare them with.
#include <cstdint>
#include <vector>

#include "cosine.h"
#include "cosine_sample.h"
#include "cp.h"
#include "data_fields.h"
#include "field_text.h"
#include "module_state.h"
#include "rocket_data.h"
#include "slice_digest.h"
#include "stability_margin.h"
#include "text_sample.h"
#include "wasm_export.h"

using wasm_module::BufferText;
using wasm_module::CurrentRecord;
using wasm_module::FieldAt;
using wasm_module::PutText;

SKARVEL_EXPORT(void, skarvel_reset)() { CurrentRecord() = RocketData{}; }
SKARVEL_EXPORT(double, skarvel_cosine)(double x) { return Cosine(x); }

SKARVEL_EXPORT(double, skarvel_field_value)(std::int32_t index) {
  const DataField* field = FieldAt(index);
  return field ? FieldValue(CurrentRecord(), *field) : 0;
}
SKARVEL_EXPORT(void, skarvel_set_field)(std::int32_t index, double value) {
  if (const DataField* field = FieldAt(index)) StoreFieldValue(CurrentRecord(), *field, value);
}
SKARVEL_EXPORT(double, skarvel_parse_field_text)(std::int32_t length) { return ParseFieldText(BufferText(length)); }
SKARVEL_EXPORT(std::int32_t, skarvel_format_field_text)(double value) { return PutText(FormatFieldText(value)); }
SKARVEL_EXPORT(std::int32_t, skarvel_format_cp_result)(double cp) { return PutText(FormatCPResult(cp)); }
// The Radius as a field stores it; the CG's entry is in the buffer.
SKARVEL_EXPORT(std::int32_t, skarvel_format_stability_margin)(double cp, double radius, std::int32_t cg_length) {
  return PutText(FormatStabilityMargin(cp, StoreFieldReal(radius), ReadOwnValue(BufferText(cg_length))));
}

SKARVEL_EXPORT(std::uint64_t, proof_cosine_sample_digest)() {
  CosineDigest digest;
  for (const std::uint32_t pattern : CosineSample()) digest.Add(Cosine(ThetaRadians(std::bit_cast<float>(pattern))));
  return digest.value();
}
SKARVEL_EXPORT(std::uint64_t, proof_cosine_sample_expected)() { return kCosineSampleDigest; }

SKARVEL_EXPORT(std::uint64_t, proof_text_sample_digest)() {
  const std::vector<std::uint32_t> sample = TextSample();
  return TextDigestOf(sample);
}
SKARVEL_EXPORT(std::uint64_t, proof_text_sample_expected)() { return kTextSampleDigest; }

SKARVEL_EXPORT(std::uint64_t, proof_cosine_slice_digest)(std::uint32_t first, std::uint32_t last) {
  return skarvel::exhaustive::CosineSliceDigest(first, last);
}
SKARVEL_EXPORT(std::uint64_t, proof_text_slice_digest)(std::uint32_t first, std::uint32_t last) {
  return skarvel::exhaustive::TextSliceDigest(first, last);
}
