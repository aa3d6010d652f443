/*
 * Captures windows from the screen into BMP files, reads bitmap resources, and checks that a saved
 * picture is not one flat colour. Captures and resources both pass through PixelsOf, which yields
 * top-down rows of 0xRRGGBB values. SaveWindowsPicture reverses the rows and packs them to three
 * bytes a pixel, and HasSeveralColours reads back exactly that layout, so the two must change
 * together. Because the source is the screen itself, whatever covers a window ends up in its
 * picture.
 */
#include "screenshot.h"

#include <cstdint>
#include <cstring>

#include "app_session.h"

namespace e2e {
namespace {

using skarvel::screen::Pixels;

constexpr int kBytesPerPixel = 3;

// BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a
// width of 4 takes exactly 12.
int RowStride(int width) { return (width * kBytesPerPixel + 3) & ~3; }

// PtInRect leaves out the right and bottom edges, as window rectangles do, so adjoining windows do
// not overlap by a pixel.
bool InsideAny(const std::vector<RECT>& areas, int x, int y) {
  const POINT point{x, y};
  for (const RECT& area : areas)
    if (PtInRect(&area, point)) return true;
  return false;
}

}  // namespace

bool SaveWindowsPicture(const std::vector<HWND>& windows, const std::string& bmp_path) {
  std::vector<RECT> areas;
  RECT all{};
  for (HWND window : windows) {
    RECT area{};
    if (!GetWindowRect(window, &area)) return false;
    areas.push_back(area);
    // UnionRect ignores an empty rectangle, so the zeroed start value does not stretch the area to
    // the screen's origin.
    UnionRect(&all, &all, &area);
  }
  const int width = all.right - all.left;
  const int height = all.bottom - all.top;
  // An empty window list leaves the area empty and ends here.
  if (width <= 0 || height <= 0) return false;

  const auto captured = CaptureScreen(all);
  if (!captured) return false;

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up rows, as BMP files hold them
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Filled with zeros because the loop below writes pixels only and leaves the row padding
  // untouched.
  std::string pixels(static_cast<size_t>(RowStride(width)) * static_cast<size_t>(height), '\0');
  for (int row = 0; row < height; ++row) {
    // File row 0 is the lowest screen line: with top 100 and bottom 300 it is y 299, taken from
    // captured row 199.
    const int y = all.bottom - 1 - row;
    for (int col = 0; col < width; ++col) {
      // The desktop around the windows is whatever the display shows: white.
      const std::uint32_t rgb = InsideAny(areas, all.left + col, y) ? captured->At(col, height - 1 - row) : 0xFFFFFFu;
      char* pixel = &pixels[static_cast<size_t>(row * RowStride(width) + col * kBytesPerPixel)];
      // Blue goes first in the file: 0x112233 is stored as 33 22 11.
      pixel[0] = static_cast<char>(rgb & 0xFF);
      pixel[1] = static_cast<char>((rgb >> 8) & 0xFF);
      pixel[2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  }

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  bytes += pixels;
  return WriteWholeFile(bmp_path, bytes);
}

namespace {

// Reads `bitmap` as 32-bit top-down pixels; none if it cannot be read.
std::vector<std::uint32_t> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A negative height asks GDI for top-down rows, the opposite of the saved file.
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                DIB_RGB_COLORS) != height)
    return {};
  // The fourth byte of such a pixel has no defined value; clearing it lets pixels be compared as
  // plain numbers.
  for (auto& pixel : pixels) pixel &= 0xFFFFFFu;
  return pixels;
}

}  // namespace

std::optional<Pixels> CaptureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return std::nullopt;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != 0;
  // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes back
  // before the pixels are read.
  SelectObject(memory, old);
  std::vector<std::uint32_t> pixels = copied ? PixelsOf(memory, bitmap, width, height) : std::vector<std::uint32_t>{};
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The area is not empty, so an empty vector can only mean that the copy or the read failed.
  if (pixels.empty()) return std::nullopt;
  return Pixels{width, height, std::move(pixels)};
}

std::optional<Pixels> LoadBitmapResource(const std::string& module_path, const char* name) {
  // Loading as a data file gives access to the resources without running the module's code.
  HMODULE module = LoadLibraryExA(module_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::nullopt;
  // LR_CREATEDIBSECTION keeps the resource's own colours instead of converting them to the
  // display's format.
  auto* bitmap = static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  std::optional<Pixels> picture;
  BITMAP info{};
  if (bitmap && GetObjectA(bitmap, sizeof info, &info)) {
    HDC screen = GetDC(nullptr);
    Pixels loaded{info.bmWidth, info.bmHeight, PixelsOf(screen, bitmap, info.bmWidth, info.bmHeight)};
    ReleaseDC(nullptr, screen);
    // A failed read leaves the result empty but still passes through the clean-up below.
    if (!loaded.rgb.empty()) picture = std::move(loaded);
  }
  if (bitmap) DeleteObject(bitmap);
  FreeLibrary(module);
  return picture;
}

bool HasSeveralColours(const std::string& bmp_path) {
  const auto bytes = ReadWholeFile(bmp_path);
  constexpr size_t kPixelsAt = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  if (!bytes || bytes->size() < kPixelsAt + kBytesPerPixel) return false;
  BITMAPINFOHEADER header{};
  // Copied out, since the bytes of a string need not be aligned for a header struct.
  std::memcpy(&header, bytes->data() + sizeof(BITMAPFILEHEADER), sizeof header);
  const int stride = RowStride(header.biWidth);
  const char* first = bytes->data() + kPixelsAt;
  // Comparing with the first pixel is enough: if none differs from it, all are equal. Row padding
  // is never looked at.
  for (int row = 0; row < header.biHeight; ++row)
    for (int col = 0; col < header.biWidth; ++col)
      if (std::memcmp(first, first + row * stride + col * kBytesPerPixel, kBytesPerPixel) != 0) return true;
  return false;
}

}  // namespace e2e
