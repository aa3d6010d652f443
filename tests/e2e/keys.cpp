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

// Mouse events at a point of the screen, in SendInput's absolute units.
INPUT MouseAt(POINT point, DWORD flags) {
  const auto absolute = [](LONG value, int size) { return static_cast<LONG>((value * 65535 + size / 2) / (size - 1)); };
  INPUT event{};
  event.type = INPUT_MOUSE;
  event.mi.dx = absolute(point.x, GetSystemMetrics(SM_CXSCREEN));
  event.mi.dy = absolute(point.y, GetSystemMetrics(SM_CYSCREEN));
  event.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return event;
}

void MouseTo(POINT point) {
  INPUT move = MouseAt(point, MOUSEEVENTF_MOVE);
  SendInput(1, &move, sizeof(INPUT));
  Sleep(50);
}

void Click(POINT point) {
  MouseTo(point);
  INPUT press[2] = {MouseAt(point, MOUSEEVENTF_LEFTDOWN), MouseAt(point, MOUSEEVENTF_LEFTUP)};
  SendInput(2, press, sizeof(INPUT));
  Sleep(30);
}

// The first point from `start`, stepping by `step`, where `window` answers
// WM_NCHITTEST with `wanted`; {-1, -1} if none within `steps`.
POINT FindHit(HWND window, POINT start, POINT step, int steps, LRESULT wanted) {
  for (int i = 0; i < steps; ++i) {
    const POINT at{start.x + i * step.x, start.y + i * step.y};
    DWORD_PTR hit = HTNOWHERE;
    SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y), SMTO_ABORTIFHUNG, 2000, &hit);
    if (static_cast<LRESULT>(hit) == wanted) return at;
  }
  return POINT{-1, -1};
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
  const POINT edge = FindHit(window, {outer.right - 1, y}, {-1, 0}, outer.right - outer.left, HTCLOSE);
  if (edge.x < 0) return false;
  Click({edge.x - 3, y});  // a little inside its right edge
  return true;
}

bool ClickControl(HWND window, HWND control) {
  RECT area{};
  if (!GetWindowRect(control, &area) || !BringToFront(window)) return false;
  Click({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
  return true;
}

bool DragCorner(HWND window, int width, int height) {
  if (!BringToFront(window)) return false;
  RECT outer{};
  GetWindowRect(window, &outer);
  // Along the diagonal from the outer corner inward, the first point of the
  // corner's handle.
  const POINT corner = FindHit(window, {outer.right - 1, outer.bottom - 1}, {-1, -1}, 8, HTBOTTOMRIGHT);
  if (corner.x < 0) return false;
  const POINT end{corner.x + outer.left + width - outer.right, corner.y + outer.top + height - outer.bottom};
  MouseTo(corner);
  INPUT press = MouseAt(corner, MOUSEEVENTF_LEFTDOWN);
  SendInput(1, &press, sizeof(INPUT));
  Sleep(100);
  // In a few steps, as a hand moves; the frame follows each.
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i)
    MouseTo({corner.x + (end.x - corner.x) * i / kSteps, corner.y + (end.y - corner.y) * i / kSteps});
  INPUT release = MouseAt(end, MOUSEEVENTF_LEFTUP);
  SendInput(1, &release, sizeof(INPUT));
  Sleep(100);
  return true;
}

}  // namespace e2e
