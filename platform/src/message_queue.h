// The thread's message queue and the modal loops that run on it.
#pragma once

#include "state.h"

namespace skarvel::platform {

// The next message: posted messages first, then the quit message, then
// keyboard and mouse input, then a paint. With nothing left the thread
// waits: the input source is asked for the user's next action. Answers
// false for the quit message.
bool NextMessage(MSG& msg);

// Runs the modal loop of a dialog, message box or file dialog until it is
// ended; the dialog manager sees keys for it before they are dispatched.
void RunModal(HWND dialog);

// A loop ended by its user: wakes the waiting loop so that it looks.
void Wake();

}  // namespace skarvel::platform
