/*
 * Keeps the windows of the platform: their geometry, stacking order, pixels, activation and
 * destruction. Each Plain window has a surface and an update flag per pixel, and both must have
 * the same size. Showing a window overwrites the pixels it covers below, and hiding it marks them
 * for painting. Send calls a window procedure at once, while Post and the input functions only
 * queue. Procedures can destroy windows, so code that continues after a Send must not assume the
 * window is still alive.
 */
#include "window_manager.h"

#include <algorithm>

#include "fail.h"
#include "gdi_internal.h"
#include "skarvel_host.h"
#include "win32_values.h"

namespace skarvel::platform {

// What a window's client pixels hold before it first paints there, and
// after another window covered them, as the host reports them.
using host::kUnpainted;

namespace {

int FrameOf(DWORD style) {
  if ((style & win::kWsThickFrame) != 0) return kSizingFrame;
  if ((style & win::kDsModalFrame) != 0 || (style & win::kWsCaption) != 0) return kDialogFrame;
  if ((style & win::kWsBorder) != 0) return 1;
  return 0;
}

// WS_CAPTION is two bits, one of them WS_BORDER, so both must be set; a border alone is no
// caption.
bool HasCaption(DWORD style) { return (style & win::kWsCaption) == win::kWsCaption; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Marks as unpainted, and later as needing a paint, what `top` covers of
// the windows below it.
void ForEachWindowBelow(const Window& top, const std::function<void(Window&)>& action) {
  // Goes from the bottom of z_order up to `top` and stops there, so `top` must still be in the
  // list for the windows above it to be left out. The action must not change z_order.
  Platform& p = State();
  for (HWND hwnd : p.z_order) {
    if (hwnd == top.handle) return;
    Window* below = FindWindowOf(hwnd);
    if (below != nullptr && below->kind == WindowKind::Plain) action(*below);
  }
}

RECT OverlapInClient(const Window& window, const RECT& screen) {
  RECT r{std::max(window.client.left, screen.left), std::max(window.client.top, screen.top),
         std::min(window.client.right, screen.right), std::min(window.client.bottom, screen.bottom)};
  // Without an overlap the result is an all-zero rectangle, over which the callers' loops run zero
  // times. Otherwise it is in client coordinates: a client area starting at 100 and a screen area
  // starting at 150 give 50.
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return RECT{r.left - window.client.left, r.top - window.client.top, r.right - window.client.left,
              r.bottom - window.client.top};
}

// Covered pixels are lost at once, but no paint is requested here; Hide does that when the
// covering window goes away.
void Cover(Window& below, const RECT& screen) {
  const RECT area = OverlapInClient(below, screen);
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) below.surface.At(x, y) = kUnpainted;
  }
}

void Hide(Window& window) {
  Platform& p = State();
  if (!window.visible) return;
  window.visible = false;
  if (window.parent != nullptr) return;
  // The window is taken out of z_order only after this walk, because its own entry is what ends
  // the walk. Controls returned earlier, as they have no entry there.
  ForEachWindowBelow(window, [&](Window& below) { Invalidate(below, OverlapInClient(below, window.rect), true); });
  std::erase(p.z_order, window.handle);
}

void Purge(std::deque<MSG>& queue, HWND hwnd) {
  std::erase_if(queue, [&](const MSG& msg) { return msg.hwnd == hwnd; });
}

}  // namespace

WPARAM MakeWParam(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }

RECT CentredOver(HWND root, int width, int height) {
  RECT over = kScreen;
  if (const Window* owner = FindWindowOf(root)) over = owner->rect;
  // A 300 by 200 window over the 1024 by 768 screen gets left (1024 - 300) / 2 = 362 and top (768
  // - 200) / 2 = 284.
  const LONG left = (over.left + over.right - width) / 2;
  const LONG top = (over.top + over.bottom - height) / 2;
  return RECT{left, top, left + width, top + height};
}

