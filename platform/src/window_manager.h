// Windows as the stand-in keeps them: creation, showing and hiding, the
// pixels a window shows and the part of it still to be painted, activation,
// keyboard focus, enabling, and sending and posting messages.
#pragma once

#include "state.h"

namespace skarvel::platform {

// Frame sizes of this platform's windows, in pixels.
inline constexpr int kSizingFrame = 4;  // WS_THICKFRAME
inline constexpr int kDialogFrame = 3;  // DS_MODALFRAME or a caption without sizing frame
inline constexpr int kCaption = 19;
inline constexpr int kMenuBar = 20;

// The screen, in pixels.
inline constexpr RECT kScreen{0, 0, 1024, 768};

// A window of this size centred over the top-level window `root`, or over
// the screen when there is none.
RECT CentredOver(HWND root, int width, int height);

RECT ClientRectFor(DWORD style, bool menu, const RECT& outer);
RECT OuterRectFor(DWORD style, bool menu, const RECT& client);

// Adds a window to the window list (top-level windows start hidden).
Window& AddWindow(Window window);
void AddChild(Window& parent, Window child);

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Keyboard input goes to whichever window has the focus when it is taken
// from the queue; mouse input goes to `hwnd`.
void PostKeyboardInput(UINT message, WPARAM wParam, LPARAM lParam);
void PostMouseInput(HWND hwnd, UINT message);

void ShowTopLevel(Window& window);
void DestroyWindowTree(HWND hwnd);
void Activate(HWND hwnd);
void SetFocusTo(HWND hwnd);
bool IsEnabledForInput(const Window& window);  // it and its dialog are enabled

// The client-area pixels of `window` that no window above it covers.
std::vector<bool> VisibleMask(const Window& window);
// Marks client pixels (client coordinates) as needing a paint.
void Invalidate(Window& window, const RECT& area, bool erase);
bool NeedsPaint(const Window& window);
void Resize(Window& window, int width, int height);

// Default handling of the messages this platform sends to a window of a
// registered class; any other message fails loudly.
LRESULT DefaultWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Default handling of a control: Alt+F4 closes its dialog.
LRESULT DefaultControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

WPARAM MakeWParam(WORD low, WORD high);

}  // namespace skarvel::platform
