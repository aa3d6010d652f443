#pragma once

// How the reader of a parameter file scans its numbers: the file's own rules
// on top of the one decimal scanner. Only the reader uses these.

#include <cstddef>
#include <cstdint>

#include "decimal_number.h"
#include "decimal_scan.h"

// The input of a parameter file ends at its last byte or at the first 0x1A.
inline constexpr int kFileEndMark = 0x1A;

// The longest real: at most this many characters after the sign (digits,
// point, exponent letter, its sign and digits) are taken into one real. A
// longer run of number characters is cut there and the rest begins the next
// field. No file the program writes comes near it, but a file that holds
// such a run reads into the fields it always has only while the cut stays
// at 349.
inline constexpr std::size_t kMaxRealLength = 349;

// A real of a file: an exponent letter without digits, with or without its
// sign, is consumed and counts as exponent 0; a lone sign or point is
// consumed; no "d" exponents.
inline constexpr DecimalSyntax kParamRealSyntax{
    .max_length = kMaxRealLength,
    .bare_exponent = Unfinished::kConsumed,
    .lone_sign_or_point = Unfinished::kConsumed,
};

// The fin count: [+-] digits without a length limit; a lone sign is consumed.
inline constexpr DecimalSyntax kParamIntSyntax{
    .lone_sign_or_point = Unfinished::kConsumed,
    .integer_only = true,
};

// A real, stored as the float nearest to the decimal itself (never through
// double, which could round twice). Answers false, with a lone sign or point
// consumed, when there is no digit.
template <class Cursor>
bool ScanParamReal(Cursor& in, float& value) {
  char mantissa[kMaxRealLength];
  const DecimalScan scan = ScanDecimal<kParamRealSyntax>(in, mantissa);
  if (scan.digit) value = ToFloat(scan.number);
  return scan.digit;
}

// The fin count: the digits modulo 2^32, the sign applied, read as a signed
// 32-bit number. Answers false, with a lone sign consumed, without a digit.
template <class Cursor>
bool ScanParamInt(Cursor& in, std::int32_t& value) {
  const DecimalScan scan = ScanDecimal<kParamIntSyntax>(in, {});
  if (!scan.digit) return false;
  std::uint32_t wrapped = static_cast<std::uint32_t>(scan.integer);
  if (scan.number.negative) wrapped = 0U - wrapped;
  value = static_cast<std::int32_t>(wrapped);
  return true;
}
