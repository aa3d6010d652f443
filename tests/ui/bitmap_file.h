#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An uncompressed palette bitmap as stored in a .bmp file: the headers'
// fields that matter to the program and the pixels as palette indexes.
struct Rgb {
  std::uint8_t r, g, b;
};

struct PaletteBitmap {
  int width = 0;
  int height = 0;  // as stored: positive for bottom-up rows
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indexes;  // top row first, width * |height|

  int Index(int x, int y) const { return indexes[static_cast<std::size_t>(y * width + x)]; }
  Rgb Colour(int x, int y) const { return palette[static_cast<std::size_t>(Index(x, y))]; }
};

// Reads a Windows 3 format bitmap of 1, 4 or 8 bits per pixel. Gives nothing
// for a file that is missing, cut short, compressed or of another format.
std::optional<PaletteBitmap> ReadPaletteBitmap(const std::string& path);
