/*
 * Turns a .bmp file, read whole into memory, into a palette and one index per pixel.
 * ReadPaletteBitmap checks the headers, then the palette, then the pixel rows, with a size test
 * ahead of each stage because U16 and U32 index the bytes unchecked. The first failed test ends
 * the read with nullopt.
 */
#include "bitmap_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t U16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

}  // namespace

std::optional<PaletteBitmap> ReadPaletteBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() < kFileHeaderSize + kInfoHeaderSize || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  if (U32(b, 14) != kInfoHeaderSize || U16(b, 26) != 1) return std::nullopt;

  PaletteBitmap bmp;
  bmp.width = static_cast<std::int32_t>(U32(b, 18));
  bmp.height = static_cast<std::int32_t>(U32(b, 22));
  bmp.bitsPerPixel = static_cast<int>(U16(b, 28));
  bmp.compression = U32(b, 30);
  if (bmp.compression != 0 || bmp.width <= 0 || bmp.height == 0) return std::nullopt;
  if (bmp.bitsPerPixel != 1 && bmp.bitsPerPixel != 4 && bmp.bitsPerPixel != 8) return std::nullopt;

  const std::uint32_t used = U32(b, 46);
  // A stored count of zero means the full palette for the depth, such as 16 entries at 4 bits.
  const std::size_t colours = used != 0 ? used : std::size_t{1} << bmp.bitsPerPixel;
  const std::size_t paletteAt = kFileHeaderSize + kInfoHeaderSize;
  if (colours > (std::size_t{1} << bmp.bitsPerPixel) || b.size() < paletteAt + 4 * colours) return std::nullopt;
  for (std::size_t i = 0; i < colours; ++i) {
    const std::size_t at = paletteAt + 4 * i;
    // Entries are stored blue, green, red; the fourth byte is skipped.
    bmp.palette.push_back(Rgb{b[at + 2], b[at + 1], b[at]});
  }

  const auto width = static_cast<std::size_t>(bmp.width);
  const auto rows = static_cast<std::size_t>(std::abs(bmp.height));
  const auto bits = static_cast<std::size_t>(bmp.bitsPerPixel);
  // Rows are padded to a multiple of 4 bytes: 10 pixels at 4 bits give (40 + 31) / 32 * 4 = 8.
  const std::size_t stride = (width * bits + 31) / 32 * 4;
  const std::size_t pixelsAt = U32(b, 10);
  if (b.size() < pixelsAt + stride * rows) return std::nullopt;
  bmp.indexes.resize(width * rows);
  for (std::size_t y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so output row 0 comes from the last stored
    // row.
    const std::size_t stored = bmp.height > 0 ? rows - 1 - y : y;
    const unsigned char* row = b.data() + pixelsAt + stored * stride;
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t bit = x * bits;
      // The leftmost pixel is in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const unsigned shift = static_cast<unsigned>(8 - bits - bit % 8);
      const auto index = static_cast<std::uint8_t>((row[bit / 8] >> shift) & ((1U << bits) - 1));
      // A palette shorter than the depth allows leaves some indexes without an entry, which Colour
      // would look up out of range.
      if (index >= colours) return std::nullopt;
      bmp.indexes[y * width + x] = index;
    }
  }
  return bmp;
}
