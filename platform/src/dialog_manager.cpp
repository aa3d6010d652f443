/*
 * Turns dialog templates into windows with controls and gives them their modal behaviour.
 * DialogBoxParamA reads and checks a template, creates the dialog window, adds the controls in
 * template order, delivers the opening messages and hands over to RunDialog. Messages reach the
 * caller's dialog procedure through DialogWindowProc, which falls back to its own handling when
 * that procedure declines. EndDialog only marks the window's record, so the dialog goes away
 * later, in the code that runs it. The list of children serves both as tab order and as search
 * order for ids.
 */
#include "dialog_manager.h"

#include "controls.h"
#include "dialog_template.h"
#include "fail.h"
#include "gdi_internal.h"
#include "message_queue.h"
#include "win32_values.h"
#include "window_manager.h"

namespace skarvel::platform {
namespace {

// Dialog base units of this platform for the dialogs' 8-point font.
constexpr int kBaseUnitX = 6;
// A horizontal dialog unit is a quarter of kBaseUnitX, a vertical one an eighth of kBaseUnitY. A
// control of 50 x 14 units thus becomes 75 x 23 pixels: (300 + 2) / 4 and (182 + 4) / 8.
constexpr int kBaseUnitY = 13;

// Rounds to nearest as MulDiv does.
int Scale(int value, int multiplier, int divisor) {
  // The product is formed in 64 bits so that it cannot overflow an int. Half the divisor is added
  // to the magnitude, so halves round away from zero: -7 * 6 / 4 is -10.5 and gives -11.
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

// Position and size are scaled separately, so that controls of equal size in units are equally
// large in pixels wherever they stand. With x = 1 and cx = 1 the edges are 2 and 2 + 2 = 4, while
// scaling the right edge itself would give 3.
RECT DluToPixels(short x, short y, short cx, short cy) {
  const int left = Scale(x, kBaseUnitX, 4);
  const int top = Scale(y, kBaseUnitY, 8);
  return RECT{left, top, left + Scale(cx, kBaseUnitX, 4), top + Scale(cy, kBaseUnitY, 8)};
}

// Looks only at the control's own state. The dialog may still be hidden, as it is when
// InitialiseDialog asks for the first tab stop.
bool IsTabStop(const Window& control) {
  return (control.style & win::kWsTabStop) != 0 && control.visible && control.enabled;
}

// The caller's dialog procedure sees each message first. Any result but FALSE ends the handling,
// and the sender then gets a plain TRUE rather than the procedure's own value.
LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window& dialog = WindowOf(hwnd, "dialog");
  if (dialog.dialog_proc != nullptr && dialog.dialog_proc(hwnd, message, wParam, lParam) != FALSE) return TRUE;
  switch (message) {
    case win::kWmClose:
      // Closing does not end the dialog by itself; it is reported as a press of Cancel, and the
      // dialog procedure decides whether to call EndDialog. The lParam is null when the dialog has
      // no IDCANCEL control.
      Send(hwnd, WM_COMMAND, MakeWParam(IDCANCEL, win::kBnClicked),
           reinterpret_cast<LPARAM>(FindControl(dialog, IDCANCEL)));
      return 0;
    case win::kWmSysCommand:
      // Windows uses the low four bits of a system command internally, so they are masked off
      // before the comparison.
      if ((wParam & 0xFFF0) != win::kScClose) Fail("dialog: system command " + Hex(wParam) + " is not supported");
      // Sent as a message instead of being handled here, so that the dialog procedure can take
      // WM_CLOSE first.
      Send(hwnd, win::kWmClose, 0, 0);
      return 0;
    default: return DefaultControlProc(hwnd, message, wParam, lParam);
  }
}

// Steps through the children in either direction, wrapping at the ends, until one is a tab stop.
// Without any tab stop the focus stays where it is.
void MoveFocus(const Window& dialog, bool backward) {
  const std::vector<HWND>& controls = dialog.children;
  if (controls.empty()) return;
  const auto count = static_cast<long>(controls.size());
  long current = -1;
  for (long i = 0; i < count; ++i) {
    if (controls[static_cast<std::size_t>(i)] == State().focus) current = i;
  }
  // With the focus on none of the controls, the start is chosen so that the first step lands on an
  // end of the list: going forward from count - 1 reaches 0, going backward from 0 reaches count -
  // 1.
  if (current < 0) current = backward ? 0 : count - 1;
  // The last step, equal to count, comes back to the starting control, so a lone tab stop gets the
  // focus again.
  for (long step = 1; step <= count; ++step) {
    // A remainder can be negative in C++, hence the second addition of count. Backward from 0
    // among 4 controls: -1 % 4 is -1, plus 4 is 3.
    const long next = ((current + (backward ? -step : step)) % count + count) % count;
    const HWND candidate = controls[static_cast<std::size_t>(next)];
    if (IsTabStop(WindowOf(candidate, "Tab"))) {
      FocusFromDialogManager(candidate);
      return;
    }
  }
}

// Enter: the focused push button, or else the dialog's default button.
void PressEnter(const Window& dialog) {
  const Window* focus = FindWindowOf(State().focus);
  // IDOK stands if no push button of this dialog has the focus and none is the default one.
  int id = IDOK;
  if (focus != nullptr && focus->parent == dialog.handle && IsPushButton(*focus)) {
    id = focus->id;
  } else {
    for (HWND child : dialog.children) {
      const Window& control = WindowOf(child, "Enter");
      if (IsDefaultPushButton(control)) {
        id = control.id;
        break;
      }
    }
  }
  const HWND control = FindControl(dialog, id);
  // A disabled button swallows the key. A missing control does not: the command is still sent,
  // with a null lParam, so a dialog without an OK button can react to Enter.
  if (control != nullptr && !WindowOf(control, "Enter").enabled) return;
  Send(dialog.handle, WM_COMMAND, MakeWParam(static_cast<WORD>(id), win::kBnClicked),
       reinterpret_cast<LPARAM>(control));
}

// A template names a control's class either by a predefined atom or by a string. Both forms end in
// the same kind, and an unknown atom leaves the switch to reach the same failure as an unknown
// name.
WindowKind ControlKind(const ResName& window_class) {
  if (window_class.ordinal) {
    switch (*window_class.ordinal) {
      case win::kAtomButton: return WindowKind::Button;
      case win::kAtomEdit: return WindowKind::Edit;
      case win::kAtomStatic: return WindowKind::Static;
      default: break;
    }
  } else if (SameName(window_class, ResName{std::nullopt, "Button"})) {
    return WindowKind::Button;
  } else if (SameName(window_class, ResName{std::nullopt, "Edit"})) {
    return WindowKind::Edit;
  } else if (SameName(window_class, ResName{std::nullopt, "Static"})) {
    return WindowKind::Static;
  }
  Fail("dialog template: control class " + window_class.Describe() + " is not supported");
}

// The upper 16 bits of a style mean the same for every window, the lower 16 belong to the
// control's class, so the two halves are checked apart. A style the controls do not implement
// stops the program instead of being ignored.
void CheckControlStyle(WindowKind kind, DWORD style, DWORD ex_style) {
  constexpr DWORD kWindowBits =
      win::kWsChild | win::kWsVisible | win::kWsDisabled | win::kWsBorder | win::kWsGroup | win::kWsTabStop;
  if ((style & win::kWsChild) == 0 || (style & 0xFFFF0000 & ~kWindowBits) != 0 || ex_style != 0) {
    Fail("dialog template: control window style " + Hex(style) + " is not supported");
  }
  const DWORD own = style & 0xFFFF;
  // Buttons and statics must match one of their styles exactly. An edit field must have
  // ES_AUTOHSCROLL and may add ES_NUMBER, but nothing else.
  const bool supported = (kind == WindowKind::Button && (own == win::kBsPushButton || own == win::kBsDefPushButton)) ||
                         (kind == WindowKind::Edit && (own & ~(win::kEsAutoHScroll | win::kEsNumber)) == 0 &&
                          (own & win::kEsAutoHScroll) != 0) ||
                         (kind == WindowKind::Static && (own == win::kSsLeft || own == win::kSsBitmap));
  if (!supported) Fail("dialog template: control style " + Hex(style) + " is not supported");
}

// Any kind other than button and edit gets the static procedure; ControlKind yields just these
// three.
WNDPROC ProcFor(WindowKind kind) {
  switch (kind) {
    case WindowKind::Button: return ButtonProc;
    case WindowKind::Edit: return EditProc;
    default: return StaticProc;
  }
}

const char* ClassNameFor(WindowKind kind) {
  switch (kind) {
    case WindowKind::Button: return "Button";
    case WindowKind::Edit: return "Edit";
    default: return "Static";
  }
}

// A modal dialog's own styles, without a menu or a window class of its own.
void CheckDialogStyle(const DialogTemplate& dialog) {
  constexpr DWORD kDialogBits = win::kWsPopup | win::kWsCaption | win::kWsSysMenu | win::kWsVisible |
                                win::kDsModalFrame | win::kDsSetFont | win::kDsCenter;
  if ((dialog.style & ~kDialogBits) != 0 || dialog.ex_style != 0)
    Fail("DialogBoxParamA: dialog style " + Hex(dialog.style) + " is not supported");
  if (!dialog.menu.empty() || !dialog.window_class.empty())
    Fail("DialogBoxParamA: dialogs with a menu or class of their own are not supported");
}

// The dialog's outer rectangle on screen. The template's position counts
// from the owner's client area; DS_CENTER centres it over the owner instead.
RECT DialogRect(const DialogTemplate& dialog, HWND root) {
  const RECT client = DluToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
  // Template sizes describe the client area, so the frame is worked out around a client area
  // placed at 0, 0. Only the width and height of the result are used.
  const RECT outer =
      OuterRectFor(dialog.style, false, RECT{0, 0, client.right - client.left, client.bottom - client.top});
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  POINT origin{0, 0};
  if (const Window* owner_window = FindWindowOf(root)) {
    origin = POINT{owner_window->client.left, owner_window->client.top};
    if ((dialog.style & win::kDsCenter) != 0) {
      origin = POINT{(owner_window->rect.left + owner_window->rect.right - width) / 2,
                     (owner_window->rect.top + owner_window->rect.bottom - height) / 2};
    }
  }
  return RECT{origin.x + client.left, origin.y + client.top, origin.x + client.left + width,
              origin.y + client.top + height};
}

// One control of the template. A picture control takes the size of its
// bitmap and no text.
void AddTemplateControl(HWND dialog, HINSTANCE instance, const DialogItemTemplate& item) {
  const WindowKind kind = ControlKind(item.window_class);
  CheckControlStyle(kind, item.style, item.ex_style);
  RECT area = DluToPixels(item.x, item.y, item.cx, item.cy);
  HBITMAP picture = nullptr;
  // For a text title this is the control's text. A picture's title names its bitmap instead, which
  // is why the text is cleared again below.
  std::string text = item.title.text;
  if (kind == WindowKind::Static && (item.style & 0xFFFF) == win::kSsBitmap) {
    picture = LoadBitmapResource(instance, item.title);
    if (picture == nullptr)
      Fail("DialogBoxParamA: the picture " + item.title.Describe() + " is not among the resources");
    const Pixels& pixels = ObjectOf(picture, ObjectKind::Bitmap, "DialogBoxParamA").bitmap.pixels;
    area.right = area.left + pixels.width;
    area.bottom = area.top + pixels.height;
    text.clear();
  } else if (item.title.ordinal) {
    Fail("DialogBoxParamA: a control title given by number is supported for pictures only");
  }
  // The picture is stored through the returned reference right away; for other controls it stays
  // null.
  AddControl(dialog, kind, item.style, item.id, text, area).picture = picture;
}

// The dialog's font comes first, then WM_INITDIALOG with the control that
// is to get the focus; TRUE from the procedure lets it have it.
void InitialiseDialog(HWND dialog, DLGPROC proc, DWORD style, LPARAM init_param) {
  if ((style & win::kDsSetFont) != 0) {
    Object font;
    font.kind = ObjectKind::Font;
    const std::uintptr_t font_handle = NewHandle();
    State().objects[font_handle] = font;
    // The procedure is called directly, not through the window procedure, so there is no default
    // handling for this message or for WM_INITDIALOG.
    if (proc != nullptr) proc(dialog, win::kWmSetFont, font_handle, 0);
  }
  // Looked up before WM_INITDIALOG because the message carries the candidate as its wParam.
  const HWND candidate = FirstTabStop(WindowOf(dialog, "DialogBoxParamA"));
  const INT_PTR init =
      proc != nullptr ? proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(candidate), init_param) : TRUE;
  // FALSE means the procedure has placed the focus itself, and it must not be overridden. Without
  // a procedure the result counts as TRUE.
  if (init != FALSE && candidate != nullptr) FocusFromDialogManager(candidate);
}

}  // namespace

