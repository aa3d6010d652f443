#include "fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "digit_string.h"

namespace {

constexpr double kSeventeenDigits = 1e17;
// Room for the integer digits of the largest double and 20 decimals.
constexpr std::size_t kBufferSize = 352;
// A float's exact value has at most 149 decimals and 39 integer digits.
constexpr int kFloatExactDecimals = 149;
constexpr std::size_t kFloatBufferSize = 200;

// Whether `magnitude` lies exactly halfway between two numbers with
// `decimals` decimals. Written as m * 2^e with m odd, the value is such a tie
// exactly when e == -(decimals + 1): then 2 * value * 10^decimals is odd.
bool IsTie(double magnitude, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  return exponent - 53 + std::countr_zero(mantissa) == -(decimals + 1);
}

void AppendZeros(std::string& out, int decimals) {
  if (decimals > 0) {
    out += '.';
    out.append(static_cast<std::size_t>(decimals), '0');
  }
}

// |value| >= 10^17: the value is an integer (doubles are from 2^53 on), so
// its exact digits are at hand and are cut to 17 significant digits here.
void AppendLarge(std::string& out, double magnitude, int decimals) {
  char digits[kBufferSize];
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 0);
  const auto length = static_cast<std::size_t>(result.ptr - digits);
  if (length > 17) {
    const bool up = digits[17] >= '5';
    std::memset(digits + 17, '0', length - 17);
    if (up && IncrementDigits(digits, digits + 17)) out += '1';
  }
  out.append(digits, length);
  AppendZeros(out, decimals);
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
    return;
  }
  if (value == 0.0) {
    out += '0';
    AppendZeros(out, decimals);
    return;
  }
  if (std::signbit(value)) out += '-';
  const double magnitude = std::fabs(value);
  if (magnitude >= kSeventeenDigits) {
    AppendLarge(out, magnitude, decimals);
    return;
  }

  char text[kBufferSize];
  // std::to_chars rounds the exact value correctly but sends ties to even;
  // a tie has exactly decimals + 1 decimals ending in 5, so it is written
  // exactly and rounded up by hand.
  if (IsTie(magnitude, decimals)) {
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, decimals + 1);
    char* last = result.ptr - 1;  // the final '5', dropped
    if (decimals == 0) --last;    // and the '.' before it
    if (IncrementDigits(text, last)) out += '1';
    out.append(text, last);
    return;
  }
  const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed, decimals);
  out.append(text, result.ptr);
}

void AppendSignificantUp(std::string& out, double value, int digits) {
  char exact[kExactTextSize];
  const auto written = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, kExactDigits);
  std::string kept(static_cast<std::size_t>(digits), '0');
  int exponent = ReadDigits(exact, written.ptr, kept.data(), digits) - 1;
  const char* e = static_cast<const char*>(std::memchr(exact, 'e', static_cast<std::size_t>(written.ptr - exact)));
  const char* rest = exact + 1 + digits;
  if (std::any_of(rest, e, [](char c) { return c != '0'; }) &&
      IncrementDigits(kept.data(), kept.data() + kept.size())) {
    kept.front() = '1';  // all nines carried: 1 and zeros, one place up
    ++exponent;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += kept;
  } else if (exponent >= digits - 1) {
    out += kept;
    out.append(static_cast<std::size_t>(exponent - (digits - 1)), '0');
  } else {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    out.append(kept, 0, whole);
    out += '.';
    out.append(kept, whole);
  }
}

void AppendFixedTowardZero(std::string& out, float value, int decimals) {
  char text[kFloatBufferSize];
  // Every decimal of the exact value, then the ones beyond `decimals` cut.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kFloatExactDecimals);
  const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(written.ptr - text)));
  const char* first = text[0] == '-' && value == 0.0F ? text + 1 : text;
  out.append(first, point);
  if (decimals > 0) out.append(point, point + 1 + decimals);
}
