#pragma once

#include <string_view>

// A decimal number already scanned into its parts: the digits of the
// mantissa with at most one '.', at least one digit among them, and a
// decimal exponent. Converting it rounds to nearest, ties to even; a
// magnitude beyond the type's range gives an infinity of the sign, one below
// it zero of the sign (or the nearest subnormal value).
struct DecimalNumber {
  bool negative = false;
  std::string_view mantissa;
  long long exponent = 0;
};

double ToDouble(const DecimalNumber& number);
float ToFloat(const DecimalNumber& number);

// Exponent digits accumulate up to this bound and no further: beyond it every
// mantissa of a sane length is already out of range either way.
inline constexpr long long kExponentLimit = 100'000'000;