// Other dialogs than template ones are made here too, such as the file dialogs. DialogWindowProc
// becomes the window procedure, and the caller's `proc`, which may be null, is kept beside it. The
// module instance is left for the caller to fill in.
Window& NewDialogWindow(WindowKind kind, std::string title, DWORD style, HWND owner, const RECT& rect, DLGPROC proc) {
  Window window;
  window.kind = kind;
  window.class_name = "#32770";
  window.proc = DialogWindowProc;
  window.dialog_proc = proc;
  window.style = style;
  window.text = std::move(title);
  window.owner = owner;
  window.rect = rect;
  window.client = ClientRectFor(style, false, rect);
  return AddWindow(std::move(window));
}

// Shifts `area` by the dialog's client origin, since window rectangles are kept in screen
// coordinates: with the client area at 103, 122 a control at 11, 10 lands at 114, 132. The
// dialog's client rectangle must therefore be final before controls are added.
Window& AddControl(HWND dialog, WindowKind kind, DWORD style, int id, std::string text, const RECT& area) {
  Window& parent = WindowOf(dialog, "AddControl");
  Window control;
  control.kind = kind;
  control.class_name = ClassNameFor(kind);
  control.proc = ProcFor(kind);
  control.instance = parent.instance;
  control.style = style;
  control.id = id;
  control.text = std::move(text);
  control.rect = RECT{parent.client.left + area.left, parent.client.top + area.top, parent.client.left + area.right,
                      parent.client.top + area.bottom};
  // Controls have no separate frame area, so the client area is the whole rectangle.
  control.client = control.rect;
  AddChild(parent, std::move(control));
  // Relies on AddChild putting the new handle at the end of the children. The dialog is looked up
  // afresh rather than through `parent`.
  return WindowOf(WindowOf(dialog, "AddControl").children.back(), "AddControl");
}