RECT ClientRectFor(DWORD style, bool menu, const RECT& outer) {
  const int frame = FrameOf(style);
  // Caption and menu bar sit inside the frame. With a sizing frame, a caption and a menu, top is 4
  // + 19 + 20 = 43, so a 200 by 100 window at the origin has the client area 4, 43, 196, 96.
  const int top = frame + (HasCaption(style) ? kCaption : 0) + (menu ? kMenuBar : 0);
  RECT client{outer.left + frame, outer.top + top, outer.right - frame, outer.bottom - frame};
  // A window smaller than its frame gets an empty client area, so surface sizes do not go
  // negative.
  if (client.right < client.left) client.right = client.left;
  if (client.bottom < client.top) client.bottom = client.top;
  return client;
}

// Undoes ClientRectFor, except where that function had to clamp the client area.
RECT OuterRectFor(DWORD style, bool menu, const RECT& client) {
  const int frame = FrameOf(style);
  const int top = frame + (HasCaption(style) ? kCaption : 0) + (menu ? kMenuBar : 0);
  return RECT{client.left - frame, client.top - top, client.right + frame, client.bottom + frame};
}

Window& AddWindow(Window window) {
  Platform& p = State();
  window.handle = reinterpret_cast<HWND>(NewHandle());
  // The map owns the window through a pointer, so the returned reference stays valid when more
  // windows are added.
  auto owned = std::make_unique<Window>(std::move(window));
  Window& added = *owned;
  p.windows[Key(added.handle)] = std::move(owned);
  // Other kinds keep an empty surface and update list, which makes Invalidate return early and
  // NeedsPaint false for them.
  if (added.kind == WindowKind::Plain) {
    added.surface.width = Width(added.client);
    added.surface.height = Height(added.client);
    added.surface.rgb.assign(
        static_cast<std::size_t>(added.surface.width) * static_cast<std::size_t>(added.surface.height), kUnpainted);
    added.update.assign(added.surface.rgb.size(), false);
  }
  return added;
}

void AddChild(Window& parent, Window child) {
  child.parent = parent.handle;
  child.visible = (child.style & win::kWsVisible) != 0;
  child.enabled = (child.style & win::kWsDisabled) == 0;
  const HWND parent_handle = parent.handle;
  Window& added = AddWindow(std::move(child));
  // `parent` stays valid: windows are never removed from the list.
  WindowOf(parent_handle, "AddChild").children.push_back(added.handle);
}

// Runs the procedure before returning, without touching the queues. A missing or destroyed window
// yields 0, which a caller cannot tell from a procedure that returned 0.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = FindWindowOf(hwnd);
  if (window == nullptr) return 0;
  return window->proc(hwnd, message, wParam, lParam);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  State().posted.push_back(MSG{hwnd, message, wParam, lParam, 0, POINT{}});
}

void PostKeyboardInput(UINT message, WPARAM wParam, LPARAM lParam) {
  State().input.push_back(MSG{nullptr, message, wParam, lParam, 0, POINT{}});
}

void PostMouseInput(HWND hwnd, UINT message) { State().input.push_back(MSG{hwnd, message, 0, 0, 0, POINT{}}); }

void ShowTopLevel(Window& window) {
  Platform& p = State();
  if (!window.visible) {
    window.visible = true;
    std::erase(p.z_order, window.handle);
    // The window goes on top of the list before the walk below, so that every other listed window
    // counts as lying under it. A window that is already visible keeps its place and is only
    // activated.
    p.z_order.push_back(window.handle);
    if (window.kind == WindowKind::Plain) {
      Invalidate(window, RECT{0, 0, window.surface.width, window.surface.height}, true);
    }
    ForEachWindowBelow(window, [&](Window& below) { Cover(below, window.rect); });
  }
  Activate(window.handle);
}

void Activate(HWND hwnd) {
  Platform& p = State();
  p.active = hwnd;
  Window* window = FindWindowOf(hwnd);
  if (window == nullptr) {
    p.focus = nullptr;
    return;
  }
  Window* last = FindWindowOf(window->last_focus);
  // Focus returns to the control remembered by SetFocusTo if it is still alive and enabled, and
  // otherwise goes to the window itself.
  p.focus = (last != nullptr && last->enabled) ? last->handle : hwnd;
}

