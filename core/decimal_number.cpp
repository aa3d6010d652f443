#include "decimal_number.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>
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

// The mantissa and exponent as one text for std::from_chars: on the stack for
// every number a field or a parameter file can hold, on the heap beyond.
class NumberText {
 public:
  explicit NumberText(const DecimalNumber& number) {
    const std::size_t size = number.mantissa.size() + kExponentRoom;
    if (size > sizeof local_) heap_.resize(size);
    char* first = size > sizeof local_ ? heap_.data() : local_;
    number.mantissa.copy(first, number.mantissa.size());
    char* e = first + number.mantissa.size();
    *e = 'e';
    text_ = {first, static_cast<std::size_t>(std::to_chars(e + 1, first + size, number.exponent).ptr - first)};
  }
  const char* begin() const { return text_.data(); }
  const char* end() const { return text_.data() + text_.size(); }

 private:
  static constexpr std::size_t kExponentRoom = 24;
  char local_[400];
  std::string heap_;
  std::string_view text_;
};

template <class T>
T Convert(const DecimalNumber& number) {
  T value{};
  std::from_chars_result result{};
  if (number.exponent == 0) {
    result = std::from_chars(number.mantissa.data(), number.mantissa.data() + number.mantissa.size(), value,
                             std::chars_format::general);
  } else {
    const NumberText text(number);
    result = std::from_chars(text.begin(), text.end(), value, std::chars_format::general);
  }
  if (result.ec == std::errc::result_out_of_range) {
    const bool overflow = LeadingPower(number.mantissa) + number.exponent > 0;
    value = overflow ? std::numeric_limits<T>::infinity() : T{0};
  }
  return number.negative ? -value : value;
}

}  // namespace

double ToDouble(const DecimalNumber& number) { return Convert<double>(number); }
float ToFloat(const DecimalNumber& number) { return Convert<float>(number); }
