// Loud failure for what the stand-in does not do: a call outside what the
// program relies on, or a misuse that Windows would silently tolerate.
#pragma once

#include <string>

namespace skarvel::platform {

[[noreturn]] void Fail(const std::string& what);

// "0x" and four or more hex digits, for message numbers and styles.
std::string Hex(unsigned long long value);

}  // namespace skarvel::platform
