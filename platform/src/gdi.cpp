// Stock objects, pictures and the paint cycle: a window's paint context
// draws into the pixels the window shows, clipped to what needs a paint.
#include <windows.h>

#include <algorithm>

#include "dib.h"
#include "fail.h"
#include "gdi_internal.h"
#include "state.h"
#include "win32_values.h"
#include "window_manager.h"

using namespace skarvel::platform;

namespace {

// Every GDI object lives in one table in the shared state, and its handle is the table key cast to
// the wanted handle type.
template <typename Handle>
Handle AddObject(Object object) {
  const std::uintptr_t handle = NewHandle();
  State().objects[handle] = std::move(object);
  return reinterpret_cast<Handle>(handle);
}

// Stock icons and cursors: one object per identifier, made when first asked for.
template <typename Handle>
Handle StockObject(ObjectKind kind, WORD id) {
  // The search makes repeated loads answer the same handle.
  for (auto& [key, object] : State().objects) {
    if (object.kind == kind && object.stock_id == id) return reinterpret_cast<Handle>(key);
  }
  Object object;
  object.kind = kind;
  object.stock_id = id;
  return AddObject<Handle>(object);
}

// A stock identifier is a number below 0x10000 passed in place of a name pointer. Anything larger
// is a real string, which is refused without being read.
WORD StockId(HINSTANCE instance, LPCSTR name, const char* caller) {
  if (instance != nullptr) Fail(std::string(caller) + ": loading from a module's resources is not supported");
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  if (id >= 0x10000) Fail(std::string(caller) + ": only stock identifiers are supported");
  return static_cast<WORD>(id);
}

HBITMAP NewBitmap(Pixels pixels, int bits, std::string name) {
  Object object;
  object.kind = ObjectKind::Bitmap;
  object.bitmap.pixels = std::move(pixels);
  object.bitmap.bits_per_pixel = bits;
  object.bitmap.name = std::move(name);
  return AddObject<HBITMAP>(std::move(object));
}

constexpr WORD kDefaultBitmapId = 1;

// All memory contexts share this one bitmap as their initial selection, so it is made once and
// found again by its stock id.
HBITMAP DefaultBitmap() {
  for (auto& [key, object] : State().objects) {
    if (object.kind == ObjectKind::Bitmap && object.stock_id == kDefaultBitmapId) return reinterpret_cast<HBITMAP>(key);
  }
  Object object;
  object.kind = ObjectKind::Bitmap;
  object.stock_id = kDefaultBitmapId;
  object.bitmap.pixels = Pixels{1, 1, {0}};
  object.bitmap.bits_per_pixel = 1;
  object.bitmap.name = "default";
  return AddObject<HBITMAP>(std::move(object));
}

// The default bitmap may be selected into several contexts at once, so SelectObject uses this to
// leave it out of its one-context bookkeeping.
bool IsStock(HBITMAP bitmap) {
  return ObjectOf(bitmap, ObjectKind::Bitmap, "SelectObject").stock_id == kDefaultBitmapId;
}

// Paint and memory contexts share one object kind; this sorts out the paint contexts, the ones
// tied to a window.
DeviceContext& PaintContextOf(HDC dc, const char* caller) {
  DeviceContext& context = ObjectOf(dc, ObjectKind::Dc, caller).dc;
  if (context.memory) Fail(std::string(caller) + ": a memory context where a window's paint context is needed");
  return context;
}

}  // namespace

namespace skarvel::platform {

// Fills only pixels in the clip, which runs parallel to the surface's pixels. Answers 0 if the
// class has no brush, which BeginPaint passes on as fErase.
LRESULT EraseWithClassBrush(HWND hwnd, HDC dc) {
  Window& window = WindowOf(hwnd, "WM_ERASEBKGND");
  const DeviceContext& context = PaintContextOf(dc, "WM_ERASEBKGND");
  if (window.window_class == nullptr || window.window_class->background == nullptr) return 0;
  const std::uint32_t colour = ObjectOf(window.window_class->background, ObjectKind::Brush, "WM_ERASEBKGND").colour;
  for (std::size_t i = 0; i < context.clip.size(); ++i) {
    if (context.clip[i]) window.surface.rgb[i] = colour;
  }
  return 1;
}

// A missing resource gives null for the caller to judge, while a bitmap in an unsupported format
// stops the program in DecodeDib.
HBITMAP LoadBitmapResource(HINSTANCE instance, const ResName& name) {
  const Module& module = ModuleOf(instance, "LoadBitmapA");
  const Resource* resource = FindResourceIn(module.resources, win::kRtBitmap, name);
  if (resource == nullptr) return nullptr;
  const std::string what = name.Describe();
  Picture decoded = DecodeDib(resource->data, what.c_str());
  return NewBitmap(std::move(decoded.pixels), decoded.bits_per_pixel, what);
}

}  // namespace skarvel::platform

