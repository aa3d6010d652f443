/*
 * Works the program's windows from another process, by posted messages where a command is enough
 * and by key presses where the user's route matters. Keys go to whatever has the focus, so the
 * functions that type bring their window to the front first and wait for the visible effect of one
 * step before the next. OpenFileIntoDialog chains the file functions: it posts the command,
 * ChooseFile finds the dialog, and TypePathIntoFileDialog fills and closes it.
 */
#include "skarvel_screens.h"

#include "deadline.h"
#include "keys.h"
#include "windows_of.h"

namespace e2e {
namespace {

constexpr int kFileNameComboId = 0x47C;  // the file name box of the file dialogs
constexpr int kFileNameEditId = 0x480;   // its older single-edit form

struct ButtonSearch {
  MessageBoxView* view;
};

BOOL CALLBACK CollectButton(HWND child, LPARAM param) {
  auto* view = reinterpret_cast<ButtonSearch*>(param)->view;
  if (ClassOf(child) != "Button" || !IsWindowVisible(child)) return TRUE;
  const int id = GetDlgCtrlID(child);
  view->buttons.push_back(id);
  // The low four bits of the style hold the button's type. Without a default push button,
  // default_button stays 0.
  if ((GetWindowLongA(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) view->default_button = id;
  return TRUE;
}

bool InMenuMode(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The flags start at zero, so a failed query reads as not in menu mode and the caller goes on
  // waiting.
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  return (info.flags & GUI_INMENUMODE) != 0;
}

}  // namespace

// Posted, not sent: a command that opens a modal dialog would hold a sent message until that
// dialog closed.
void PostCommand(HWND window, WORD command) { PostMessageA(window, WM_COMMAND, command, 0); }

std::string ChooseFromMenu(DWORD pid, HWND main, int menu, int item) {
  // Alt alone enters menu mode. Should the key still be lost to a focus
  // change, menu mode does not start and Alt is pressed again.
  bool in_menu = false;
  for (int attempt = 0; attempt < 3 && !in_menu; ++attempt) {
    if (!BringToFront(main)) return "the main window cannot be brought to the front";
    PressKey(VK_MENU);
    in_menu = WaitFor([&] { return InMenuMode(main); }, 1s);
  }
  if (!in_menu) return "Alt does not open the menu bar";
  // Alt highlights the first menu, so `menu` counts from zero: 2 reaches the third.
  for (int i = 0; i < menu; ++i) PressKey(VK_RIGHT);
  PressKey(VK_DOWN);
  if (WaitForTopWindow(pid, kPopupMenuClass) == nullptr)
    return "Alt, Right x" + std::to_string(menu) + ", Down opened no pop-up";
  // The Down that opened the pop-up already highlights its first item, so item 0 needs no further
  // press. Separators are skipped and do not count.
  for (int i = 0; i < item; ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  return "";
}

MessageBoxView ReadMessageBox(HWND box) {
  MessageBoxView view;
  view.text = ItemText(box, kMessageTextId);
  ButtonSearch search{&view};
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&search));
  return view;
}

bool WaitUntilGone(HWND window) {
  return WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

FieldTexts ReadFields(HWND dialog) {
  FieldTexts texts;
  for (size_t i = 0; i < kFieldIds.size(); ++i) texts[i] = ItemText(dialog, kFieldIds[i]);
  return texts;
}

bool FocusControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return false;
  PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
  // The message is only queued, so the focus has to be awaited before anything is typed.
  return WaitFor([&] { return FocusOf(dialog) == control; });
}

HWND FileNameBox(HWND file_dialog) {
  HWND edit = FindDescendant(file_dialog, "Edit", kFileNameComboId);
  return edit ? edit : GetDlgItem(file_dialog, kFileNameEditId);
}

std::string TypePathIntoFileDialog(HWND file_dialog, const std::string& path) {
  HWND edit = nullptr;
  // The box is looked up anew on each try, as the dialog may still be creating its controls; the
  // last one found is kept for the text check below.
  if (!WaitFor([&] { return (edit = FileNameBox(file_dialog)) && FocusOf(file_dialog) == edit; }))
    return "the file name box of \"" + TextOf(file_dialog) + "\" has no focus";
  if (!BringToFront(file_dialog)) return "\"" + TextOf(file_dialog) + "\" cannot be brought to the front";
  TypeText(path);
  // Enter must wait until the whole path has arrived, or the dialog would take a shortened one.
  if (!WaitFor([&] { return TextOf(edit) == path; })) return "typed " + path + ", shown " + TextOf(edit);
  PressKey(VK_RETURN);
  if (!WaitUntilGone(file_dialog)) return "\"" + TextOf(file_dialog) + "\" still open after Enter";
  return "";
}

std::string ChooseFile(DWORD pid, const char* caption, const std::string& path) {
  HWND dialog = WaitForTopWindow(pid, kDialogClass, caption);
  if (dialog == nullptr) return std::string("no file dialog \"") + caption + "\"";
  return TypePathIntoFileDialog(dialog, path);
}

HWND OpenFileIntoDialog(DWORD pid, HWND main, const std::string& path) {
  PostCommand(main, ID_FILE_OPEN);
  // The reason for a failure is dropped here; the caller sees only nullptr.
  if (!ChooseFile(pid, kOpenDialogCaption, path).empty()) return nullptr;
  return WaitForTopWindow(pid, kDialogClass, DATA_DIALOG_CAPTION);
}

}  // namespace e2e
