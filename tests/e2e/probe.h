#pragma once

#include <screen_values.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The menu bar of `main`, a window of process `pid`, as GetMenuItemInfoA
// gives it, read from inside that process by the hook DLL; nothing if the
// hook could not run.
std::optional<std::vector<skarvel::screen::MenuEntry>> ReadMenuOf(DWORD pid, HWND main);

// Puts the hook DLL's procedure `hook_name` into the thread of `window`,
// posts it the registered message `request` and answers the text the hook
// then writes into the shared block `block_name` before it signals the event
// `done_name`; nothing if the hook could not run.
std::optional<std::string> ProbeInside(HWND window, const char* hook_name, const char* request,
                                       const std::string& block_name, const std::string& done_name);

}  // namespace e2e
