#include "exact_reference.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace reference {
namespace {

// Adds one to the last digit; answers true when the carry ran out of the
// front (the digits are then all zeros).
bool Increment(std::string& digits) {
  for (auto p = digits.rbegin(); p != digits.rend(); ++p) {
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}

// The first `count` digits, padded with zeros, rounded half up on the digit
// after them; answers true when the carry added a digit in front (then
// `kept` holds count + 1 digits).
bool RoundTo(const std::string& digits, std::size_t count, std::string& kept) {
  kept = digits.substr(0, count);
  kept.resize(count, '0');
  if (digits.size() > count && digits[count] >= '5' && Increment(kept)) {
    kept.insert(kept.begin(), '1');
    return true;
  }
  return false;
}

void TrimZeros(std::string& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
}

}  // namespace

ExactDigits Exact(double magnitude) { return Leading(magnitude, std::numeric_limits<int>::max()); }

std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string point = decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "";
  if (value == 0) return "0" + point;
  return Fixed(value < 0, Exact(std::fabs(value)), decimals);
}

std::string Fixed(bool negative, const ExactDigits& exact, int decimals) {
  const std::string point = decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "";
  const std::string sign = negative ? "-" : "";

  if (exact.exponent >= 18) {  // 10^17 and above: 17 significant digits
    std::string kept;
    const int exponent = exact.exponent + (RoundTo(exact.digits, 17, kept) ? 1 : 0);
    kept.resize(static_cast<std::size_t>(exponent), '0');
    return sign + kept + point;
  }
  // The whole and fraction digits as one string, rounded after the last
  // decimal.
  const std::string all =
      exact.exponent > 0 ? exact.digits : std::string(static_cast<std::size_t>(-exact.exponent), '0') + exact.digits;
  const std::size_t whole = exact.exponent > 0 ? static_cast<std::size_t>(exact.exponent) : 0;
  const auto count = static_cast<std::size_t>(decimals);
  std::string kept;
  RoundTo(all, whole + count, kept);
  std::string integer = kept.substr(0, kept.size() - count);
  if (integer.empty()) integer = "0";
  return sign + integer + (decimals > 0 ? "." + kept.substr(kept.size() - count) : "");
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
  std::string seventeen;
  const int e = exact.exponent + (RoundTo(exact.digits, 17, seventeen) ? 1 : 0);
  std::string five;
  const bool carried = RoundTo(seventeen, 5, five);

  if (e >= 0 && e <= 5) {
    // 5 - E decimals; a carry gives the value 10^E, one more integer digit.
    const std::string& digits = five;
    const std::size_t whole = static_cast<std::size_t>(e) + (carried ? 1U : 0U);
    std::string integer = digits.substr(0, whole);
    if (integer.empty()) integer = "0";
    if (e == 5) return sign + integer;
    std::string fraction = digits.substr(whole);
    TrimZeros(fraction);
    return sign + integer + "." + fraction;
  }
  const int power = e - 1 + (carried ? 1 : 0);
  std::string rest = five.substr(1);
  TrimZeros(rest);
  const int shown = std::abs(power);
  std::string exponent = std::to_string(shown);
  exponent.insert(0, 3 - exponent.size(), '0');
  return sign + five.substr(0, 1) + "." + rest + "e" + (power < 0 ? "-" : "+") + exponent;
}

}  // namespace reference