extern "C" {

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
  const WORD id = StockId(instance, name, "LoadIconA");
  if (id != LOWORD(IDI_APPLICATION) && id != LOWORD(IDI_WINLOGO))
    Fail("LoadIconA: stock icon " + std::to_string(id) + " is not supported");
  return StockObject<HICON>(ObjectKind::Icon, id);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  const WORD id = StockId(instance, name, "LoadCursorA");
  if (id != LOWORD(IDC_ARROW)) Fail("LoadCursorA: stock cursor " + std::to_string(id) + " is not supported");
  return StockObject<HCURSOR>(ObjectKind::Cursor, id);
}

// Answers the same brush on each call. It is found by its stock id, so brushes of the same colour
// made elsewhere are not mistaken for it.
HGDIOBJ WINAPI GetStockObject(int object) {
  if (object != WHITE_BRUSH) Fail("GetStockObject: stock object " + std::to_string(object) + " is not supported");
  for (auto& [key, existing] : State().objects) {
    if (existing.kind == ObjectKind::Brush && existing.stock_id == kWhiteBrushStockId) {
      return reinterpret_cast<HGDIOBJ>(key);
    }
  }
  Object brush;
  brush.kind = ObjectKind::Brush;
  brush.colour = kWhite;
  brush.stock_id = kWhiteBrushStockId;
  return AddObject<HGDIOBJ>(brush);
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  if (instance == nullptr) Fail("LoadBitmapA: the system's own bitmaps are not supported");
  return LoadBitmapResource(instance, NameFromArgument(name));
}

// Builds a context whose clip holds the pixels that are both visible and due for a paint, marks
// the window as painted, then has the background erased. EndPaint must follow before the next
// BeginPaint for the same window.
HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window& window = WindowOf(hwnd, "BeginPaint");
  if (window.kind != WindowKind::Plain) Fail("BeginPaint: only windows of a registered class are painted here");
  for (const auto& [key, object] : State().objects) {
    if (object.kind == ObjectKind::Dc && !object.dc.memory && object.dc.window == hwnd)
      Fail("BeginPaint: called again before EndPaint");
  }
  Object object;
  object.kind = ObjectKind::Dc;
  object.dc.window = hwnd;
  object.dc.clip = VisibleMask(window);
  // Starts inside out, so the first pixel due sets all four sides: a lone pixel at 3, 2 gives 3,
  // 2, 4, 3. If none is due the right side stays at 0, and the rectangle is made empty below.
  RECT bounds{window.surface.width, window.surface.height, 0, 0};
  for (int y = 0; y < window.surface.height; ++y) {
    for (int x = 0; x < window.surface.width; ++x) {
      const std::size_t i = window.surface.Index(x, y);
      // The bounds count every pixel due, even one that is covered, whereas the clip leaves
      // covered ones out.
      if (window.update[i]) {
        bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
      }
      object.dc.clip[i] = object.dc.clip[i] && window.update[i];
    }
  }
  if (bounds.right <= bounds.left) bounds = RECT{};
  // The paint validates the whole area that needed it.
  std::fill(window.update.begin(), window.update.end(), false);
  const bool erase = window.erase;
  window.erase = false;
  // The context must be in the table before WM_ERASEBKGND goes out, because the handler looks it
  // up by this handle.
  const HDC dc = AddObject<HDC>(std::move(object));

  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = bounds;
  ps->fErase = FALSE;
  // fErase is TRUE only if an erase was due and the window did not do it, which leaves the
  // background to the program.
  if (erase) ps->fErase = Send(hwnd, win::kWmEraseBkgnd, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
  return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  DeviceContext& context = PaintContextOf(ps->hdc, "EndPaint");
  if (context.window != hwnd) Fail("EndPaint: the paint context belongs to another window");
  // Removing the context ends the paint cycle: the handle is invalid from here on, and BeginPaint
  // accepts the window again.
  State().objects.erase(Key(ps->hdc));
  return TRUE;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
  // The given context is only checked to be one; nothing is taken over from it.
  if (dc != nullptr) ObjectOf(dc, ObjectKind::Dc, "CreateCompatibleDC");
  Object object;
  object.kind = ObjectKind::Dc;
  object.dc.memory = true;
  // A new memory context holds the stock 1 x 1 monochrome bitmap (black).
  object.dc.selected = DefaultBitmap();
  return AddObject<HDC>(std::move(object));
}

