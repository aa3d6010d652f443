// Win32 values the stand-in uses internally but the program never names, so
// they stay out of the public headers; what the program names is taken from
// those (include/windows.h, include/commdlg.h).
#pragma once

#include <windows.h>

namespace skarvel::platform::win {

// Messages.
inline constexpr UINT kWmNull = 0x0000;
inline constexpr UINT kWmCreate = 0x0001;
inline constexpr UINT kWmSize = 0x0005;
inline constexpr UINT kWmClose = 0x0010;
inline constexpr UINT kWmQuit = 0x0012;
inline constexpr UINT kWmEraseBkgnd = 0x0014;
inline constexpr UINT kWmSetFont = 0x0030;
inline constexpr UINT kWmNcCreate = 0x0081;
inline constexpr UINT kWmNcDestroy = 0x0082;
inline constexpr UINT kWmKeyDown = 0x0100;
inline constexpr UINT kWmKeyUp = 0x0101;
inline constexpr UINT kWmChar = 0x0102;
inline constexpr UINT kWmSysKeyDown = 0x0104;
inline constexpr UINT kWmSysKeyUp = 0x0105;
inline constexpr UINT kWmSysCommand = 0x0112;
inline constexpr UINT kWmLButtonDown = 0x0201;
inline constexpr UINT kWmLButtonUp = 0x0202;
inline constexpr UINT kWmPaste = 0x0302;

inline constexpr WPARAM kScClose = 0xF060;

// Virtual keys.
inline constexpr WPARAM kVkBack = 0x08;
inline constexpr WPARAM kVkTab = 0x09;
inline constexpr WPARAM kVkReturn = 0x0D;
inline constexpr WPARAM kVkShift = 0x10;
inline constexpr WPARAM kVkEscape = 0x1B;
inline constexpr WPARAM kVkSpace = 0x20;
inline constexpr WPARAM kVkF4 = 0x73;
inline constexpr WPARAM kVkPacket = 0xE7;  // a typed character without a key of its own

// Bit 29 of a key message's lParam: the Alt key is down.
inline constexpr LPARAM kKeyAltDown = LPARAM{1} << 29;

// Notifications.
inline constexpr WORD kBnClicked = 0;
inline constexpr WORD kEnChange = 0x0300;

// Window styles.
inline constexpr DWORD kWsPopup = 0x80000000;
inline constexpr DWORD kWsChild = 0x40000000;
inline constexpr DWORD kWsVisible = 0x10000000;
inline constexpr DWORD kWsDisabled = 0x08000000;
inline constexpr DWORD kWsCaption = 0x00C00000;
inline constexpr DWORD kWsBorder = 0x00800000;
inline constexpr DWORD kWsSysMenu = 0x00080000;
inline constexpr DWORD kWsThickFrame = 0x00040000;
inline constexpr DWORD kWsGroup = 0x00020000;
inline constexpr DWORD kWsTabStop = 0x00010000;
inline constexpr DWORD kDsSetFont = 0x40;
inline constexpr DWORD kDsModalFrame = 0x80;
inline constexpr DWORD kDsCenter = 0x800;

// Control styles (low 16 bits).
inline constexpr DWORD kEsAutoHScroll = 0x0080;
inline constexpr DWORD kEsNumber = 0x2000;
inline constexpr DWORD kBsPushButton = 0x0;
inline constexpr DWORD kBsDefPushButton = 0x1;
inline constexpr DWORD kSsLeft = 0x0;
inline constexpr DWORD kSsBitmap = 0xE;

// Class styles.
inline constexpr UINT kCsVRedraw = 0x1;
inline constexpr UINT kCsHRedraw = 0x2;

// Show commands.
inline constexpr int kSwShowNormal = 1;
inline constexpr int kSwShow = 5;
inline constexpr int kSwShowDefault = 10;

// Message box types.
inline constexpr UINT kMbTypeMask = 0x0F;
inline constexpr UINT kMbOkCancel = 0x01;
inline constexpr UINT kMbYesNoCancel = 0x03;
inline constexpr UINT kMbIconMask = 0xF0;
inline constexpr UINT kMbDefMask = 0xF00;

// Dialog results.
inline constexpr int kIdNo = 7;

// File dialog flags and errors.
inline constexpr DWORD kOfnNoChangeDir = 0x8;
inline constexpr DWORD kOfnPathMustExist = 0x800;

// Resource types.
inline constexpr WORD kRtBitmap = 2;
inline constexpr WORD kRtMenu = 4;
inline constexpr WORD kRtDialog = 5;

// Menu item flags in a menu template.
inline constexpr WORD kMfPopup = 0x10;
inline constexpr WORD kMfEnd = 0x80;

// Control classes given by atom in a dialog template.
inline constexpr WORD kAtomButton = 0x80;
inline constexpr WORD kAtomEdit = 0x81;
inline constexpr WORD kAtomStatic = 0x82;

}  // namespace skarvel::platform::win
