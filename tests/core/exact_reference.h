#pragma once

#include <string>

// Slow references for the number texts, for the property tests. Each value
// is first written out in full, every digit of its exact binary value (at
// most 767 significant digits for a double), and all rounding then happens on
// that digit string, directly by the rules; nothing is shared with the code
// under test.
namespace reference {

// The exact value of a finite nonzero magnitude: 0.digits * 10^exponent,
// digits without leading or trailing zeros.
struct ExactDigits {
  std::string digits;
  int exponent = 0;
};
ExactDigits Exact(double magnitude);

// AppendFixed's text.
std::string Fixed(double value, int decimals);

// FormatFieldText's text.
std::string Field(double value);

}  // namespace reference
