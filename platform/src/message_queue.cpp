/*
 * Supplies the messages for the program's own loop and for nested modal loops, both through
 * NextMessage and the one shared platform state. Waiting is a plain call to the input source on
 * the same stack; what it queues is picked up on the next pass. Keys pass through
 * TranslateMessage, which posts the character they type, and DispatchMessageA then calls the
 * window's procedure.
 */
#include "message_queue.h"

#include "dialog_manager.h"
#include "fail.h"
#include "win32_values.h"
#include "window_manager.h"

namespace skarvel::platform {
namespace {

// Paste counts as keyboard input because it too is queued without a window and must go to the
// focus.
bool IsKeyboard(UINT message) {
  return message == win::kWmKeyDown || message == win::kWmKeyUp || message == win::kWmSysKeyDown ||
         message == win::kWmSysKeyUp || message == win::kWmPaste;
}

bool AnythingPending() {
  Platform& p = State();
  if (!p.posted.empty() || !p.input.empty() || p.quit) return true;
  for (const auto& [key, window] : p.windows) {
    if (NeedsPaint(*window)) return true;
  }
  return false;
}

// Keyboard input gets its window here, not when it was queued, so a Tab that moves the focus
// redirects the keys waiting behind it. Key state is updated even for a key that no window
// receives. Input without a usable target is dropped and the next entry tried.
bool TakeInput(MSG& msg) {
  Platform& p = State();
  while (!p.input.empty()) {
    msg = p.input.front();
    p.input.pop_front();
    if (IsKeyboard(msg.message)) {
      msg.hwnd = p.focus != nullptr ? p.focus : p.active;
      if (msg.message == win::kWmKeyDown || msg.message == win::kWmSysKeyDown) p.keys_down[msg.wParam & 0xFF] = true;
      if (msg.message == win::kWmKeyUp || msg.message == win::kWmSysKeyUp) p.keys_down[msg.wParam & 0xFF] = false;
      if (msg.hwnd != nullptr) return true;
    } else {
      // Disabled windows get no mouse input.
      const Window* target = FindWindowOf(msg.hwnd);
      if (target != nullptr && IsEnabledForInput(*target)) return true;
    }
  }
  return false;
}

}  // namespace

bool NextMessage(MSG& msg) {
  Platform& p = State();
  for (;;) {
    if (!p.posted.empty()) {
      msg = p.posted.front();
      p.posted.pop_front();
      return true;
    }
    if (p.quit) {
      // Clearing the flag delivers the quit message once; posted messages have been drained before
      // it.
      p.quit = false;
      msg = MSG{nullptr, win::kWmQuit, static_cast<WPARAM>(p.quit_code), 0, 0, POINT{}};
      return false;
    }
    if (TakeInput(msg)) return true;
    for (const auto& [key, window] : p.windows) {
      if (NeedsPaint(*window)) {
        // Paint messages are made up on demand and never queued, so one comes back until the
        // window no longer needs painting.
        msg = MSG{window->handle, WM_PAINT, 0, 0, 0, POINT{}};
        return true;
      }
    }
    if (!p.input_source) Fail("the program waits for input, and nothing provides any");
    p.input_source();
    if (!AnythingPending()) Fail("the input source returned without giving the program any input");
  }
}

// The message has no window, so DispatchMessageA ignores it; its use is to make NextMessage
// return.
void Wake() { Post(nullptr, win::kWmNull, 0, 0); }

void RunModal(HWND dialog) {
  Platform& p = State();
  Window& window = WindowOf(dialog, "modal loop");
  p.modal.push_back(dialog);
  // The flag is looked at only between messages, hence Wake. The window must outlive the loop,
  // since `window` is read after each dispatch.
  while (!window.ended) {
    MSG msg;
    if (!NextMessage(msg)) Fail("the quit message reached a modal loop, which this platform does not support");
    if (!HandleDialogKey(dialog, msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  p.modal.pop_back();
}

}  // namespace skarvel::platform

using namespace skarvel::platform;

extern "C" {

BOOL WINAPI GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd != nullptr || filterMin != 0 || filterMax != 0) Fail("GetMessageA: message filters are not supported");
  return NextMessage(*msg) ? TRUE : FALSE;
}

// For lParam 0x00610001 the character is 0x61, so WM_CHAR with 'a' is posted. Posted messages go
// first, so it arrives before the key-up still waiting in the input queue.
BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (msg->message != win::kWmKeyDown && msg->message != win::kWmSysKeyDown) {
    return msg->message == win::kWmKeyUp || msg->message == win::kWmSysKeyUp;
  }
  // In this platform the scan-code field of a key message holds the
  // character the key types, if any.
  const auto typed = static_cast<char>((msg->lParam >> 16) & 0xFF);
  if (typed != 0 && msg->message == win::kWmKeyDown) {
    Post(msg->hwnd, win::kWmChar, static_cast<WPARAM>(static_cast<unsigned char>(typed)), msg->lParam);
  }
  return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (msg->hwnd == nullptr) return 0;
  Window* window = FindWindowOf(msg->hwnd);
  if (window == nullptr) return 0;
  const LRESULT result = window->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT && NeedsPaint(*window)) {
    Fail("WM_PAINT returned without BeginPaint and EndPaint: the window would be painted forever");
  }
  return result;
}

// Sets a flag rather than posting, so messages posted even after this call are still delivered
// before the quit.
void WINAPI PostQuitMessage(int exitCode) {
  Platform& p = State();
  p.quit = true;
  p.quit_code = exitCode;
}

}  // extern "C"
