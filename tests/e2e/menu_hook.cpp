// A message hook that the driver puts into skarvel.exe's thread: menus live
// in the process that made them, so only code inside the program can read
// the main window's menu. On the driver's request message it writes the menu
// as text into a shared memory block and signals an event.
#include <windows.h>

#include <cstdio>
#include <string>

#include "menu_probe_names.h"

namespace {

void AppendMenuText(HMENU menu, int depth, std::string& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    item.dwTypeData = text;
    item.cch = sizeof text;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item)) {
      out += "unreadable item\n";
      continue;
    }
    char line[256];
    std::snprintf(line, sizeof line, "%d|%u|%x|%x|%d|%s\n", depth, item.wID, item.fType, item.fState,
                  item.hSubMenu ? 1 : 0, text);
    out += line;
    if (item.hSubMenu) AppendMenuText(item.hSubMenu, depth + 1, out);
  }
}

void Publish(const std::string& text) {
  const DWORD pid = GetCurrentProcessId();
  if (HANDLE block = OpenFileMappingA(FILE_MAP_WRITE, FALSE, e2e::MenuBlockName(pid).c_str())) {
    if (auto* view = static_cast<char*>(MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, e2e::kMenuBlockSize))) {
      lstrcpynA(view, text.c_str(), static_cast<int>(e2e::kMenuBlockSize));
      UnmapViewOfFile(view);
    }
    CloseHandle(block);
  }
  if (HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, e2e::MenuDoneName(pid).c_str())) {
    SetEvent(done);
    CloseHandle(done);
  }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT request = RegisterWindowMessageA(e2e::kMenuRequestMessage);
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == request) {
    std::string text;
    AppendMenuText(GetMenu(msg->hwnd), 0, text);
    Publish(text);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
