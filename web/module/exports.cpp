// What the page calls in the WebAssembly module: the one current record, the
// program's texts, the fields and the nose shapes, each by the names they
// are listed under, the stability margin, the published fin term's figures,
// the nose weight, the working and the Nose Cp helper's text, with texts
// going in and out through one buffer in the module's memory; as plain C
// functions, so that the page needs nothing but WebAssembly itself.
#include "module_state.h"
#include "wasm_export.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cp.h"
#include "cp_working.h"
#include "data_fields.h"
#include "field_reading.h"
#include "field_text.h"
#include "fixed_text.h"
#include "nose_shape.h"
#include "nose_weight.h"
#include "param_text.h"
#include "program_texts.h"
#include "reading_notes.h"
#include "rocket_data.h"
#include "stability_margin.h"

using wasm_module::BufferText;
using wasm_module::FieldAt;
using wasm_module::PutText;

namespace {

// Room for every text but a file's, which may be longer: the page asks for
// more room first (a file is read whole, as Open reads it), and the room a
// file took is given back once it is read.
constexpr std::size_t kBufferSize = 65536;
std::vector<char> buffer(kBufferSize);
RocketData record;

void Reserve(std::size_t size) {
  if (size > buffer.size()) buffer.resize(size);
}

void ShrinkBuffer() {
  if (buffer.size() > kBufferSize) std::vector<char>(kBufferSize).swap(buffer);
}

// The entry at `index` of `table`, or null outside it.
template <typename Entry, std::size_t kCount>
const Entry* At(const Entry (&table)[kCount], std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < kCount ? &table[index] : nullptr;
}

struct NamedText {
  std::string_view name;
  std::string_view text;
};

// The program's texts that the page shows, under the names it asks for.
constexpr NamedText kTexts[] = {
    {"cp_result_caption", kCPResultCaption},
    {"new_caption", kNewCaption},
    {"new_question", kNewQuestion},
    {"open_failed_caption", kOpenFailedCaption},
    {"help_caption", kHelpCaption},
    {"help_text", kHelpText},
    {"about_caption", kAboutCaption},
    {"about_text", kAboutText},
    {"menu_file_new", MENU_FILE_NEW},
    {"menu_file_open", MENU_FILE_OPEN},
    {"menu_file_save", MENU_FILE_SAVE},
    {"menu_about_help", MENU_ABOUT_HELP},
    {"menu_about_information", MENU_ABOUT_INFORMATION},
    {"dialog_calculate", DATA_DIALOG_CALCULATE},
    {"yes_button", kYesButton},
    {"no_button", kNoButton},
    {"ok_button", kOkButton},
    {"note_outside_ascii", kNoteOutsideAscii},
    {"note_separator", kNoteSeparator},
    {"cg_hint", kHintCG},
    {"margin_caution", kMarginCaution},
    {"published_mark", kPublishedMark},
    {"published_note", kPublishedNote},
};

// A reading's answer in one text: first a byte, one more than where a
// character within the first ten ended the number (0 when the reading ended
// otherwise), then the note beside the entry. The reading is done before the
// buffer, which holds the entry, is written.
std::int32_t PutReading(const FieldReading& reading) {
  const bool at_character = reading.stop == FieldStop::kCharacter;
  std::string answer(1, static_cast<char>(at_character ? reading.at + 1 : 0));
  answer += FieldReadingNote(reading);
  return PutText(answer);
}

}  // namespace

namespace wasm_module {

RocketData& CurrentRecord() { return record; }

std::string_view BufferText(std::int32_t length) {
  const std::size_t size = length < 0 ? 0 : static_cast<std::size_t>(length);
  return {buffer.data(), size < buffer.size() ? size : buffer.size()};
}

std::int32_t PutText(std::string_view text) {
  Reserve(text.size());
  std::memcpy(buffer.data(), text.data(), text.size());
  return static_cast<std::int32_t>(text.size());
}

const DataField* FieldAt(std::int32_t index) { return At(kDataFields, index); }

}  // namespace wasm_module

SKARVEL_EXPORT(char*, skarvel_buffer)() { return buffer.data(); }
// Makes the buffer hold at least `length` bytes and answers its size; its
// address may change.
SKARVEL_EXPORT(std::int32_t, skarvel_buffer_reserve)(std::int32_t length) {
  if (length > 0) Reserve(static_cast<std::size_t>(length));
  return static_cast<std::int32_t>(buffer.size());
}