HWND FirstTabStop(const Window& dialog) {
  for (HWND child : dialog.children) {
    if (IsTabStop(WindowOf(child, "FirstTabStop"))) return child;
  }
  return nullptr;
}

// Ids are compared as 16-bit words, the width WM_COMMAND carries them in, so -1 matches a
// template's 65535. Among controls with the same id the first in template order is found.
HWND FindControl(const Window& dialog, int id) {
  for (HWND child : dialog.children) {
    if (static_cast<WORD>(WindowOf(child, "FindControl").id) == static_cast<WORD>(id)) return child;
  }
  return nullptr;
}

void FocusFromDialogManager(HWND control) {
  SetFocusTo(control);
  Window& window = WindowOf(control, "focus");
  if (window.kind == WindowKind::Edit) SelectAll(window);
}

// Blocks until the dialog has ended. An owner that was already disabled, by an outer dialog for
// example, is left disabled, so nested dialogs do not free a window too early.
INT_PTR RunDialog(HWND dialog) {
  Window& window = WindowOf(dialog, "RunDialog");
  Window* owner = FindWindowOf(window.owner);
  const bool disable_owner = owner != nullptr && owner->enabled;
  if (disable_owner) owner->enabled = false;
  ShowTopLevel(window);
  RunModal(dialog);
  // Comes before the dialog is destroyed, because a window that is still disabled cannot take over
  // as the active one.
  if (disable_owner) owner->enabled = true;
  DestroyWindowTree(dialog);
  return window.result;
}

