#include "field_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "decimal_number.h"
#include "digit_string.h"
#include "seventeen_digits.h"

namespace {

constexpr int kShownDigits = 5;

void DropTrailingZeros(std::string& text, std::size_t end) {
  std::size_t cut = end;
  while (cut > 0 && text[cut - 1] == '0') --cut;
  text.erase(cut, end - cut);
}

}  // namespace

SeventeenDigits Round17(double magnitude) {
  SeventeenDigits result{};
  char eighteen[18];
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
  result.exponent = ReadDigits(text, written.ptr, eighteen, 18);
  // The nearest 18-digit number decides the rounding unless its last digit
  // is 5: only then can the exact value lie on either side of the midpoint,
  // and only the exact digits (at most 767 of them) tell.
  if (eighteen[17] == '5') {
    char exact[kExactTextSize];
    const auto full =
        std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, kExactDigits);
    result.exponent = ReadDigits(exact, full.ptr, eighteen, 18);
  }
  std::memcpy(result.digits, eighteen, 17);
  if (eighteen[17] >= '5' && IncrementDigits(result.digits, result.digits + 17)) {
    result.digits[0] = '1';
    ++result.exponent;
  }
  return result;
}

std::string FormatFieldText(double value) {
  if (value == 0.0) return "0.";
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return text + "1.#INF";
  if (std::isnan(value)) return text + "1.#QNAN";

  SeventeenDigits seventeen = Round17(std::fabs(value));
  // Five digits, then a sixth for the carry out of the front.
  char digits[kShownDigits + 1];
  std::memcpy(digits, seventeen.digits, kShownDigits);
  digits[kShownDigits] = '0';
  const int exponent = seventeen.exponent;
  bool carried = false;
  if (seventeen.digits[kShownDigits] >= '5' && IncrementDigits(digits, digits + kShownDigits)) {
    digits[0] = '1';
    carried = true;
  }

  if (exponent >= 0 && exponent <= kShownDigits) {
    const int decimals = kShownDigits - exponent;
    const int whole = exponent + (carried ? 1 : 0);
    if (whole == 0) text += '0';
    text.append(digits, static_cast<std::size_t>(whole));
    if (decimals > 0) {
      text += '.';
      text.append(digits + whole, static_cast<std::size_t>(decimals));
      DropTrailingZeros(text, text.size());
    }
    return text;
  }

  text += digits[0];
  text += '.';
  text.append(digits + 1, kShownDigits - 1);
  DropTrailingZeros(text, text.size());
  const int power = exponent - 1 + (carried ? 1 : 0);
  text += power < 0 ? "e-" : "e+";
  const int shown = power < 0 ? -power : power;
  text += static_cast<char>('0' + shown / 100);
  text += static_cast<char>('0' + shown / 10 % 10);
  text += static_cast<char>('0' + shown % 10);
  return text;
}

FieldScan ScanFieldText(std::string_view text) {
  StringCursor in(text);
  SkipDecimalSpace(in);
  const DecimalScan scan = ScanDecimal<kFieldSyntax>(in, {});
  // Through double: the field's store rounds that double to single precision.
  return {.value = scan.digit ? ToDouble(scan.number) : 0.0, .digit = scan.digit, .end = in.Position()};
}

std::string_view CountedFieldText(std::string_view text) { return text.substr(0, kFieldReadLimit - 1); }

double ParseFieldText(std::string_view text) { return ScanFieldText(text).value; }

float StoreFieldReal(double value) { return static_cast<float>(value); }

OwnValue ReadOwnValue(std::string_view text) {
  const std::string_view counted = CountedFieldText(text);
  const bool blank =
      std::all_of(counted.begin(), counted.end(), [](char c) { return IsDecimalSpace(static_cast<unsigned char>(c)); });
  if (blank) return {};
  const FieldScan scan = ScanFieldText(counted);
  if (!scan.digit) return {.holds = OwnValue::Holds::kNoNumber};
  return {.holds = OwnValue::Holds::kNumber, .value = StoreFieldReal(scan.value)};
}

std::int32_t StoreFinCount(double value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (std::fabs(whole) >= kTwoTo63) return 0;
  const auto wide = static_cast<std::int64_t>(whole);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}
