#include "keys.h"

#include <vector>

#include "deadline.h"

namespace e2e {
namespace {

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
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

}  // namespace e2e
