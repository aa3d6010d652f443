// The main window's frame: its class, caption, place and size, and the
// message loop. The program and the start-up benchmark's bare window (which
// links nothing else of the program) both start through these, so that the
// benchmark measures only what the program does beyond them.
#pragma once

#include <windows.h>

#include "program_texts.h"
#include "resource.h"

inline bool RegisterMainFrameClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = 0;
  wc.lpfnWndProc = procedure;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MENU1);
  wc.lpszClassName = kMainClassName;
  wc.hIconSm = LoadIconA(nullptr, IDI_WINLOGO);
  return RegisterClassExA(&wc) != 0;
}

inline HWND CreateMainFrame(HINSTANCE instance) {
  return CreateWindowExA(0, kMainClassName, kMainCaption, WS_OVERLAPPEDWINDOW, 100, 100, 259, 390, nullptr, nullptr,
                         instance, nullptr);
}

// Shows the window and dispatches messages until WM_QUIT: its code is the
// program's exit code.
inline int ShowAndDispatch(HWND window, int showCommand) {
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
