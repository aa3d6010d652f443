// Window classes and the program's own windows.
#include <windows.h>

#include "fail.h"
#include "menu_template.h"
#include "state.h"
#include "win32_values.h"
#include "window_manager.h"

using namespace skarvel::platform;

namespace {

// What WM_NCCREATE and WM_CREATE point to (CREATESTRUCTA).
struct CreateParameters {
  // Window procedures read this memory as a CREATESTRUCTA, so the order and types of the fields
  // must not change; cy stands before cx, and y before x.
  void* create_params;
  HINSTANCE instance;
  HMENU menu;
  HWND parent;
  int cy, cx, y, x;
  LONG style;
  LPCSTR name;
  LPCSTR class_name;
  DWORD ex_style;
};

// Class names match without regard to case because SameName does. The pointer is kept in windows,
// which works because a deque does not move its elements when one is added at the end.
const WindowClass* FindClass(const std::string& name) {
  for (const WindowClass& window_class : State().classes) {
    if (SameName(ResName{std::nullopt, window_class.name}, ResName{std::nullopt, name})) return &window_class;
  }
  return nullptr;
}

}  // namespace

extern "C" {

WORD WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  Platform& p = State();
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA)) return 0;
  // Has to precede the use of the name as a string. A null name is also below the limit and fails
  // here.
  if (reinterpret_cast<std::uintptr_t>(wc->lpszClassName) < 0x10000)
    Fail("RegisterClassExA: class atoms as names are not supported");
  if (wc->lpfnWndProc == nullptr) return 0;
  if (wc->cbClsExtra != 0 || wc->cbWndExtra != 0)
    Fail("RegisterClassExA: extra class or window bytes are not supported");
  // A second class whose name differs only in case is refused with 0, and the first stays as it
  // was.
  if (FindClass(wc->lpszClassName) != nullptr) return 0;
  WindowClass window_class;
  window_class.name = wc->lpszClassName;
  window_class.style = wc->style;
  window_class.proc = wc->lpfnWndProc;
  window_class.instance = wc->hInstance;
  window_class.icon = wc->hIcon;
  window_class.small_icon = wc->hIconSm;
  window_class.cursor = wc->hCursor;
  window_class.background = wc->hbrBackground;
  if (wc->lpszMenuName != nullptr) window_class.menu = NameFromArgument(wc->lpszMenuName);
  p.classes.push_back(window_class);
  // An atom for the class: any non-zero number will do.
  return static_cast<WORD>(0xC000 + p.classes.size());
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  if (exStyle != 0) Fail("CreateWindowExA: extended styles are not supported");
  if (parent != nullptr || (style & win::kWsChild) != 0) Fail("CreateWindowExA: only top-level windows are supported");
  if (menu != nullptr) Fail("CreateWindowExA: menu handles are not supported; name the menu in the class");
  if (x == static_cast<int>(0x80000000) || width == static_cast<int>(0x80000000)) {
    Fail("CreateWindowExA: default positions and sizes are not supported");
  }
  if (reinterpret_cast<std::uintptr_t>(className) < 0x10000) Fail("CreateWindowExA: class atoms are not supported");
  const WindowClass* window_class = FindClass(className);
  if (window_class == nullptr) return nullptr;

  Window window;
  window.kind = WindowKind::Plain;
  window.class_name = window_class->name;
  window.window_class = window_class;
  window.proc = window_class->proc;
  window.instance = instance;
  window.style = style;
  window.text = windowName != nullptr ? windowName : "";
  window.rect = RECT{x, y, x + width, y + height};
  if (!window_class->menu.empty()) {
    // The menu comes from the module that registered the class, not from the `instance` passed to
    // this call.
    const Module& module = ModuleOf(window_class->instance, "CreateWindowExA");
    const Resource* resource = FindResourceIn(module.resources, win::kRtMenu, window_class->menu);
    if (resource == nullptr)
      Fail("CreateWindowExA: the class menu " + window_class->menu.Describe() + " is not among the resources");
    window.menu = ReadMenuTemplate(resource->data);
    window.has_menu = true;
  }
  // Needs has_menu to be settled, since a menu bar takes 20 pixels off the top of the client area.
  // AddWindow then sizes the surface from this rectangle.
  window.client = ClientRectFor(style, window.has_menu, window.rect);
  const HWND hwnd = AddWindow(std::move(window)).handle;

  // Lives on this stack frame, so a procedure may use the pointer only while it handles the two
  // creation messages.
  CreateParameters create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                          windowName, className, exStyle};
  const auto create_lparam = reinterpret_cast<LPARAM>(&create);
  // WM_CREATE is sent only if WM_NCCREATE returned non-zero. The two refuse differently: 0 for the
  // first, -1 for the second. A refused window still gets its destroy messages.
  if (Send(hwnd, win::kWmNcCreate, 0, create_lparam) == 0 || Send(hwnd, win::kWmCreate, 0, create_lparam) == -1) {
    DestroyWindowTree(hwnd);
    return nullptr;
  }
  Window& created = WindowOf(hwnd, "CreateWindowExA");
  // The procedure learns its client size before the window is first shown, and so before it is
  // asked to paint.
  Send(hwnd, win::kWmSize, 0,
       static_cast<LPARAM>((static_cast<DWORD>(created.surface.height) << 16) |
                           static_cast<DWORD>(created.surface.width)));
  if ((style & win::kWsVisible) != 0) ShowTopLevel(created);
  return hwnd;
}

BOOL WINAPI ShowWindow(HWND hwnd, int showCommand) {
  Window& window = WindowOf(hwnd, "ShowWindow");
  // Read before ShowTopLevel changes it, because the result is the earlier visibility and not
  // success.
  const BOOL was_visible = window.visible ? TRUE : FALSE;
  switch (showCommand) {
    case win::kSwShowNormal:
    case win::kSwShow:
    case win::kSwShowDefault: ShowTopLevel(window); break;
    default: Fail("ShowWindow: show command " + std::to_string(showCommand) + " is not supported");
  }
  return was_visible;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window& window = WindowOf(hwnd, "UpdateWindow");
  if (NeedsPaint(window)) {
    // Goes straight to the procedure and passes no queue. If the procedure destroys the window,
    // the reference still holds and NeedsPaint turns false, so the check below does not fail.
    Send(hwnd, WM_PAINT, 0, 0);
    if (NeedsPaint(window)) Fail("UpdateWindow: WM_PAINT returned without BeginPaint and EndPaint");
  }
  return TRUE;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window& window = WindowOf(hwnd, "DefWindowProcA");
  // Dialogs, message boxes and controls have their own default handling, so only windows of
  // registered classes get through.
  if (window.kind != WindowKind::Plain) Fail("DefWindowProcA: called for a window of this platform's own");
  return DefaultWindowProc(hwnd, message, wParam, lParam);
}

}  // extern "C"
