#include "keys.h"

#include <vector>

#include "deadline.h"

namespace e2e {
namespace {

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
  }
}

INPUT KeyEvent(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0u);
  return input;
}

void Send(std::vector<INPUT> events) {
  SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
  // Let the program's loop take the keys in before anything else is asked.
  Sleep(30);
}

}  // namespace

bool BringToFront(HWND window) {
  if (GetForegroundWindow() != window) SetForegroundWindow(window);
  if (!WaitFor([&] { return GetForegroundWindow() == window; }, 3s)) return false;
  // When a window has just opened or closed, the X server is still sending
  // Wine the focus changes, and a key that arrives in between can be lost.
  // Give them time, then let the program's loop run once.
  Sleep(200);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  return GetForegroundWindow() == window;
}

void PressKey(WORD vk) { Send({KeyEvent(vk, false), KeyEvent(vk, true)}); }

void PressChord(WORD modifier, WORD vk) {
  Send({KeyEvent(modifier, false), KeyEvent(vk, false), KeyEvent(vk, true), KeyEvent(modifier, true)});
}

void TypeText(std::string_view text) {
  for (char c : text) {
    const SHORT scan = VkKeyScanA(c);
    const WORD vk = LOBYTE(scan);
    const bool shift = (HIBYTE(scan) & 1) != 0;
    if (shift)
      PressChord(VK_SHIFT, vk);
    else
      PressKey(vk);
  }
}

bool ClickCloseBox(HWND window) {
  if (!BringToFront(window)) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  // Along the middle of the title bar, from the right edge inward.
  const int y = outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  POINT target{-1, -1};
  for (int x = outer.right - 1; x > outer.left && target.x < 0; --x) {
    DWORD_PTR hit = HTNOWHERE;
    SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 2000, &hit);
    if (hit == HTCLOSE) target = {x - 3, y};  // a little inside its right edge
  }
  if (target.x < 0) return false;

  const auto absolute = [](int value, int size) { return static_cast<LONG>((value * 65535 + size / 2) / (size - 1)); };
  INPUT events[3] = {};
  for (INPUT& event : events) {
    event.type = INPUT_MOUSE;
    event.mi.dx = absolute(target.x, GetSystemMetrics(SM_CXSCREEN));
    event.mi.dy = absolute(target.y, GetSystemMetrics(SM_CYSCREEN));
  }
  events[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  events[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  events[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &events[0], sizeof(INPUT));
  Sleep(50);
  SendInput(2, &events[1], sizeof(INPUT));
  Sleep(30);
  return true;
}

}  // namespace e2e
