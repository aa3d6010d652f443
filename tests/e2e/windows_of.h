#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The visible top-level windows that belong to process `pid`, in z-order.
std::vector<HWND> VisibleTopWindows(DWORD pid);

// The first visible top-level window of `pid` with class `cls` and, when
// `caption` is given, exactly that caption; nullptr when there is none.
HWND FindTopWindow(DWORD pid, const char* cls, const char* caption = nullptr);

// Polls FindTopWindow until the window shows or the step timeout passes.
HWND WaitForTopWindow(DWORD pid, const char* cls, const char* caption = nullptr);

// The window's class name.
std::string ClassOf(HWND window);

// The window's text as the window itself answers WM_GETTEXT (GetWindowText
// would give only the creation text of another process's edit control).
std::string TextOf(HWND window);

// The text of control `id` of `dialog`, as GetDlgItemTextA reads it.
std::string ItemText(HWND dialog, int id);

// The first window below `root` (children, grandchildren...) of class `cls`
// whose parent or grandparent has control id `ancestor_id`; nullptr if none.
HWND FindDescendant(HWND root, const char* cls, int ancestor_id);

// The window that has the keyboard focus in `window`'s thread, and that
// thread's active window.
HWND FocusOf(HWND window);
HWND ActiveOf(HWND window);

}  // namespace e2e
