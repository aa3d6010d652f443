// MessageBoxA: a small dialog of the platform's own with the text (a static
// control with the id 0xFFFF) and its buttons, run modally to its owner.
#include <windows.h>

#include <vector>

#include "message_box.h"

#include "dialog_manager.h"
#include "fail.h"
#include "state.h"
#include "win32_values.h"
#include "window_manager.h"

using namespace skarvel::platform;

namespace skarvel::platform {

// The order is significant: MessageBoxA lays the buttons out from left to right in it, and the
// default-button bits of the type are an index into it.
std::vector<BoxButton> BoxButtons(UINT type) {
  switch (type & win::kMbTypeMask) {
    case MB_OK: return {{IDOK, "OK"}};
    case win::kMbOkCancel: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case win::kMbYesNoCancel: return {{IDYES, "Yes"}, {win::kIdNo, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {win::kIdNo, "No"}};
    default: Fail("MessageBoxA: button set " + Hex(type & win::kMbTypeMask) + " is not supported");
  }
}

}  // namespace skarvel::platform

namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 120;

// Ends the box with the id of the button that matches the command. Other messages and unmatched
// commands return FALSE, which tells the dialog manager they were not handled. The loop must pass
// all the children before has_ok can be relied on: in a box with just OK, Esc sends IDCANCEL, no
// button matches, and the box ends with IDOK.
INT_PTR CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message != WM_COMMAND) return FALSE;
  const Window& box = WindowOf(hwnd, "message box");
  const int id = LOWORD(wParam);
  bool has_ok = false;
  for (HWND child : box.children) {
    const Window& control = WindowOf(child, "message box");
    if (control.kind != WindowKind::Button) continue;
    if (control.id == id) {
      EndDialog(hwnd, id);
      return TRUE;
    }
    has_ok = has_ok || control.id == IDOK;
  }
  // Esc and the close box: Cancel if there is one, else OK if there is one;
  // a box of Yes and No can only be answered by its buttons.
  if (id == IDCANCEL && has_ok) {
    EndDialog(hwnd, IDOK);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

extern "C" {

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The type is checked in full before anything is recorded or created, so an unsupported box
  // leaves no trace in State().boxes.
  const std::vector<BoxButton> buttons = BoxButtons(type);
  const UINT icon = type & win::kMbIconMask;
  if (icon > 0x40) Fail("MessageBoxA: icon " + Hex(icon) + " is not supported");
  const std::size_t default_button = (type & win::kMbDefMask) >> 8;
  if (default_button >= buttons.size()) Fail("MessageBoxA: the default button is not among its buttons");
  if ((type & ~(win::kMbTypeMask | win::kMbIconMask | win::kMbDefMask)) != 0) {
    Fail("MessageBoxA: options " + Hex(type) + " are not supported");
  }

  // An owner that is itself a control is replaced by its root window, which then owns the box.
  const HWND root = owner != nullptr ? RootOf(WindowOf(owner, "MessageBoxA").handle) : nullptr;
  BoxRecord record{root, caption != nullptr ? caption : "Error", text != nullptr ? text : "", type};
  // Recorded before the box runs, so ShownBoxes lists it while it is still open.
  State().boxes.push_back(record);

  const DWORD style = win::kWsPopup | win::kWsCaption | win::kWsSysMenu | win::kDsModalFrame;
  Window& box = NewDialogWindow(WindowKind::MessageBox, record.caption, style, root,
                                CentredOver(root, kBoxWidth, kBoxHeight), BoxProc);
  box.box_type = type;
  const HWND hwnd = box.handle;
  AddControl(hwnd, WindowKind::Static, win::kWsChild | win::kWsVisible | win::kWsGroup, 0xFFFF, record.text,
             RECT{12, 12, 280, 50});
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const DWORD kind = i == default_button ? win::kBsDefPushButton : win::kBsPushButton;
    // Buttons are 75 wide and start 90 apart, at 20, 110 and 200; the third ends at 275, inside
    // the box width of 300. A fourth would not fit.
    const LONG x = 20 + static_cast<LONG>(i) * 90;
    const HWND button = AddControl(hwnd, WindowKind::Button, win::kWsChild | win::kWsVisible | win::kWsTabStop | kind,
                                   buttons[i].id, buttons[i].text, RECT{x, 60, x + 75, 83})
                            .handle;
    // Makes the default button the one remembered as focused before the dialog starts to run.
    if (i == default_button) WindowOf(hwnd, "MessageBoxA").last_focus = button;
  }
  return static_cast<int>(RunDialog(hwnd));
}

}  // extern "C"