void SetFocusTo(HWND hwnd) {
  Platform& p = State();
  p.focus = hwnd;
  const HWND root = RootOf(hwnd);
  // The root remembers the control, so that a later Activate can give the focus back to it.
  if (root != nullptr && root != hwnd) WindowOf(root, "SetFocus").last_focus = hwnd;
}

bool IsEnabledForInput(const Window& window) {
  if (!window.alive || !window.enabled) return false;
  if (window.parent == nullptr) return true;
  const Window* root = FindWindowOf(RootOf(window.handle));
  return root != nullptr && root->enabled;
}

void DestroyWindowTree(HWND hwnd) {
  Platform& p = State();
  Window* window = FindWindowOf(hwnd);
  if (window == nullptr) return;
  // Windows it owns go first.
  std::vector<HWND> owned;
  for (const auto& [key, other] : p.windows) {
    if (other->alive && other->owner == hwnd) owned.push_back(other->handle);
  }
  // The handles were collected beforehand because each of these calls runs window procedures,
  // which may change the window list.
  for (HWND other : owned) DestroyWindowTree(other);

  // Read after the owned windows are gone: an active owned window hands activation to this one,
  // which must then pass it on to its own owner.
  const bool was_active = p.active == hwnd;
  Hide(*window);
  if (was_active) {
    Window* owner = FindWindowOf(window->owner);
    Activate((owner != nullptr && owner->enabled) ? owner->handle : nullptr);
  }
  // The window must stay alive until both messages are sent, since Send drops messages to a dead
  // one. It hears WM_DESTROY before its children are destroyed and WM_NCDESTROY after.
  Send(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : window->children) DestroyWindowTree(child);
  Send(hwnd, win::kWmNcDestroy, 0, 0);
  window->alive = false;
  // Emptying the queues last also removes messages that the procedures posted to this window while
  // it was being destroyed.
  Purge(p.posted, hwnd);
  Purge(p.input, hwnd);
  if (p.focus == hwnd) p.focus = p.active;
}

std::vector<bool> VisibleMask(const Window& window) {
  Platform& p = State();
  std::vector<bool> mask(window.update.size(), window.visible);
  const auto self = std::find(p.z_order.begin(), p.z_order.end(), window.handle);
  // A window outside z_order, such as a hidden one, has nothing stacked over it, so its mask is
  // uniformly its visible flag.
  if (self == p.z_order.end()) return mask;
  for (auto above = self + 1; above != p.z_order.end(); ++above) {
    const Window* top = FindWindowOf(*above);
    if (top == nullptr) continue;
    // The whole outer rectangle of the upper window hides pixels, frame and caption included.
    const RECT area = OverlapInClient(window, top->rect);
    for (LONG y = area.top; y < area.bottom; ++y) {
      for (LONG x = area.left; x < area.right; ++x) mask[window.surface.Index(x, y)] = false;
    }
  }
  return mask;
}

void Invalidate(Window& window, const RECT& area, bool erase) {
  const LONG left = std::max<LONG>(area.left, 0);
  const LONG top = std::max<LONG>(area.top, 0);
  const LONG right = std::min<LONG>(area.right, window.surface.width);
  const LONG bottom = std::min<LONG>(area.bottom, window.surface.height);
  if (right <= left || bottom <= top) return;
  for (LONG y = top; y < bottom; ++y) {
    for (LONG x = left; x < right; ++x) window.update[window.surface.Index(x, y)] = true;
  }
  // An erase request is kept: a later call with erase false does not cancel it.
  window.erase = window.erase || erase;
}

bool NeedsPaint(const Window& window) {
  return window.alive && window.visible &&
         std::find(window.update.begin(), window.update.end(), true) != window.update.end();
}

