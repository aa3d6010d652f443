#pragma once

#include <cstddef>
#include <cstdint>

#include "decimal_number.h"

// Scanners for the numbers of a parameter file. They read from a cursor with
//   int Peek();   // the next byte, 0..255, or -1 at the end of the input
//   void Next();  // consumes it
// and consume exactly the characters that make up the number they scan.

// The end of a parameter file's input: its last byte, or the first 0x1A.
inline constexpr int kEndOfInput = -1;
inline constexpr int kFileEndMark = 0x1A;

// At most this many characters after the sign belong to one real.
inline constexpr std::size_t kMaxRealLength = 349;

inline bool IsParamSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsParamDigit(int c) { return c >= '0' && c <= '9'; }

template <class Cursor>
void SkipParamSpace(Cursor& in) {
  while (IsParamSpace(in.Peek())) in.Next();
}

// A real: [+-] digits [. digits] [eE [+-] digits]. The exponent is taken only
// after a mantissa digit, and an exponent letter without digits counts as
// exponent 0. Answers false, with a lone sign or point consumed, when the
// mantissa has no digit; otherwise stores the nearest float in `value`.
template <class Cursor>
bool ScanParamReal(Cursor& in, float& value) {
  DecimalNumber number;
  if (in.Peek() == '+' || in.Peek() == '-') {
    number.negative = in.Peek() == '-';
    in.Next();
  }
  char mantissa[kMaxRealLength];
  std::size_t length = 0;
  std::size_t taken = 0;  // characters after the sign
  bool digit = false;
  auto take = [&]() {
    mantissa[length++] = static_cast<char>(in.Peek());
    in.Next();
    ++taken;
  };
  while (taken < kMaxRealLength && IsParamDigit(in.Peek())) {
    digit = true;
    take();
  }
  if (taken < kMaxRealLength && in.Peek() == '.') {
    take();
    while (taken < kMaxRealLength && IsParamDigit(in.Peek())) {
      digit = true;
      take();
    }
  }
  if (!digit) return false;
  number.mantissa = {mantissa, length};

  if (taken < kMaxRealLength && (in.Peek() == 'e' || in.Peek() == 'E')) {
    in.Next();
    ++taken;
    bool negative = false;
    if (taken < kMaxRealLength && (in.Peek() == '+' || in.Peek() == '-')) {
      negative = in.Peek() == '-';
      in.Next();
      ++taken;
    }
    long long exponent = 0;
    while (taken < kMaxRealLength && IsParamDigit(in.Peek())) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (in.Peek() - '0');
      in.Next();
      ++taken;
    }
    number.exponent = negative ? -exponent : exponent;
  }
  value = ToFloat(number);
  return true;
}

// The fin count: [+-] digits, accumulated modulo 2^32 and read as a signed
// 32-bit number. Answers false, with a lone sign consumed, without a digit.
template <class Cursor>
bool ScanParamInt(Cursor& in, std::int32_t& value) {
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Next();
  }
  if (!IsParamDigit(in.Peek())) return false;
  std::uint32_t accumulated = 0;
  while (IsParamDigit(in.Peek())) {
    accumulated = accumulated * 10U + static_cast<std::uint32_t>(in.Peek() - '0');
    in.Next();
  }
  if (negative) accumulated = 0U - accumulated;
  value = static_cast<std::int32_t>(accumulated);
  return true;
}
