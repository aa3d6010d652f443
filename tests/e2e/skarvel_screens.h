#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "cp.h"
#include "program_texts.h"
#include "resource.h"

// What the driver knows of skarvel.exe's windows, and how a user works them.
namespace e2e {

inline constexpr char kDialogClass[] = "#32770";
inline constexpr char kPopupMenuClass[] = "#32768";
inline constexpr char kOpenDialogCaption[] = "Open";  // the file dialogs' own captions
inline constexpr char kSaveDialogCaption[] = "Save As";
inline constexpr int kMessageTextId = 0xFFFF;  // the text control of a message box

// The data dialog's nine edit controls, in the order of their ids (IDC_CR to
// IDC_NOSECP, core's kDataFields order).
inline constexpr std::array<int, 9> kFieldIds = {IDC_CR,      IDC_CT, IDC_S,  IDC_THETA, IDC_RADIUS,
                                                 IDC_NUMFINS, IDC_XT, IDC_ZT, IDC_NOSECP};
using FieldTexts = std::array<std::string, 9>;

// A menu command as the menu would send it (WM_COMMAND, posted).
void PostCommand(HWND window, WORD command);

// Chooses an item by the keyboard alone: Alt, Right `menu` times, Down to
// open the pop-up, Down `item` times, Enter. Answers "" or what went wrong.
std::string ChooseFromMenu(DWORD pid, HWND main, int menu, int item);

// A message box's text and buttons as the user sees them.
struct MessageBoxView {
  std::string text;
  std::vector<int> buttons;  // ids of its visible push buttons, in z-order
  int default_button = 0;    // id of the button that Enter presses
};
MessageBoxView ReadMessageBox(HWND box);

// Waits until `window` is closed (destroyed or hidden).
bool WaitUntilGone(HWND window);

// The nine texts of the data dialog, by control id.
FieldTexts ReadFields(HWND dialog);

// Puts the keyboard focus on control `id` through the dialog manager, which
// also selects an edit control's whole text, so typing replaces it. Answers
// whether the control took the focus.
bool FocusControl(HWND dialog, int id);

// The file name box of an open or save dialog, or nullptr.
HWND FileNameBox(HWND file_dialog);

// Types `path` into the file name box of `file_dialog` and presses Enter;
// the dialog must then close. Answers "" or what went wrong.
std::string TypePathIntoFileDialog(HWND file_dialog, const std::string& path);

// Waits for the open or save dialog, types `path` into its file name box and
// presses Enter. Answers "" or what went wrong.
std::string ChooseFile(DWORD pid, const char* caption, const std::string& path);

// Opens `path` through File, Open (by command) and waits for the data dialog
// that follows; answers the dialog, or nullptr.
HWND OpenFileIntoDialog(DWORD pid, HWND main, const std::string& path);

}  // namespace e2e
