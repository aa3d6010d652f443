#pragma once

#include <string>

#include "state.h"

namespace skarvel::platform {

// The user chose `path` (a full path) in an open or save dialog: the dialog
// ends with it, or fails when it does not fit the caller's buffer. Answers
// why the dialog refuses the choice instead, or "" when it took it.
std::string SubmitFileName(Window& dialog, const std::string& path);

// The user pressed Cancel.
void CancelFileDialog(Window& dialog);

}  // namespace skarvel::platform