void Resize(Window& window, int width, int height) {
  // The old pixels and flags are copied because both are rebuilt at the new size. The shared top
  // left part keeps its content and any paint still pending.
  const Pixels old = window.surface;
  const std::vector<bool> old_update = window.update;
  window.rect.right = window.rect.left + width;
  window.rect.bottom = window.rect.top + height;
  window.client = ClientRectFor(window.style, window.has_menu, window.rect);
  Pixels resized;
  resized.width = Width(window.client);
  resized.height = Height(window.client);
  resized.rgb.assign(static_cast<std::size_t>(resized.width) * static_cast<std::size_t>(resized.height), kUnpainted);
  window.update.assign(resized.rgb.size(), false);
  for (int y = 0; y < std::min(old.height, resized.height); ++y) {
    for (int x = 0; x < std::min(old.width, resized.width); ++x) {
      resized.At(x, y) = old.At(x, y);
      window.update[resized.Index(x, y)] = old_update[old.Index(x, y)];
    }
  }
  window.surface = std::move(resized);
  const UINT class_style = window.window_class != nullptr ? window.window_class->style : 0;
  if ((class_style & (win::kCsHRedraw | win::kCsVRedraw)) != 0) {
    Invalidate(window, RECT{0, 0, window.surface.width, window.surface.height}, true);
  } else {
    // Without redraw class styles only the newly uncovered strips are painted.
    Invalidate(window, RECT{old.width, 0, window.surface.width, window.surface.height}, true);
    // Going from 100 by 50 to 120 by 50, the first call marks columns 100 to 119 and this one gets
    // an area of no height, which Invalidate ignores. Shrinking marks nothing.
    Invalidate(window, RECT{0, old.height, window.surface.width, window.surface.height}, true);
  }
  // Sent once surface and flags agree with the new size. Height is in the high word and width in
  // the low one: 640 by 480 gives 0x01E00280.
  Send(window.handle, win::kWmSize, 0,
       static_cast<LPARAM>((static_cast<DWORD>(window.surface.height) << 16) |
                           static_cast<DWORD>(window.surface.width)));
}

LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Zero here would make CreateWindowExA destroy the new window.
    case win::kWmNcCreate: return TRUE;
    case win::kWmCreate:
    case win::kWmSize:
    case WM_DESTROY:
    case win::kWmNcDestroy:
    case win::kWmKeyDown:
    case win::kWmKeyUp:
    case win::kWmChar:
    case win::kWmSysKeyUp:
    case WM_COMMAND:
    case win::kWmNull: return 0;
    // An empty paint, so that a procedure leaving WM_PAINT to this default still validates the
    // window as UpdateWindow demands.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case win::kWmEraseBkgnd: return EraseWithClassBrush(hwnd, reinterpret_cast<HDC>(wParam));
    case win::kWmClose: DestroyWindowTree(hwnd); return 0;
    case win::kWmSysCommand:
      // The low four bits of a system command are not part of its number, so 0xF063 also means
      // close.
      if ((wParam & 0xFFF0) == win::kScClose) {
        Send(hwnd, win::kWmClose, 0, 0);
        return 0;
      }
      Fail("DefWindowProcA: system command " + Hex(wParam) + " is not supported");
    case win::kWmSysKeyDown:
      // Alt+F4 travels as WM_SYSCOMMAND, then WM_CLOSE, then destruction. Each step goes through
      // the root's procedure, so the program can step in at any of them.
      if (wParam == win::kVkF4 && (lParam & win::kKeyAltDown) != 0)
        Send(RootOf(hwnd), win::kWmSysCommand, win::kScClose, 0);
      return 0;
    default: Fail("DefWindowProcA: message " + Hex(message) + " is not one this platform sends");
  }
}

LRESULT DefaultControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == win::kWmSysKeyDown && wParam == win::kVkF4 && (lParam & win::kKeyAltDown) != 0) {
    Send(RootOf(hwnd), win::kWmSysCommand, win::kScClose, 0);
  }
  return 0;
}

}  // namespace skarvel::platform
