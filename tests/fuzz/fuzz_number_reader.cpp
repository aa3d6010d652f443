// Any text read as a number by fast_float, which every build reads with,
// and by std::from_chars, which libstdc++ has and libc++ lacks: both take
// the same characters and give the same bits, where std::from_chars calls a
// magnitude out of range fast_float gives the infinity or the zero of the
// sign; and the core's conversion of a scanned mantissa and exponent gives
// what std::from_chars gives for the same number.
#include <fast_float/fast_float.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "decimal_number.h"
#include "fuzz_check.h"

namespace {

template <class T>
auto Bits(T value) {
  if constexpr (sizeof(T) == 8) {
    return std::bit_cast<std::uint64_t>(value);
  } else {
    return std::bit_cast<std::uint32_t>(value);
  }
}

template <class T>
void CompareReaders(std::string_view text) {
  T standard = 1;
  T fast = 1;
  const auto s = std::from_chars(text.data(), text.data() + text.size(), standard, std::chars_format::general);
  const auto f = fast_float::from_chars(text.data(), text.data() + text.size(), fast);
  if (s.ec == std::errc::invalid_argument) {
    FUZZ_CHECK(f.ec == std::errc::invalid_argument);
    return;
  }
  FUZZ_CHECK(f.ec == std::errc());
  FUZZ_CHECK(f.ptr == s.ptr);
  if (s.ec == std::errc()) {
    FUZZ_CHECK(Bits(fast) == Bits(standard));
  } else {
    FUZZ_CHECK(s.ec == std::errc::result_out_of_range);
    FUZZ_CHECK(std::isinf(fast) || fast == 0);
    FUZZ_CHECK(std::signbit(fast) == (text.front() == '-'));
  }
}

// The number at the start of the text as the scanner hands it over: digits
// with at most one point, at least one digit, then "e", a sign and digits.
bool ScanNumber(std::string_view text, DecimalNumber& number) {
  std::size_t at = 0;
  bool digit = false;
  bool point = false;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || (text[at] == '.' && !point))) {
    digit = digit || text[at] != '.';
    point = point || text[at] == '.';
    ++at;
  }
  if (!digit) return false;
  number.mantissa = text.substr(0, at);
  if (at < text.size() && text[at] == 'e') {
    const bool negative = at + 1 < text.size() && text[at + 1] == '-';
    long long exponent = 0;
    for (at += negative ? 2 : 1; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[at] - '0');
    }
    number.exponent = negative ? -exponent : exponent;
  }
  return true;
}

// What the conversion gave with std::from_chars: the text mantissa e
// exponent, out of range an infinity or zero by the leading digit's power.
template <class T>
T Standard(const DecimalNumber& number) {
  const std::string text = std::string(number.mantissa) + "e" + std::to_string(number.exponent);
  T value{};
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
    const std::size_t first = number.mantissa.find_first_not_of("0.");
    const std::size_t point = std::min(number.mantissa.find('.'), number.mantissa.size());
    const long long leading = first == std::string_view::npos ? 0
                              : first < point                 ? static_cast<long long>(point - first) - 1
                                                              : -static_cast<long long>(first - point);
    value = leading + number.exponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  CompareReaders<double>(text);
  CompareReaders<float>(text);
  DecimalNumber number;
  if (ScanNumber(text, number)) {
    FUZZ_CHECK(Bits(ToDouble(number)) == Bits(Standard<double>(number)));
    FUZZ_CHECK(Bits(ToFloat(number)) == Bits(Standard<float>(number)));
  }
  return 0;
}