SKARVEL_EXPORT(void, skarvel_new)() { ResetRocketData(record); }

// The fields and the texts are listed from 0: each answers -1 past the last.
SKARVEL_EXPORT(std::int32_t, skarvel_field_name)(std::int32_t index) {
  const DataField* field = FieldAt(index);
  return field ? PutText(field->name) : -1;
}
SKARVEL_EXPORT(std::int32_t, skarvel_field_label)(std::int32_t index) {
  const DataField* field = FieldAt(index);
  return field ? PutText(field->label) : -1;
}
SKARVEL_EXPORT(std::int32_t, skarvel_field_hint)(std::int32_t index) {
  const DataField* field = FieldAt(index);
  return field ? PutText(field->hint) : -1;
}
SKARVEL_EXPORT(std::int32_t, skarvel_field_text)(std::int32_t index) {
  const DataField* field = FieldAt(index);
  return field ? PutText(FormatFieldText(FieldValue(record, *field))) : -1;
}
SKARVEL_EXPORT(void, skarvel_store_field)(std::int32_t index, std::int32_t length) {
  if (const DataField* field = FieldAt(index)) StoreFieldEntry(record, *field, BufferText(length));
}

SKARVEL_EXPORT(std::int32_t, skarvel_text_name)(std::int32_t index) {
  const NamedText* text = At(kTexts, index);
  return text ? PutText(text->name) : -1;
}
SKARVEL_EXPORT(std::int32_t, skarvel_text)(std::int32_t index) {
  const NamedText* text = At(kTexts, index);
  return text ? PutText(text->text) : -1;
}

SKARVEL_EXPORT(std::int32_t, skarvel_calculate)() { return PutText(FormatCPResult(ComputeCP(record))); }
// The CP itself, as ComputeCP gives it: where the drawing puts its mark.
SKARVEL_EXPORT(double, skarvel_cp)() { return ComputeCP(record); }
// A length with the result's three decimals, as the result and the margin
// line print one ("14.750").
SKARVEL_EXPORT(std::int32_t, skarvel_length_text)(double value) {
  std::string text;
  AppendFixed(text, value, kCPResultDecimals);
  return PutText(text);
}
// Why the current record's result is no finite number; empty for a finite one.
SKARVEL_EXPORT(std::int32_t, skarvel_cp_cause_note)() { return PutText(CPCauseNote(WhyCPNotFinite(record))); }

// What the reading of the buffer's text into the field at `index` takes of
// it, storing nothing, as PutReading answers it: where the number ended when
// a character within the first ten ended it, so that the page can name the
// character it handed in as "?", and the note beside the field (empty when
// none belongs); -1 past the last field.
SKARVEL_EXPORT(std::int32_t, skarvel_field_note)(std::int32_t index, std::int32_t length) {
  const DataField* field = FieldAt(index);
  return field ? PutReading(ReadFieldEntry(*field, BufferText(length))) : -1;
}
// The same for the entry of a value of its own (the CG, the nose's length).
SKARVEL_EXPORT(std::int32_t, skarvel_length_note)(std::int32_t length) {
  return PutReading(ReadOwnValueEntry(BufferText(length)));
}

SKARVEL_EXPORT(std::int32_t, skarvel_file_text)() { return PutText(ParamFileText(record)); }
// Reads the file's bytes into the record and answers which fields it stored:
// bit i for the field at `i` in the dialog's order.
SKARVEL_EXPORT(std::int32_t, skarvel_read_file)(std::int32_t length) {
  const int stored = ReadParamText(BufferText(length), record);
  ShrinkBuffer();
  std::uint32_t fields = 0;
  for (std::size_t i = 0; i < std::size(kDataFields); ++i) {
    if (FilePosition(kDataFields[i]) < stored) fields |= 1U << i;
  }
  return static_cast<std::int32_t>(fields);
}

// The margin line for the CG whose entry's text is in the buffer, from the
// CP of the record as it stands, as skarvel-cp --cg prints it.
SKARVEL_EXPORT(std::int32_t, skarvel_margin)(std::int32_t length) {
  return PutText(FormatStabilityMargin(ComputeCP(record), record.Radius, ReadOwnValue(BufferText(length))));
}

