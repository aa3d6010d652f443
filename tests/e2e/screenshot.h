#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Copies the screen pixels of `windows` (the smallest rectangle that holds
// all of them; what lies outside every one of them is painted white) into a
// 24-bit BMP file. Answers false when the capture or the file fails.
bool SaveWindowsPicture(const std::vector<HWND>& windows, const std::string& bmp_path);

// Whether the BMP written by SaveWindowsPicture holds more than one colour:
// a capture of a drawn window never is a single flat colour.
bool HasSeveralColours(const std::string& bmp_path);

}  // namespace e2e
