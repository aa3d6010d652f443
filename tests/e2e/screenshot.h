#pragma once

#include <screen_values.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Copies the screen pixels of `windows` (the smallest rectangle that holds
// all of them; what lies outside every one of them is painted white) into a
// 24-bit BMP file. Answers false when the capture or the file fails.
bool SaveWindowsPicture(const std::vector<HWND>& windows, const std::string& bmp_path);

// The screen pixels under `area`; nothing if the capture fails.
std::optional<skarvel::screen::Pixels> CaptureScreen(const RECT& area);

// The pixels of bitmap resource `name` of the module file `module_path`;
// nothing if it cannot be loaded.
std::optional<skarvel::screen::Pixels> LoadBitmapResource(const std::string& module_path, const char* name);

// Whether the BMP written by SaveWindowsPicture holds more than one colour:
// a capture of a drawn window never is a single flat colour.
bool HasSeveralColours(const std::string& bmp_path);

}  // namespace e2e
