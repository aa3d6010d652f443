#pragma once

#include <cstddef>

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
