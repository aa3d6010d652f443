#pragma once

#include <cstdint>
#include <vector>

namespace skarvel::platform {

// A block of pixels, rows top first, each pixel 0x00RRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;

  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  std::uint32_t& At(int x, int y) {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

inline constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace skarvel::platform
