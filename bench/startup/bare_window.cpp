// The yardstick for Skarvel's start-up: a window of the same class, size,
// style and menu, from the same resources, that draws nothing of its own and
// imports only what any window needs (no comdlg32, no title picture). Its
// WinMain copies ui/main_window.cpp's on purpose, less the program's own
// work: keep the two in step, so that the comparison measures only that work.
#include <windows.h>

#include "program_texts.h"
#include "resource.h"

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
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = BareWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MENU1);
  wc.lpszClassName = kMainClassName;
  wc.hIconSm = LoadIconA(nullptr, IDI_WINLOGO);
  if (RegisterClassExA(&wc) == 0) return 0;

  HWND window = CreateWindowExA(0, kMainClassName, kMainCaption, WS_OVERLAPPEDWINDOW, 100, 100, 259, 390, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) return 0;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
