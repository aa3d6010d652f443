#include "windows_of.h"

#include <cstring>

#include "deadline.h"

namespace e2e {
namespace {

struct TopSearch {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && IsWindowVisible(window)) search->found.push_back(window);
  return TRUE;
}

struct DescendantSearch {
  const char* cls;
  int ancestor_id;
  HWND found;
};

BOOL CALLBACK MatchDescendant(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<DescendantSearch*>(param);
  if (ClassOf(window) != search->cls) return TRUE;
  HWND parent = GetParent(window);
  HWND grandparent = parent ? GetParent(parent) : nullptr;
  if ((parent && GetDlgCtrlID(parent) == search->ancestor_id) ||
      (grandparent && GetDlgCtrlID(grandparent) == search->ancestor_id)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

GUITHREADINFO ThreadInfoOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

}  // namespace

std::vector<HWND> VisibleTopWindows(DWORD pid) {
  TopSearch search{pid, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindTopWindow(DWORD pid, const char* cls, const char* caption) {
  for (HWND window : VisibleTopWindows(pid)) {
    if (ClassOf(window) != cls) continue;
    if (caption && TextOf(window) != caption) continue;
    return window;
  }
  return nullptr;
}

HWND WaitForTopWindow(DWORD pid, const char* cls, const char* caption) {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindTopWindow(pid, cls, caption)) != nullptr; });
  return found;
}

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  char text[1024] = "";
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                           &copied))
    return "<no answer to WM_GETTEXT>";
  return text;
}

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? TextOf(item) : "<no control " + std::to_string(id) + ">";
}

HWND FindDescendant(HWND root, const char* cls, int ancestor_id) {
  DescendantSearch search{cls, ancestor_id, nullptr};
  EnumChildWindows(root, MatchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FocusOf(HWND window) { return ThreadInfoOf(window).hwndFocus; }
HWND ActiveOf(HWND window) { return ThreadInfoOf(window).hwndActive; }

}  // namespace e2e
