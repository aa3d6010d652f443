#pragma once

#include <windows.h>

#include "state.h"

namespace skarvel::platform {

// WM_ERASEBKGND by default: fills what the paint context may change with
// the class background brush; 1 when it erased, 0 without a brush.
LRESULT EraseWithClassBrush(HWND hwnd, HDC dc);

// A new bitmap object from a bitmap resource of `instance`, or null.
HBITMAP LoadBitmapResource(HINSTANCE instance, const ResName& name);

}  // namespace skarvel::platform
