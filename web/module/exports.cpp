// The WebAssembly module's exports: the one current record and the texts
// that go in and out through one buffer in the module's memory, as plain C
// functions, so that the page needs nothing but WebAssembly itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cosine.h"
#include "cp.h"
#include "data_fields.h"
#include "field_text.h"
#include "param_text.h"
#include "program_texts.h"
#include "rocket_data.h"

#define SKARVEL_EXPORT(name) extern "C" __attribute__((export_name(#name), used))

namespace {

// Room for every text but a file's, which may be longer: the page asks for
// more room first (a file is read whole, as Open reads it).
constexpr std::size_t kBufferSize = 65536;
std::vector<char> buffer(kBufferSize);
RocketData record;

constexpr std::int32_t kFieldCount = static_cast<std::int32_t>(std::size(kDataFields));

bool IsField(std::int32_t index) { return index >= 0 && index < kFieldCount; }

std::string_view BufferText(std::int32_t length) {
  const std::size_t size = length < 0 ? 0 : static_cast<std::size_t>(length);
  return {buffer.data(), size < buffer.size() ? size : buffer.size()};
}

void Reserve(std::size_t size) {
  if (size > buffer.size()) buffer.resize(size);
}

// Writes text into the buffer, made larger when it must be, and answers its
// length.
std::int32_t Put(std::string_view text) {
  Reserve(text.size());
  std::memcpy(buffer.data(), text.data(), text.size());
  return static_cast<std::int32_t>(text.size());
}

// The program's texts by number, in the order the page asks for them.
constexpr std::string_view kTexts[] = {
    kCPResultCaption, kNewCaption, kNewQuestion, kHelpCaption, kHelpText, kAboutCaption, kAboutText,
};

}  // namespace

SKARVEL_EXPORT(skarvel_buffer) char* SkarvelBuffer() { return buffer.data(); }
SKARVEL_EXPORT(skarvel_buffer_size) std::int32_t SkarvelBufferSize() {
  return static_cast<std::int32_t>(buffer.size());
}
// Makes the buffer hold at least `length` bytes and answers its size; its
// address may change.
SKARVEL_EXPORT(skarvel_buffer_reserve) std::int32_t SkarvelBufferReserve(std::int32_t length) {
  if (length > 0) Reserve(static_cast<std::size_t>(length));
  return SkarvelBufferSize();
}

SKARVEL_EXPORT(skarvel_reset) void SkarvelReset() { record = RocketData{}; }
SKARVEL_EXPORT(skarvel_new) void SkarvelNew() { ResetRocketData(record); }

SKARVEL_EXPORT(skarvel_store_field) void SkarvelStoreField(std::int32_t index, std::int32_t length) {
  if (IsField(index)) StoreFieldEntry(record, kDataFields[index], BufferText(length));
}

SKARVEL_EXPORT(skarvel_field_text) std::int32_t SkarvelFieldText(std::int32_t index) {
  if (!IsField(index)) return -1;
  return Put(FormatFieldText(FieldValue(record, kDataFields[index])));
}

SKARVEL_EXPORT(skarvel_calculate) std::int32_t SkarvelCalculate() { return Put(FormatCPResult(ComputeCP(record))); }
SKARVEL_EXPORT(skarvel_compute_cp) double SkarvelComputeCP() { return ComputeCP(record); }

SKARVEL_EXPORT(skarvel_file_text) std::int32_t SkarvelFileText() { return Put(ParamFileText(record)); }
SKARVEL_EXPORT(skarvel_read_file) void SkarvelReadFile(std::int32_t length) {
  ReadParamText(BufferText(length), record);
}

SKARVEL_EXPORT(skarvel_field_count) std::int32_t SkarvelFieldCount() { return kFieldCount; }
SKARVEL_EXPORT(skarvel_field_label) std::int32_t SkarvelFieldLabel(std::int32_t index) {
  return IsField(index) ? Put(kDataFields[index].label) : -1;
}
SKARVEL_EXPORT(skarvel_field_name) std::int32_t SkarvelFieldName(std::int32_t index) {
  return IsField(index) ? Put(kDataFields[index].name) : -1;
}

SKARVEL_EXPORT(skarvel_text) std::int32_t SkarvelText(std::int32_t id) {
  if (id < 0 || id >= static_cast<std::int32_t>(std::size(kTexts))) return -1;
  return Put(kTexts[id]);
}

SKARVEL_EXPORT(skarvel_cosine) double SkarvelCosine(double x) { return Cosine(x); }

// For the checks that the module gives the native answers bit for bit: a
// field's exact value, read, or set from a double as the dialog stores one,
// and the dialog's reading and display of any double.
SKARVEL_EXPORT(skarvel_field_value) double SkarvelFieldValue(std::int32_t index) {
  return IsField(index) ? FieldValue(record, kDataFields[index]) : 0;
}
SKARVEL_EXPORT(skarvel_set_field) void SkarvelSetField(std::int32_t index, double value) {
  if (IsField(index)) StoreFieldValue(record, kDataFields[index], value);
}
SKARVEL_EXPORT(skarvel_parse_field_text) double SkarvelParseFieldText(std::int32_t length) {
  return ParseFieldText(BufferText(length));
}
SKARVEL_EXPORT(skarvel_format_field_text) std::int32_t SkarvelFormatFieldText(double value) {
  return Put(FormatFieldText(value));
}
SKARVEL_EXPORT(skarvel_format_cp_result) std::int32_t SkarvelFormatCPResult(double cp) {
  return Put(FormatCPResult(cp));
}
