#include "decimal_number.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The power of ten of the leading nonzero digit, or nothing useful for an
// all-zero mantissa (which never overflows or underflows).
long long LeadingPower(std::string_view mantissa) {
  const auto point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const auto first = whole.find_first_not_of('0');
  if (first != std::string_view::npos) return static_cast<long long>(whole.size() - first) - 1;
  if (point == std::string_view::npos) return 0;
  const std::string_view fraction = mantissa.substr(point + 1);
  const auto nonzero = fraction.find_first_not_of('0');
  return nonzero == std::string_view::npos ? 0 : -static_cast<long long>(nonzero) - 1;
}

template <class T>
T Convert(const DecimalNumber& number) {
  std::string text;
  text.reserve(number.mantissa.size() + 24);
  text.append(number.mantissa);
  char exponent[24] = {'e'};
  const auto end = std::to_chars(exponent + 1, exponent + sizeof exponent, number.exponent).ptr;
  text.append(exponent, end);

  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    const bool overflow = LeadingPower(number.mantissa) + number.exponent > 0;
    value = overflow ? std::numeric_limits<T>::infinity() : T{0};
  }
  return number.negative ? -value : value;
}

}  // namespace

double ToDouble(const DecimalNumber& number) { return Convert<double>(number); }
float ToFloat(const DecimalNumber& number) { return Convert<float>(number); }
