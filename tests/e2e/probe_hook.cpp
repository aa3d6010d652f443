// Message hooks that the driver puts into skarvel.exe's thread: menus and
// fonts live in the process that made them, so only code inside the program
// can read the main window's menu or measure a label with its control's font.
// On the driver's request message a hook writes what it found as text into a
// shared memory block and signals an event.
#include <windows.h>

#include <cstdio>
#include <string>

#include "probe_names.h"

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

// One line a text label of `dialog`: id|client width|client height|width of
// the text on one line|width and height DrawText needs within the client
// width, formatted as the static control formats it|text.
BOOL CALLBACK AppendLabel(HWND control, LPARAM param) {
  char cls[16] = "";
  GetClassNameA(control, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") != 0) return TRUE;
  const auto style = static_cast<UINT>(GetWindowLongA(control, GWL_STYLE));
  UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0u);
  switch (style & SS_TYPEMASK) {
    case SS_LEFT: format |= DT_LEFT | DT_WORDBREAK; break;
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT | DT_SINGLELINE; break;
    default: return TRUE;  // pictures, frames and the like hold no text
  }
  char text[256] = "";
  const int length = GetWindowTextA(control, text, sizeof text);
  RECT client{};
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SIZE line{};
  GetTextExtentPoint32A(dc, text, length, &line);
  RECT needed{0, 0, client.right, 0};
  DrawTextA(dc, text, length, &needed, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  char row[400];
  std::snprintf(row, sizeof row, "%d|%ld|%ld|%ld|%ld|%ld|%s\n", GetDlgCtrlID(control), client.right, client.bottom,
                line.cx, needed.right, needed.bottom, text);
  *reinterpret_cast<std::string*>(param) += row;
  return TRUE;
}

void Publish(const std::string& block_name, const std::string& done_name, const std::string& text) {
  if (HANDLE block = OpenFileMappingA(FILE_MAP_WRITE, FALSE, block_name.c_str())) {
    if (auto* view = static_cast<char*>(MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, e2e::kProbeBlockSize))) {
      lstrcpynA(view, text.c_str(), static_cast<int>(e2e::kProbeBlockSize));
      UnmapViewOfFile(view);
    }
    CloseHandle(block);
  }
  if (HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, done_name.c_str())) {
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
    const DWORD pid = GetCurrentProcessId();
    Publish(e2e::MenuBlockName(pid), e2e::MenuDoneName(pid), text);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK LabelProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT request = RegisterWindowMessageA(e2e::kLabelRequestMessage);
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == request) {
    std::string text;
    EnumChildWindows(msg->hwnd, AppendLabel, reinterpret_cast<LPARAM>(&text));
    const DWORD pid = GetCurrentProcessId();
    Publish(e2e::LabelBlockName(pid), e2e::LabelDoneName(pid), text);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
