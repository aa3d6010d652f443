#pragma once

// Single-precision bit patterns that the fixed samples of the checks share.

#include <cstdint>
#include <iterator>
#include <vector>

// Every `stride`th 32-bit pattern from 0: every exponent and both signs.
inline void AppendEveryNthPattern(std::vector<std::uint32_t>& patterns, std::uint64_t stride) {
  for (std::uint64_t pattern = 0; pattern <= 0xffffffff; pattern += stride) {
    patterns.push_back(static_cast<std::uint32_t>(pattern));
  }
}

// The zeros, the ends of the ranges, the infinities and NaNs.
inline constexpr std::uint32_t kEdgePatterns[] = {
    0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x7F7FFFFF, 0xFF7FFFFF,  // zeros, ends
    0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFBFFFFF, 0x7FFFFFFF,  // infinities, NaNs
};

inline void AppendEdgePatterns(std::vector<std::uint32_t>& patterns) {
  patterns.insert(patterns.end(), std::begin(kEdgePatterns), std::end(kEdgePatterns));
}
