// The dialog manager: dialogs built from templates, their modal run with
// the owner disabled, and the keys it handles for them (Tab, Enter, Esc).
#pragma once

#include <string>

#include "state.h"

namespace skarvel::platform {

// A new, hidden top-level dialog window (class "#32770") of `kind`.
Window& NewDialogWindow(WindowKind kind, std::string title, DWORD style, HWND owner, const RECT& rect, DLGPROC proc);
// A control of a dialog, at `area` in the dialog's client coordinates.
Window& AddControl(HWND dialog, WindowKind kind, DWORD style, int id, std::string text, const RECT& area);

// Disables the owner, shows the dialog, runs its modal loop until it is
// ended, enables the owner again, destroys the dialog; answers its result.
INT_PTR RunDialog(HWND dialog);

// The dialog manager's keys for `dialog`: true when it took the message.
bool HandleDialogKey(HWND dialog, const MSG& msg);

// The first control with WS_TABSTOP that is visible and enabled, or null.
HWND FirstTabStop(const Window& dialog);
HWND FindControl(const Window& dialog, int id);

// Gives a control the focus as the dialog manager does (an edit field's
// text gets selected).
void FocusFromDialogManager(HWND control);

}  // namespace skarvel::platform
