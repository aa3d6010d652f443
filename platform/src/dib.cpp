/*
 * Decodes a palette bitmap into top-down rows of 0xRRGGBB pixels. Header and total size are
 * checked first, so the pixel loop only has to check each colour index.
 */
#include "dib.h"

#include <string>

#include "fail.h"
#include "res_file.h"

namespace skarvel::platform {

Picture DecodeDib(std::span<const unsigned char> data, const char* what) {
  const std::string name = what;
  const DWORD header_size = ReadDword(data, 0);
  // Longer headers are accepted, as they begin with the same 40 bytes; the colour table follows at
  // header_size.
  if (header_size < 40)
    Fail("bitmap " + name + ": header of " + std::to_string(header_size) + " bytes is not supported");
  const auto width = static_cast<std::int32_t>(ReadDword(data, 4));
  const auto height = static_cast<std::int32_t>(ReadDword(data, 8));
  const WORD bits = ReadWord(data, 14);
  const DWORD compression = ReadDword(data, 16);
  DWORD colours = ReadDword(data, 32);
  if (bits != 4 && bits != 8)
    Fail("bitmap " + name + ": " + std::to_string(bits) + " bits per pixel are not supported");
  if (compression != 0) Fail("bitmap " + name + ": compressed bitmaps are not supported");
  if (width <= 0 || height == 0) Fail("bitmap " + name + ": empty");
  // Zero stands for a full table: 16 entries at 4 bits, 256 at 8.
  if (colours == 0) colours = DWORD{1} << bits;

  // Rows are stored bottom first unless the height is negative.
  const bool bottom_up = height > 0;
  const int rows = bottom_up ? height : -height;
  const std::size_t palette = header_size;
  const std::size_t pixels = palette + 4 * std::size_t{colours};
  // Rows are padded to whole 4-byte units. Nine pixels at 4 bits are 36 bits: (36 + 31) / 32 = 2
  // units, so 8 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if (data.size() < pixels + stride * static_cast<std::size_t>(rows))
    Fail("bitmap " + name + ": pixel data ends too early");

  Picture out;
  out.bits_per_pixel = bits;
  out.pixels.width = width;
  out.pixels.height = rows;
  out.pixels.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const std::size_t row = pixels + stride * static_cast<std::size_t>(bottom_up ? rows - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      unsigned index = 0;
      if (bits == 8) {
        index = data[row + static_cast<std::size_t>(x)];
      } else {
        const unsigned char pair = data[row + static_cast<std::size_t>(x) / 2];
        // The left pixel of a pair sits in the high half of the byte.
        index = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0F);
      }
      // A table may be shorter than the index range, and a larger index would read pixel bytes as
      // a colour.
      if (index >= colours) Fail("bitmap " + name + ": colour index beyond its colour table");
      // Colour table entries are blue, green, red, reserved.
      const std::size_t entry = palette + 4 * std::size_t{index};
      out.pixels.At(x, y) =
          (std::uint32_t{data[entry + 2]} << 16) | (std::uint32_t{data[entry + 1]} << 8) | data[entry];
    }
  }
  return out;
}

}  // namespace skarvel::platform
