// The three kinds of control the program's dialog holds: push buttons,
// single-line edit fields and static texts or pictures.
#pragma once

#include <string_view>

#include "state.h"

namespace skarvel::platform {

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsPushButton(const Window& window);
bool IsDefaultPushButton(const Window& window);

// Replaces an edit field's whole text, as WM_SETTEXT does; the caret goes
// to the start.
void SetEditText(Window& edit, std::string_view text);
// Selects an edit field's whole text, as the dialog manager does when the
// field gets the focus from it.
void SelectAll(Window& edit);

}  // namespace skarvel::platform
