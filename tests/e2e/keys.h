#pragma once

#include <windows.h>

#include <string_view>

namespace e2e {

// Real keyboard and mouse input (SendInput): keys reach the focus window of
// the foreground window's thread, through that thread's own message loop, so
// the program's TranslateMessage, menus and dialog manager all take part.

// Makes `window` the foreground window, waits until it is and until the
// window system has settled, so that keys sent next reach it.
bool BringToFront(HWND window);

// One key pressed and released.
void PressKey(WORD vk);

// `vk` pressed while `modifier` (VK_MENU, VK_SHIFT, VK_CONTROL) is held.
void PressChord(WORD modifier, WORD vk);

// Types `text` key by key, with Shift where the keyboard layout needs it.
void TypeText(std::string_view text);

// A real mouse click on the close box in `window`'s title bar, found by asking
// the window where its close box is. Answers false if it has none.
bool ClickCloseBox(HWND window);

// A real mouse click in the middle of `control`, a child of the top-level
// `window`, which is brought to the front first. Answers false if it cannot be.
bool ClickControl(HWND window, HWND control);

// Drags the bottom right corner of `window`'s sizing frame with the real
// mouse until its outer size is `width` by `height`. Answers false if the
// window has no such corner.
bool DragCorner(HWND window, int width, int height);

}  // namespace e2e
