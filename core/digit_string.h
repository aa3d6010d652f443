#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>

// Room for every significant digit of a double's exact value (at most 767),
// written by std::to_chars in scientific form with kExactDigits decimals.
inline constexpr std::size_t kExactTextSize = 800;
inline constexpr int kExactDigits = 780;

// Reads "d.ddd...e[+-]x" as written by std::to_chars in scientific form: its
// first `count` digits into `digits`, and answers the exponent E with
// value = 0.d1d2... * 10^E.
inline int ReadDigits(const char* text, const char* end, char* digits, int count) {
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, static_cast<std::size_t>(count - 1));
  const char* e = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
  int exponent = 0;
  const char* from = e + 1;
  if (*from == '+') ++from;
  std::from_chars(from, end, exponent);
  return exponent + 1;
}

// Adds one unit in the last place to the decimal digits in [first, last),
// stepping over a '.', and answers whether the carry ran out of the front
// (all nines), in which case the digits are now all zeros and the caller
// prefixes a '1'.
inline bool IncrementDigits(char* first, char* last) {
  for (char* p = last; p != first;) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}