// Takes only key presses aimed at the dialog or at a window inside it. Tab and Enter count as
// taken even if they change nothing, so they never reach the focused control as ordinary keys.
bool HandleDialogKey(HWND dialog, const MSG& msg) {
  if (msg.message != win::kWmKeyDown || RootOf(msg.hwnd) != dialog) return false;
  const Window& window = WindowOf(dialog, "dialog keys");
  switch (msg.wParam) {
    case win::kVkTab: MoveFocus(window, State().keys_down[win::kVkShift]); return true;
    case win::kVkReturn: PressEnter(window); return true;
    case win::kVkEscape:
      Send(dialog, WM_COMMAND, MakeWParam(IDCANCEL, win::kBnClicked),
           reinterpret_cast<LPARAM>(FindControl(window, IDCANCEL)));
      return true;
    default: return false;
  }
}

}  // namespace skarvel::platform

using namespace skarvel::platform;

extern "C" {

// Answers -1 for a missing dialog resource, while a template that asks for something unsupported
// stops the program. Otherwise the call returns once the dialog has ended.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam) {
  const Module& module = ModuleOf(instance, "DialogBoxParamA");
  const Resource* resource = FindResourceIn(module.resources, win::kRtDialog, NameFromArgument(templateName));
  if (resource == nullptr) return -1;
  const DialogTemplate dialog = ReadDialogTemplate(resource->data);
  CheckDialogStyle(dialog);

  // Ownership belongs to top-level windows, so a control passed as owner is replaced by its root.
  const HWND root = owner != nullptr ? RootOf(WindowOf(owner, "DialogBoxParamA").handle) : nullptr;
  Window& window =
      NewDialogWindow(WindowKind::Dialog, dialog.title, dialog.style, root, DialogRect(dialog, root), dialogProc);
  // Must be set before the controls are added, as AddControl copies it from the dialog.
  window.instance = instance;
  const HWND hwnd = window.handle;
  for (const DialogItemTemplate& item : dialog.items) AddTemplateControl(hwnd, instance, item);

  InitialiseDialog(hwnd, dialogProc, dialog.style, initParam);
  // EndDialog during WM_INITDIALOG: the dialog ends before it is shown.
  if (const Window& ended = WindowOf(hwnd, "DialogBoxParamA"); ended.ended) {
    // The result lives in the window's record, so it is copied out before the window is destroyed.
    const INT_PTR result = ended.result;
    DestroyWindowTree(hwnd);
    return result;
  }
  return RunDialog(hwnd);
}