// Swaps the bitmap of a memory context and answers the previous one, which the caller needs to
// restore before DeleteDC. A null object or a bitmap held by another context gives null and
// changes nothing.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext& context = ObjectOf(dc, ObjectKind::Dc, "SelectObject").dc;
  if (object == nullptr) return nullptr;
  if (!context.memory) Fail("SelectObject: selecting into a paint context is not supported");
  const auto selected = static_cast<HBITMAP>(object);
  Bitmap& bitmap = ObjectOf(selected, ObjectKind::Bitmap, "SelectObject").bitmap;
  // A bitmap can be selected into one memory context at a time.
  if (!IsStock(selected) && bitmap.selected_into != nullptr && bitmap.selected_into != dc) return nullptr;
  const HBITMAP previous = context.selected;
  // The old bitmap is released before the new one is claimed. Selecting the bitmap already held
  // would otherwise leave it marked as free.
  if (!IsStock(previous)) ObjectOf(previous, ObjectKind::Bitmap, "SelectObject").bitmap.selected_into = nullptr;
  context.selected = selected;
  if (!IsStock(selected)) bitmap.selected_into = dc;
  return previous;
}

// Copies from a memory context into the window's surface, pixel by pixel without scaling. Pixels
// outside the surface, the picture or the paint's clip are skipped, so a rectangle reaching over
// an edge is copied in part.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (rop != SRCCOPY) Fail("BitBlt: raster operation " + Hex(rop) + " is not supported");
  if (width < 0 || height < 0) Fail("BitBlt: negative extents are not supported");
  DeviceContext& target = PaintContextOf(dest, "BitBlt");
  const DeviceContext& source = ObjectOf(src, ObjectKind::Dc, "BitBlt").dc;
  if (!source.memory) Fail("BitBlt: copying from a window is not supported");
  Window& window = WindowOf(target.window, "BitBlt");
  const Pixels& picture = ObjectOf(source.selected, ObjectKind::Bitmap, "BitBlt").bitmap.pixels;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const int dx = x + i, dy = y + j, sx = srcX + i, sy = srcY + j;
      if (dx < 0 || dy < 0 || dx >= window.surface.width || dy >= window.surface.height) continue;
      if (sx < 0 || sy < 0 || sx >= picture.width || sy >= picture.height) continue;
      const std::size_t index = window.surface.Index(dx, dy);
      if (target.clip[index]) window.surface.rgb[index] = picture.At(sx, sy);
    }
  }
  return TRUE;
}

BOOL WINAPI DeleteDC(HDC dc) {
  DeviceContext& context = ObjectOf(dc, ObjectKind::Dc, "DeleteDC").dc;
  if (!context.memory) Fail("DeleteDC: a paint context is released by EndPaint");
  // Windows asks that an object selected into a context be replaced by the
  // original one once the drawing is done; here that is checked.
  const Object& held = ObjectOf(context.selected, ObjectKind::Bitmap, "DeleteDC");
  // With the default bitmap back in place, no other bitmap still names this context in
  // selected_into, so each can be selected elsewhere after the context is gone.
  if (held.stock_id != kDefaultBitmapId) {
    Fail("DeleteDC: the memory context still holds bitmap " + held.bitmap.name +
         "; select its original bitmap back first");
  }
  State().objects.erase(Key(dc));
  return TRUE;
}

}  // extern "C"
