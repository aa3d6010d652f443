/*
 * Reads the menu of another process's window by running a hook procedure inside that process.
 * ReadMenuOf names a shared block and an event after the process id; ProbeInside creates both,
 * hooks the window's thread, posts the request and waits for the event. The text left in the block
 * goes through ParseMenuText, one item a line. A failed probe gives nothing, while an empty text
 * gives an empty list.
 */
#include "menu_probe.h"

#include <cstdlib>
#include <sstream>

#include "app_session.h"
#include "menu_probe_names.h"

#ifndef SKARVEL_E2E_HOOK_PATH
#define SKARVEL_E2E_HOOK_PATH "skarvel_e2e_menu_hook.dll"
#endif

namespace e2e {
namespace {

struct Handle {
  HANDLE value;
  ~Handle() {
    if (value) CloseHandle(value);
  }
};

std::vector<MenuItem> ParseMenuText(const std::string& text) {
  std::vector<MenuItem> items;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    MenuItem item;
    std::istringstream fields(line);
    std::string depth, id, type, state, popup;
    std::getline(fields, depth, '|');
    std::getline(fields, id, '|');
    std::getline(fields, type, '|');
    std::getline(fields, state, '|');
    std::getline(fields, popup, '|');
    std::getline(fields, item.text);
    item.depth = std::atoi(depth.c_str());
    item.id = static_cast<unsigned>(std::strtoul(id.c_str(), nullptr, 10));
    item.type = static_cast<unsigned>(std::strtoul(type.c_str(), nullptr, 16));
    item.state = static_cast<unsigned>(std::strtoul(state.c_str(), nullptr, 16));
    item.popup = popup == "1";
    items.push_back(item);
  }
  return items;
}

}  // namespace

std::optional<std::string> ProbeInside(HWND window, const char* hook_name, const char* request,
                                       const std::string& block_name, const std::string& done_name) {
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
    PostMessageA(window, RegisterWindowMessageA(request), 0, 0);
    if (WaitForSingleObject(done.value, 10000) == WAIT_OBJECT_0) {
      if (auto* view = static_cast<const char*>(MapViewOfFile(block.value, FILE_MAP_READ, 0, 0, kProbeBlockSize))) {
        // Copied while the view is still mapped, up to the first zero byte.
        text = std::string(view);
        UnmapViewOfFile(view);
      }
    }
    // Unhooked before FreeLibrary, since the hook's procedure lives in that library.
    UnhookWindowsHookEx(hook);
  }
  FreeLibrary(dll);
  return text;
}

std::optional<std::vector<MenuItem>> ReadMenuOf(DWORD pid, HWND main) {
  const std::optional<std::string> text =
      ProbeInside(main, "MenuProbeHook", kMenuRequestMessage, MenuBlockName(pid), MenuDoneName(pid));
  if (!text) return std::nullopt;
  return ParseMenuText(*text);
}

}  // namespace e2e