// The margin's two decimals as the margin line prints them for the CG entry
// in the buffer; -1 where the line is a sentence instead.
SKARVEL_EXPORT(std::int32_t, skarvel_margin_calibers)(std::int32_t length) {
  const std::optional<double> margin =
      StabilityMargin(ComputeCP(record), record.Radius, ReadOwnValue(BufferText(length)).Number());
  return margin ? PutText(MarginText(*margin)) : -1;
}
// The number the entry in the buffer holds as a value of its own (the CG,
// the nose's length); not-a-number for none (blank, or no number).
SKARVEL_EXPORT(double, skarvel_own_value)(std::int32_t length) {
  const std::optional<float> read = ReadOwnValue(BufferText(length)).Number();
  return read ? static_cast<double>(*read) : std::numeric_limits<double>::quiet_NaN();
}

// The nose shapes are listed from 0 as the fields are. Nose Cp's text for
// the shape at `index` and the length's entry in the buffer; -1 for a blank
// length.
SKARVEL_EXPORT(std::int32_t, skarvel_nose_shape_name)(std::int32_t index) {
  const NoseShape* shape = At(kNoseShapes, index);
  return shape ? PutText(shape->name) : -1;
}
SKARVEL_EXPORT(double, skarvel_nose_shape_factor)(std::int32_t index) {
  const NoseShape* shape = At(kNoseShapes, index);
  return shape ? shape->factor : 0;
}
// The share of the length as the page shows it: "7/15", "0.466".
SKARVEL_EXPORT(std::int32_t, skarvel_nose_shape_share)(std::int32_t index) {
  const NoseShape* shape = At(kNoseShapes, index);
  return shape ? PutText(shape->share) : -1;
}
SKARVEL_EXPORT(std::int32_t, skarvel_nose_cp)(std::int32_t index, std::int32_t length) {
  const NoseShape* shape = At(kNoseShapes, index);
  const auto text = shape ? NoseCpText(*shape, BufferText(length)) : std::nullopt;
  return text ? PutText(*text) : -1;
}

// The published fin term's result text and, for the CG entry in the buffer,
// its margin line without a verdict, both of the record as it stands.
SKARVEL_EXPORT(std::int32_t, skarvel_published_cp)() { return PutText(FormatCPResult(ComputePublishedCP(record))); }
SKARVEL_EXPORT(std::int32_t, skarvel_published_margin)(std::int32_t length) {
  return PutText(FormatMarginFigures(ComputePublishedCP(record), record.Radius, ReadOwnValue(BufferText(length))));
}

// The nose weight's line for the entries that stand one after another in the
// buffer, the CG's, the mass's, the place's and the target's, of these
// lengths, each read as the CG's is; from the CP of the record as it stands.
// The answer is the line, then the numbers it prints when it adds a weight
// (the weight, the new CG, the new margin, the mass), each after a tab.
SKARVEL_EXPORT(std::int32_t, skarvel_nose_weight)
(std::int32_t cg_length, std::int32_t mass_length, std::int32_t place_length, std::int32_t target_length) {
  const std::string_view entries = BufferText(cg_length + mass_length + place_length + target_length);
  std::optional<float> read[4];
  std::size_t at = 0;
  const std::int32_t lengths[] = {cg_length, mass_length, place_length, target_length};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const std::size_t length = lengths[i] < 0 ? 0 : static_cast<std::size_t>(lengths[i]);
    read[i] = ReadOwnValue(entries.substr(std::min(at, entries.size()), length)).Number();
    at += length;
  }
  const NoseWeight weight = ComputeNoseWeight(ComputeCP(record), record.Radius, read[0], read[1], read[2], read[3]);
  std::string answer = weight.line;
  for (const std::string* number : {&weight.weight, &weight.cg, &weight.margin, &weight.mass}) {
    answer += '\t';
    answer += *number;
  }
  return PutText(answer);
}

// The working of the record as it stands, a line a step: whether the step is
// the published fin term's ("1") or the program's ("0"), then the step, the
// quantity, the formula, the precision and the value, each after a tab.
SKARVEL_EXPORT(std::int32_t, skarvel_working)() {
  std::string answer;
  for (const FinTerm term : {FinTerm::kProgram, FinTerm::kPublished}) {
    for (const WorkingStep& step : CPWorking(record, term)) {
      answer += term == FinTerm::kPublished ? '1' : '0';
      for (const std::string_view part : {step.step, step.quantity, step.formula, step.precision}) {
        answer += '\t';
        answer += part;
      }
      answer += '\t';
      answer += step.value;
      answer += '\n';
    }
  }
  return PutText(answer);
}
