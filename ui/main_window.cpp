// Entry point, the main window with its title picture, and menu dispatch.
#include <windows.h>

#include "main_frame.h"
#include "resource.h"
#include "ui.h"

RocketData g_CurrentRocket;
HINSTANCE g_hInstance = nullptr;
HBITMAP g_hRocketPicture = nullptr;

namespace {

// The title picture is always drawn at its full size; the window clips it.
constexpr int kPictureWidth = 259;
constexpr int kPictureHeight = 355;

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
  if (!RegisterMainFrameClass(instance, MainWndProc)) return 0;

  HWND window = CreateMainFrame(instance);
  // Without a window nothing could ever post the quit message.
  if (window == nullptr) return 0;

  // Both are stored before the first paint and the first command need them.
  g_hRocketPicture = LoadBitmapA(instance, "Rocket");
  g_hInstance = instance;

  return ShowAndDispatch(window, showCommand);
}
