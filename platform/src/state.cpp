/*
 * Owns the single Platform object and turns handles into the objects behind them. A handle is only
 * a key into its maps and is not followed as a pointer here. Lookups that return a reference fail
 * with the caller's name, while FindWindowOf and RootOf answer null.
 */
#include "state.h"

#include "fail.h"

namespace skarvel::platform {

Platform& State() {
  static Platform platform;
  return platform;
}

void ResetState() { State() = Platform{}; }

std::uintptr_t NewHandle() {
  Platform& p = State();
  // The first handle is 0x10004, above the range of 16-bit ordinals.
  p.next_handle += 4;
  return p.next_handle;
}

Window* FindWindowOf(HWND hwnd) {
  Platform& p = State();
  const auto found = p.windows.find(Key(hwnd));
  // A destroyed window stays in the map with alive false, so references to it hold while its
  // handle no longer finds it.
  if (found == p.windows.end() || !found->second->alive) return nullptr;
  return found->second.get();
}

Window& WindowOf(HWND hwnd, const char* caller) {
  Window* window = FindWindowOf(hwnd);
  if (window == nullptr) Fail(std::string(caller) + ": " + Hex(Key(hwnd)) + " is not a window");
  return *window;
}

Object& ObjectOf(const void* handle, ObjectKind kind, const char* caller) {
  Platform& p = State();
  const auto found = p.objects.find(Key(handle));
  if (found == p.objects.end() || found->second.kind != kind) {
    Fail(std::string(caller) + ": " + Hex(Key(handle)) + " is not a handle of the kind this call takes");
  }
  return found->second;
}

Module& ModuleOf(HINSTANCE instance, const char* caller) {
  Platform& p = State();
  const auto found = p.modules.find(Key(instance));
  if (found == p.modules.end()) {
    Fail(std::string(caller) + ": " + Hex(Key(instance)) + " is not a module with resources");
  }
  return *found->second;
}

HWND RootOf(HWND hwnd) {
  Window* window = FindWindowOf(hwnd);
  while (window != nullptr && window->parent != nullptr) window = FindWindowOf(window->parent);
  return window == nullptr ? nullptr : window->handle;
}

}  // namespace skarvel::platform