// Only records the end and the result. The caller carries on with a live dialog, and a second call
// before the dialog goes replaces the result.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  Window& window = WindowOf(dialog, "EndDialog");
  if (window.kind != WindowKind::Dialog && window.kind != WindowKind::MessageBox &&
      window.kind != WindowKind::FileDialog) {
    Fail("EndDialog: the window is not a dialog");
  }
  window.ended = true;
  window.result = result;
  return TRUE;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  const HWND control = FindControl(WindowOf(dialog, "SetDlgItemTextA"), id);
  if (control == nullptr) Fail("SetDlgItemTextA: the dialog has no control " + std::to_string(id));
  Window& window = WindowOf(control, "SetDlgItemTextA");
  if (window.kind == WindowKind::Edit) {
    // Edit fields go through SetEditText because their caret has to be reset with the text. A null
    // text empties any control.
    SetEditText(window, text != nullptr ? text : "");
  } else {
    window.text = text != nullptr ? text : "";
  }
  return TRUE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  const HWND control = FindControl(WindowOf(dialog, "GetDlgItemTextA"), id);
  if (control == nullptr) Fail("GetDlgItemTextA: the dialog has no control " + std::to_string(id));
  // Must precede the subtraction below, which would turn 0 - 1 into a huge size. With maxCount 5,
  // "picture" gives "pict", a NUL and the answer 4.
  if (maxCount <= 0) return 0;
  const std::string& held = WindowOf(control, "GetDlgItemTextA").text;
  // At most maxCount - 1 characters, then the terminating NUL.
  const std::size_t count = std::min(held.size(), static_cast<std::size_t>(maxCount - 1));
  held.copy(text, count);
  text[count] = '\0';
  return static_cast<UINT>(count);
}

}  // extern "C"
