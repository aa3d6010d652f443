#pragma once

#include <string>

// Slow references for the number texts, for the property tests and the check
// of every float. Each value is first written out as the digits of its exact
// binary value (at most 767 significant digits for a double), and all
// rounding then happens on that digit string, directly by the rules, with
// code of its own.
//
// Where the digits come from (exact_digits_*.cpp):
// - native builds: GMP integers, the value m * 2^q being m << q, or m * 5^-q
//   with the point q places from the right. Nothing here is shared with the
//   code under test, which gets its digits from std::to_chars.
// - the Windows build, which has no GMP: std::to_chars with 767 decimals,
//   the same library the code under test uses. There the tests check the
//   rounding rules but not to_chars' digits; those are checked natively,
//   sampled for doubles and for every float.
namespace reference {

// The exact value of a finite nonzero magnitude: 0.digits * 10^exponent,
// digits without leading or trailing zeros.
struct ExactDigits {
  std::string digits;
  int exponent = 0;
};
ExactDigits Exact(double magnitude);

// Only the first `count` digits of the exact value, cut, not rounded. The
// texts below round half up on the magnitude, which the digit after the cut
// decides alone, so Fixed with d decimals needs at most 18 + d digits and
// Field 18.
ExactDigits Leading(double magnitude, int count);

// AppendFixed's text, and the same from the digits of |value|.
std::string Fixed(double value, int decimals);
std::string Fixed(bool negative, const ExactDigits& exact, int decimals);

// FormatFieldText's text, and the same from the digits of |value|.
std::string Field(double value);
std::string Field(bool negative, const ExactDigits& exact);

}  // namespace reference
