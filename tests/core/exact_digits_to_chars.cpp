// The exact digits from std::to_chars, for builds without GMP: with 767
// decimals in scientific form nothing of a double is rounded away.
#include <charconv>
#include <cstdlib>
#include <string>

#include "exact_reference.h"

namespace reference {

ExactDigits Leading(double magnitude, int count) {
  char text[800];
  const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 767).ptr;
  const std::string written(text, end);
  const auto e = written.find('e');
  ExactDigits exact;
  exact.digits = written.substr(0, 1) + written.substr(2, e - 2);
  if (exact.digits.size() > static_cast<std::size_t>(count)) exact.digits.resize(static_cast<std::size_t>(count));
  while (exact.digits.back() == '0') exact.digits.pop_back();
  exact.exponent = std::atoi(written.c_str() + e + 1) + 1;
  return exact;
}

}  // namespace reference
