// The command line of the checks of every pattern: FIRST LAST, the 32-bit
// patterns from FIRST to LAST inclusive, each in decimal or 0x hex.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace skarvel::exhaustive {

struct PatternRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

inline std::optional<std::uint32_t> ParsePattern(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFU) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// The range the arguments name, or nothing (with the usage on standard
// error) when they name none.
inline std::optional<PatternRange> ParseRange(int argc, char** argv) {
  const std::optional<std::uint32_t> first = argc == 3 ? ParsePattern(argv[1]) : std::nullopt;
  const std::optional<std::uint32_t> last = argc == 3 ? ParsePattern(argv[2]) : std::nullopt;
  if (!first || !last || *first > *last) {
    std::fprintf(stderr, "usage: %s FIRST LAST  (32-bit patterns, decimal or 0x hex, FIRST <= LAST)\n",
                 argc > 0 ? argv[0] : "check");
    return std::nullopt;
  }
  return PatternRange{*first, *last};
}

}  // namespace skarvel::exhaustive
