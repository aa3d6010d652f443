#include "exact_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace reference {
namespace {

// The digit of the exact value at place value 10^place ('0' beyond the
// digits on either side).
char DigitAt(const ExactDigits& exact, int place) {
  const int index = exact.exponent - 1 - place;
  return index >= 0 && index < static_cast<int>(exact.digits.size()) ? exact.digits[static_cast<std::size_t>(index)]
                                                                     : '0';
}

// The digits at place values 10^high down to 10^low, rounded half up at
// 10^low by the digit after it; a carry out of the front adds a leading '1',
// so the text is then one digit longer.
std::string Rounded(const ExactDigits& exact, int high, int low) {
  std::string kept(static_cast<std::size_t>(high - low + 2), '0');
  // digits[i] stands at place value 10^(exponent - 1 - i), and in kept at
  // i - first + 1.
  const int first = exact.exponent - 1 - high;
  const int end = std::min(exact.exponent - low, static_cast<int>(exact.digits.size()));
  for (int i = std::max(first, 0); i < end; ++i) {
    const int at = i - first + 1;
    kept[static_cast<std::size_t>(at)] = exact.digits[static_cast<std::size_t>(i)];
  }
  if (DigitAt(exact, low - 1) >= '5') {
    // Nines to zeros from the right, then one up; the spare '0' in front
    // takes a carry out of the first digit.
    std::size_t i = kept.size() - 1;
    while (kept[i] == '9') kept[i--] = '0';
    ++kept[i];
  }
  if (kept.front() == '0') kept.erase(0, 1);
  return kept;
}

void TrimZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

}  // namespace

ExactDigits Exact(double magnitude) { return Leading(magnitude, std::numeric_limits<int>::max()); }

std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0" + (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "");
  return Fixed(value < 0, Exact(std::fabs(value)), decimals);
}

std::string Fixed(bool negative, const ExactDigits& exact, int decimals) {
  const auto count = static_cast<std::size_t>(decimals);
  std::string text = negative ? "-" : "";
  text.reserve(48);
  if (exact.exponent >= 18) {  // 10^17 and above: 17 significant digits, then zeros
    const int e = exact.exponent;
    text += Rounded(exact, e - 1, e - 17);
    text.append(static_cast<std::size_t>(e - 17), '0');
    if (decimals > 0) text.append(1, '.').append(count, '0');
    return text;
  }
  // From the leading digit, or the units digit below 1, to the last decimal.
  const std::string kept = Rounded(exact, std::max(exact.exponent - 1, 0), -decimals);
  text.append(kept, 0, kept.size() - count);
  if (decimals > 0) text.append(1, '.').append(kept, kept.size() - count);
  return text;
}

std::string Field(double value) {
  if (value == 0) return "0.";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "1.#INF";
  if (std::isnan(value)) return sign + "1.#QNAN";
  return Field(std::signbit(value), Exact(std::fabs(value)));
}

std::string Field(bool negative, const ExactDigits& exact) {
  const std::string sign = negative ? "-" : "";
  // 17 significant digits, then five of those.
  ExactDigits seventeen{Rounded(exact, exact.exponent - 1, exact.exponent - 17), exact.exponent};
  if (seventeen.digits.size() > 17) ++seventeen.exponent;
  const int e = seventeen.exponent;
  const std::string five = Rounded(seventeen, e - 1, e - 5);
  const bool carried = five.size() > 5;

  if (e >= 0 && e <= 5) {
    // 5 - E decimals; a carry gives the value 10^E, one more integer digit.
    const std::size_t whole = static_cast<std::size_t>(e) + (carried ? 1U : 0U);
    std::string integer = five.substr(0, whole);
    if (integer.empty()) integer = "0";
    if (e == 5) return sign + integer;
    std::string fraction = five.substr(whole);
    TrimZeros(fraction);
    return sign + integer + "." + fraction;
  }
  const int power = e - 1 + (carried ? 1 : 0);
  std::string rest = five.substr(1, 4);
  TrimZeros(rest);
  std::string exponent = std::to_string(std::abs(power));
  exponent.insert(0, 3 - exponent.size(), '0');
  return sign + five.substr(0, 1) + "." + rest + "e" + (power < 0 ? "-" : "+") + exponent;
}

}  // namespace reference
