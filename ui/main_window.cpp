// Entry point, the main window with its title picture, and menu dispatch.
#include <windows.h>

#include "program_texts.h"
#include "resource.h"
#include "ui.h"

RocketData g_CurrentRocket;
HINSTANCE g_hInstance = nullptr;
HBITMAP g_hRocketPicture = nullptr;

namespace {

// The title picture is always drawn at its full size; the window clips it.
constexpr int kPictureWidth = 259;
constexpr int kPictureHeight = 355;

bool RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = 0;
  wc.lpfnWndProc = MainWndProc;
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

LRESULT OnDestroy() {
  PostQuitMessage(0);
  return 0;
}

LRESULT OnPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HDC picture = CreateCompatibleDC(dc);
  // A memory context is deleted holding the bitmap it was made with.
  HGDIOBJ original = SelectObject(picture, g_hRocketPicture);
  BitBlt(dc, 0, 0, kPictureWidth, kPictureHeight, picture, 0, 0, SRCCOPY);
  SelectObject(picture, original);
  EndPaint(window, &ps);
  DeleteDC(picture);
  return 0;
}

// Only the command number counts; the notification code and lParam do not.
LRESULT OnCommand(HWND window, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case ID_FILE_NEW: NewData(window); break;
    case ID_FILE_OPEN: OpenDataFile(window); break;
    case ID_FILE_SAVE: SaveDataFile(window); break;
    case ID_FILE_EXIT: ExitProgram(window); break;
    case ID_CALCULATE_ENTERDATA: EnterData(window); break;
    case ID_CALCULATE_CALCCP: CalcCP(window); break;
    case ID_ABOUT_INFORMATION: ShowInformation(window); break;
    case ID_ABOUT_HELP: ShowHelp(window); break;
    default: break;
  }
  return 0;
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: return OnDestroy();
    case WM_PAINT: return OnPaint(window);
    case WM_COMMAND: return OnCommand(window, wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int showCommand) {
  if (!RegisterMainClass(instance)) return 0;

  HWND window = CreateWindowExA(0, kMainClassName, kMainCaption, WS_OVERLAPPEDWINDOW, 100, 100, 259, 390, nullptr,
                                nullptr, instance, nullptr);
  // Without a window nothing could ever post the quit message.
  if (window == nullptr) return 0;

  // Both are stored before the first paint and the first command need them.
  g_hRocketPicture = LoadBitmapA(instance, "Rocket");
  g_hInstance = instance;

  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
