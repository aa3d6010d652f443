#include "controls.h"

#include <algorithm>

#include "fail.h"
#include "win32_values.h"
#include "window_manager.h"

namespace skarvel::platform {
namespace {

void Notify(const Window& control, WORD code) {
  Send(control.parent, WM_COMMAND, MakeWParam(static_cast<WORD>(control.id), code),
       reinterpret_cast<LPARAM>(control.handle));
}

void Click(Window& button) {
  button.pushed = false;
  Notify(button, win::kBnClicked);
}

// Puts `text` where the selection is and the caret after it.
void ReplaceSelection(Window& edit, std::string_view text) {
  const std::size_t start = std::min(edit.selection_start, edit.selection_end);
  const std::size_t end = std::max(edit.selection_start, edit.selection_end);
  edit.text.replace(start, end - start, text);
  edit.selection_start = edit.selection_end = start + text.size();
}

void TypeCharacter(Window& edit, char typed) {
  const bool selection = edit.selection_start != edit.selection_end;
  if (typed == '\b') {
    if (!selection) {
      if (edit.selection_end == 0) return;
      edit.selection_start = edit.selection_end - 1;
    }
    ReplaceSelection(edit, {});
  } else if (static_cast<unsigned char>(typed) < 0x20) {
    return;  // Enter, Tab, Esc and other control characters type nothing
  } else if ((edit.style & win::kEsNumber) != 0 && (typed < '0' || typed > '9')) {
    return;  // refused: a number field takes typed digits only
  } else {
    ReplaceSelection(edit, std::string_view(&typed, 1));
  }
  Notify(edit, win::kEnChange);
}

void Paste(Window& edit) {
  // A single-line field takes the clipboard's text up to its first line end;
  // ES_NUMBER does not look at pasted text.
  std::string_view text = State().clipboard;
  text = text.substr(0, text.find_first_of("\r\n"));
  if (text.empty() && edit.selection_start == edit.selection_end) return;
  ReplaceSelection(edit, text);
  Notify(edit, win::kEnChange);
}

}  // namespace

bool IsPushButton(const Window& window) {
  return window.kind == WindowKind::Button &&
         ((window.style & 0xF) == win::kBsPushButton || (window.style & 0xF) == win::kBsDefPushButton);
}

bool IsDefaultPushButton(const Window& window) {
  return window.kind == WindowKind::Button && (window.style & 0xF) == win::kBsDefPushButton;
}

void SetEditText(Window& edit, std::string_view text) {
  edit.text = text;
  edit.selection_start = edit.selection_end = 0;
  Notify(edit, win::kEnChange);
}

void SelectAll(Window& edit) {
  edit.selection_start = 0;
  edit.selection_end = edit.text.size();
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window& button = WindowOf(hwnd, "button");
  switch (message) {
    case win::kWmLButtonDown:
      SetFocusTo(hwnd);
      button.pushed = true;
      return 0;
    case win::kWmLButtonUp:
      if (button.pushed) Click(button);
      return 0;
    case win::kWmKeyDown:
      if (wParam == win::kVkSpace) button.pushed = true;
      return 0;
    case win::kWmKeyUp:
      if (wParam == win::kVkSpace && button.pushed) Click(button);
      return 0;
    default: return DefaultControlProc(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window& edit = WindowOf(hwnd, "edit field");
  switch (message) {
    case win::kWmChar: TypeCharacter(edit, static_cast<char>(wParam & 0xFF)); return 0;
    case win::kWmPaste: Paste(edit); return 0;
    case win::kWmLButtonDown:
      SetFocusTo(hwnd);
      edit.selection_start = edit.selection_end = edit.text.size();
      return 0;
    default: return DefaultControlProc(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultControlProc(hwnd, message, wParam, lParam);
}

}  // namespace skarvel::platform
