/*
 * Reports an unsupported or wrong call on stderr and aborts, so callers need no path for carrying
 * on.
 */
#include "fail.h"

#include <cstdio>
#include <cstdlib>

namespace skarvel::platform {

void Fail(const std::string& what) {
  std::fputs("skarvel platform: ", stderr);
  std::fputs(what.c_str(), stderr);
  std::fputs("\n", stderr);
  std::fflush(stderr);
  std::abort();
}

std::string Hex(unsigned long long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // Runs at least once, so zero gets a digit and becomes "0x0000".
  do {
    digits.insert(digits.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return "0x" + digits;
}

}  // namespace skarvel::platform
