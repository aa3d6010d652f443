// The stand-in's own pieces: the bitmap decoder and the loud failure of calls
// it does not implement.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "dib.h"

namespace {

using skarvel::platform::DecodeDib;

void PutWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<unsigned char>(value);
  bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void PutDword(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  PutWord(bytes, at, value & 0xFFFF);
  PutWord(bytes, at + 2, value >> 16);
}

// A bitmap resource: header, colour table (blue, green, red, 0), rows.
std::vector<unsigned char> Dib(int width, int height, int bits, const std::vector<std::uint32_t>& colours,
                               const std::vector<unsigned char>& rows) {
  std::vector<unsigned char> bytes(40 + 4 * colours.size());
  PutDword(bytes, 0, 40);
  PutDword(bytes, 4, static_cast<std::uint32_t>(width));
  PutDword(bytes, 8, static_cast<std::uint32_t>(height));
  PutWord(bytes, 12, 1);
  PutWord(bytes, 14, static_cast<std::uint32_t>(bits));
  PutDword(bytes, 32, static_cast<std::uint32_t>(colours.size()));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    bytes[40 + 4 * i] = static_cast<unsigned char>(colours[i]);
    bytes[40 + 4 * i + 1] = static_cast<unsigned char>(colours[i] >> 8);
    bytes[40 + 4 * i + 2] = static_cast<unsigned char>(colours[i] >> 16);
  }
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  return bytes;
}

TEST(Dib, EightBitRowsAreStoredBottomFirstAndPaddedToFourBytes) {
  // 3 x 2 pixels: each row is 3 index bytes and 1 byte of padding.
  const auto dib = Dib(3, 2, 8, {0x112233, 0xA0B0C0, 0xFFFFFF}, {2, 1, 0, 0x77, 0, 0, 1, 0x77});
  const auto decoded = DecodeDib(dib, "test");
  EXPECT_EQ(decoded.bits_per_pixel, 8);
  ASSERT_EQ(decoded.pixels.width, 3);
  ASSERT_EQ(decoded.pixels.height, 2);
  EXPECT_EQ(decoded.pixels.rgb,
            (std::vector<std::uint32_t>{0x112233, 0x112233, 0xA0B0C0, 0xFFFFFF, 0xA0B0C0, 0x112233}));
}

TEST(Dib, FourBitPixelsTakeTheHighNibbleFirstAndANegativeHeightMeansTopFirst) {
  // 3 x 2 pixels, two pixels a byte, rows padded to four bytes.
  const auto dib = Dib(3, -2, 4, {0x000000, 0xFFFFFF, 0x0000FF}, {0x12, 0x00, 0, 0, 0x21, 0x10, 0, 0});
  const auto decoded = DecodeDib(dib, "test");
  EXPECT_EQ(decoded.bits_per_pixel, 4);
  EXPECT_EQ(decoded.pixels.rgb,
            (std::vector<std::uint32_t>{0xFFFFFF, 0x0000FF, 0x000000, 0x0000FF, 0xFFFFFF, 0xFFFFFF}));
}

TEST(DibDeathTest, OtherKindsOfBitmapFailLoudly) {
  const auto dib = Dib(1, 1, 24, {}, {1, 2, 3, 0});
  EXPECT_DEATH(DecodeDib(dib, "Rocket"), "bitmap Rocket: 24 bits per pixel are not supported");
}

// Calls outside what the program relies on end the run with a message
// instead of pretending to work.
TEST(StandInDeathTest, CallsItDoesNotImplementFailLoudly) {
  EXPECT_DEATH(MessageBoxA(nullptr, "text", "caption", 2 /* MB_ABORTRETRYIGNORE */),
               "MessageBoxA: button set 0x0002 is not supported");
  EXPECT_DEATH(GetStockObject(4 /* BLACK_BRUSH */), "GetStockObject: stock object 4 is not supported");
  EXPECT_DEATH(BitBlt(nullptr, 0, 0, 1, 1, nullptr, 0, 0, 0x00EE0086 /* SRCPAINT */),
               "BitBlt: raster operation 0xEE0086");
  EXPECT_DEATH(LoadIconA(nullptr, MAKEINTRESOURCEA(32513) /* IDI_HAND */),
               "LoadIconA: stock icon 32513 is not supported");
}

}  // namespace
