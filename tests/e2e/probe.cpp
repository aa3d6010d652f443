/*
 * Fetches text from inside another process through a message hook and builds a menu tree from it.
 * ProbeInside sets up the block and the event, hooks the window's thread, posts the request and
 * copies the answer; ReadMenuOf passes that text to ParseMenuText, which nests the items by their
 * depth.
 */
#include "probe.h"

#include <cstdlib>
#include <sstream>

#include "app_session.h"
#include "probe_names.h"

#ifndef SKARVEL_E2E_HOOK_PATH
#define SKARVEL_E2E_HOOK_PATH "skarvel_e2e_probe_hook.dll"
#endif

namespace e2e {
namespace {

struct Handle {
  // Null when creation failed, so there is nothing to close then.
  HANDLE value;
  ~Handle() {
    if (value) CloseHandle(value);
  }
};

using skarvel::screen::MenuEntry;

// The hook's lines, one an item, depth first: depth|id|type|state|popup|text.
std::vector<MenuEntry> ParseMenuText(const std::string& text) {
  std::vector<MenuEntry> bar;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    MenuEntry item;
    std::istringstream fields(line);
    std::string depth, id, type, state, popup;
    std::getline(fields, depth, '|');
    std::getline(fields, id, '|');
    std::getline(fields, type, '|');
    std::getline(fields, state, '|');
    std::getline(fields, popup, '|');
    std::getline(fields, item.text);
    item.id = static_cast<int>(std::strtoul(id.c_str(), nullptr, 10));
    item.type = static_cast<unsigned>(std::strtoul(type.c_str(), nullptr, 16));
    item.state = static_cast<unsigned>(std::strtoul(state.c_str(), nullptr, 16));
    item.popup = popup == "1";
    // An item goes into the last pop-up of the level above its own.
    std::vector<MenuEntry>* level = &bar;
    // A depth of 1 steps once, into the items of the last bar entry; a depth of 0 stays on the
    // bar. The walk stops at an empty level, so back() is not called on one.
    for (int d = std::atoi(depth.c_str()); d > 0 && !level->empty(); --d) level = &level->back().items;
    level->push_back(std::move(item));
  }
  return bar;
}

}  // namespace

std::optional<std::string> ProbeInside(HWND window, const char* hook_name, const char* request,
                                       const std::string& block_name, const std::string& done_name) {
  // Block and event must exist before the request is posted, because the hook only opens them by
  // name. The block starts out filled with zeros.
  Handle block{
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kProbeBlockSize, block_name.c_str())};
  Handle done{CreateEventA(nullptr, TRUE, FALSE, done_name.c_str())};
  if (!block.value || !done.value) return std::nullopt;

  const char* chosen = std::getenv("SKARVEL_E2E_HOOK");
  const std::string dll_path = WindowsPath(chosen && *chosen ? chosen : SKARVEL_E2E_HOOK_PATH);
  HMODULE dll = LoadLibraryA(dll_path.c_str());
  if (!dll) return std::nullopt;
  auto hook_proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll, hook_name)));
  HHOOK hook =
      hook_proc ? SetWindowsHookExA(WH_GETMESSAGE, hook_proc, dll, GetWindowThreadProcessId(window, nullptr)) : nullptr;
  std::optional<std::string> text;
  if (hook) {
    // A WH_GETMESSAGE hook runs when the thread takes a message from its queue, so the request is
    // posted and not sent.
    PostMessageA(window, RegisterWindowMessageA(request), 0, 0);
    if (WaitForSingleObject(done.value, 10000) == WAIT_OBJECT_0) {
      if (auto* view = static_cast<const char*>(MapViewOfFile(block.value, FILE_MAP_READ, 0, 0, kProbeBlockSize))) {
        text = std::string(view);
        UnmapViewOfFile(view);
      }
    }
    UnhookWindowsHookEx(hook);
  }
  FreeLibrary(dll);
  return text;
}

std::optional<std::vector<MenuEntry>> ReadMenuOf(DWORD pid, HWND main) {
  const std::optional<std::string> text =
      ProbeInside(main, "MenuProbeHook", kMenuRequestMessage, MenuBlockName(pid), MenuDoneName(pid));
  if (!text) return std::nullopt;
  return ParseMenuText(*text);
}

}  // namespace e2e
