#include "field_reading.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "field_text.h"

namespace {

constexpr std::size_t kReadLength = kFieldReadLimit - 1;

// Where the text ends once trailing white space is dropped.
std::size_t TrimmedEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsDecimalSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  return end;
}

// Whether the field holds a number other than the one read: the fin count's
// truncation and wrap, a real's overflow (the text always writes a finite
// number; rounding to single precision is the field's precision, not a
// change).
bool HeldOtherwise(const DataField& field, double read, double stored) {
  if (field.real == nullptr) return stored != read;
  return std::isinf(stored);
}

// Whether FormatFieldText gives `text` for some value the field can hold.
// Those values lie around the whole text's number (read past the first ten
// characters, since the longest shown texts are twelve): for the fin count
// the count nearest to it; for a real the nearest float or, when that one
// shows otherwise, the float on its other side of the number (the floats
// just below 100000 and 0.1 round up to show as "100000" and "1.e-001",
// which those numbers themselves do not, and a subnormal's few digits can
// put the nearest float under another text); and the texts of the
// infinities and not-a-number.
bool IsShownForm(const DataField& field, std::string_view text) {
  const double value = ParseFieldText(text);
  if (field.real == nullptr) {
    // Truncated, and kept in range rather than wrapped: the largest counts
    // show as "2.1475e+009", which reads as more than they are.
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    const double count = std::fmin(std::fmax(std::trunc(value), kLowest), kHighest);
    return FormatFieldText(count) == text;
  }
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const float nearest = StoreFieldReal(value);
  const double below = std::nextafter(nearest, -std::numeric_limits<float>::infinity());
  const double above = std::nextafter(nearest, std::numeric_limits<float>::infinity());
  for (const double held : {static_cast<double>(nearest), below, above, kInfinity, -kInfinity, kNaN, -kNaN}) {
    if (FormatFieldText(held) == text) return true;
  }
  return false;
}

FieldStop StopOf(const DataField& field, std::string_view text, const FieldScan& scan, double stored) {
  const std::size_t trimmed_end = TrimmedEnd(text);
  if (text.size() > kReadLength) {
    const FieldScan unlimited = ScanFieldText(text);
    const bool would_go_on = unlimited.digit && unlimited.end > scan.end;
    if (would_go_on || (scan.end == kReadLength && trimmed_end > kReadLength)) return FieldStop::kReadLimit;
  }
  if (!scan.digit) return FieldStop::kNoNumber;
  if (scan.end < trimmed_end) return FieldStop::kCharacter;
  if (HeldOtherwise(field, scan.value, stored)) return FieldStop::kNotHeld;
  return FieldStop::kWhole;
}

}  // namespace

FieldReading ReadFieldEntry(const DataField& field, std::string_view text) {
  RocketData record;
  StoreFieldEntry(record, field, text);
  const FieldScan scan = ScanFieldText(CountedFieldText(text));
  FieldReading reading;
  reading.read = scan.value;
  reading.stored = FieldValue(record, field);
  reading.stop = StopOf(field, text, scan, reading.stored);
  reading.at = scan.end;
  reading.character = scan.end < text.size() ? static_cast<unsigned char>(text[scan.end]) : kEndOfInput;
  reading.shown_form = IsShownForm(field, text);
  return reading;
}

FieldReading ReadLengthReading(std::string_view text) {
  // Read as any real field's entry is: a length's rule is theirs.
  static constexpr DataField kLength{.name = {}, .label = {}, .hint = {}, .real = &RocketData::Cr};
  FieldReading reading = ReadFieldEntry(kLength, text);
  reading.shown_form = false;
  if (!ReadLengthEntry(text)) reading.stop = FieldStop::kBlank;
  return reading;
}

bool ConsumedWhole(const FieldReading& reading) {
  return reading.stop == FieldStop::kWhole || reading.stop == FieldStop::kNotHeld;
}

bool NeedsReadingNote(const FieldReading& reading) {
  return reading.stop != FieldStop::kWhole && reading.stop != FieldStop::kBlank && !reading.shown_form;
}
