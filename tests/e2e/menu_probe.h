#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// One item of a window's menu, as GetMenuItemInfoA gives it.
struct MenuItem {
  int depth = 0;  // 0: on the menu bar; 1: in a pop-up of the bar
  unsigned id = 0;
  unsigned type = 0;   // MFT_* bits
  unsigned state = 0;  // MFS_* bits
  bool popup = false;
  std::string text;
};

// The menu of `main`, a window of process `pid`, read from inside that
// process by the hook DLL; nothing if the hook could not run.
std::optional<std::vector<MenuItem>> ReadMenuOf(DWORD pid, HWND main);

// Puts the hook DLL's procedure `hook_name` into the thread of `window`,
// posts it the registered message `request` and answers the text the hook
// then writes into the shared block `block_name` before it signals the event
// `done_name`; nothing if the hook could not run.
std::optional<std::string> ProbeInside(HWND window, const char* hook_name, const char* request,
                                       const std::string& block_name, const std::string& done_name);

}  // namespace e2e
