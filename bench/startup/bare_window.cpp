// The yardstick for Skarvel's start-up: a window of the same class, size,
// style and menu, from the same resources, that draws nothing of its own and
// imports only what any window needs (no comdlg32, no title picture). It
// starts through the program's own frame (ui/main_frame.h), less the
// program's own work, so that the comparison measures only that work.
#include <windows.h>

#include "main_frame.h"

namespace {

LRESULT CALLBACK BareWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int showCommand) {
  if (!RegisterMainFrameClass(instance, BareWndProc)) return 0;
  HWND window = CreateMainFrame(instance);
  if (window == nullptr) return 0;
  return ShowAndDispatch(window, showCommand);
}
