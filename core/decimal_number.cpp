#include "decimal_number.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <string>
#include <string_view>

namespace {

// The mantissa and exponent as one text for fast_float: on the stack for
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

// fast_float rounds correctly, ties to even, in every build (libc++ has no
// floating-point from_chars); beyond the type's range it gives the infinity,
// below it zero.
template <class T>
T Convert(const DecimalNumber& number) {
  T value{};
  if (number.exponent == 0) {
    fast_float::from_chars(number.mantissa.data(), number.mantissa.data() + number.mantissa.size(), value);
  } else {
    const NumberText text(number);
    fast_float::from_chars(text.begin(), text.end(), value);
  }
  return number.negative ? -value : value;
}

}  // namespace

double ToDouble(const DecimalNumber& number) { return Convert<double>(number); }
float ToFloat(const DecimalNumber& number) { return Convert<float>(number); }
