// The Windows user interface: main window, menu commands, rocket data dialog.
#pragma once

#include <windows.h>

#include "rocket_data.h"

// The current data: the one record every command reads and writes, all zero
// before the first window exists.
extern RocketData g_CurrentRocket;

// Set by WinMain before the window is first shown.
extern HINSTANCE g_hInstance;
extern HBITMAP g_hRocketPicture;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Menu commands; `owner` owns every box and dialog they open.
void NewData(HWND owner);
void OpenDataFile(HWND owner);
void SaveDataFile(HWND owner);
void ExitProgram(HWND owner);
void EnterData(HWND owner);
void CalcCP(HWND owner);
void ShowInformation(HWND owner);
void ShowHelp(HWND owner);

// The rocket data dialog (template "MYDB").
INT_PTR CALLBACK InputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
