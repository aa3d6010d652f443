// The open and save dialogs. What the user does in them comes from the
// input source (a chosen path or Cancel); the rest is the dialogs' own
// checks and the filling in of the caller's record. Unlike Windows' dialogs
// without OFN_NOCHANGEDIR, these never change the current folder: the
// program passes full paths on and does not rely on it.
#include "file_dialog.h"

#include <commdlg.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "dialog_manager.h"
#include "fail.h"
#include "message_queue.h"
#include "win32_values.h"
#include "window_manager.h"

namespace skarvel::platform {
namespace {

constexpr int kDialogWidth = 560;
constexpr int kDialogHeight = 400;

// Sets `folder` only when the path exists, so callers give it a starting value.
bool Exists(const std::string& path, bool& folder) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  folder = S_ISDIR(info.st_mode);
  return true;
}

// "/a/b.txt" gives "/a" and "/b" gives "/", since cutting at the slash would leave nothing there.
// A name without a slash counts as lying in the current folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A filter is a run of NUL-terminated strings closed by an empty one: "Text\0*.txt\0\0" gives
// "Text" and "*.txt". Each step skips the string and its NUL.
std::vector<std::string> FilterTexts(LPCSTR filter) {
  std::vector<std::string> texts;
  if (filter == nullptr) return texts;
  while (*filter != '\0') {
    texts.emplace_back(filter);
    filter += texts.back().size() + 1;
  }
  return texts;
}

// Handles Cancel alone, which also covers Esc and closing the window, as the dialog manager turns
// both into this command. A chosen path comes in through SubmitFileName.
INT_PTR CALLBACK FileDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    CancelFileDialog(WindowOf(hwnd, "file dialog"));
    return TRUE;
  }
  return FALSE;
}

// Checks the caller's record, notes the request in the shared state, then blocks in RunDialog
// until SubmitFileName or CancelFileDialog ends the dialog. FALSE covers both a cancel and a path
// too long for the buffer.
BOOL RunFileDialog(OPENFILENAMEA* ofn, bool save) {
  const char* caller = save ? "GetSaveFileNameA" : "GetOpenFileNameA";
  if (ofn == nullptr) Fail(std::string(caller) + ": no settings record");
  if (ofn->lStructSize != sizeof(OPENFILENAMEA) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A) {
    Fail(std::string(caller) + ": a settings record of " + std::to_string(ofn->lStructSize) +
         " bytes is not supported");
  }
  constexpr DWORD kSupported = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | win::kOfnPathMustExist | win::kOfnNoChangeDir;
  if ((ofn->Flags & ~kSupported) != 0)
    Fail(std::string(caller) + ": flags " + Hex(ofn->Flags & ~kSupported) + " are not supported");
  if (ofn->lpstrDefExt != nullptr) Fail(std::string(caller) + ": a default extension is not supported");
  if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) Fail(std::string(caller) + ": no file name buffer");

  const HWND root = ofn->hwndOwner != nullptr ? RootOf(WindowOf(ofn->hwndOwner, caller).handle) : nullptr;
  FileDialogRecord record;
  record.save = save;
  record.owner = root;
  record.struct_size = ofn->lStructSize;
  record.flags = ofn->Flags;
  record.filter = FilterTexts(ofn->lpstrFilter);
  record.custom_filter = ofn->lpstrCustomFilter != nullptr;
  record.filter_index = ofn->nFilterIndex;
  record.buffer_size = ofn->nMaxFile;
  // The buffer's size bounds the search for the NUL, so an unterminated buffer is not read past
  // its end.
  record.initial_name = std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  record.initial_dir = ofn->lpstrInitialDir != nullptr;
  record.title = ofn->lpstrTitle != nullptr;
  record.default_extension = ofn->lpstrDefExt != nullptr;
  // Stored before the dialog runs, so the request is on record whatever the outcome.
  State().file_dialogs.push_back(record);

  const DWORD style = win::kWsPopup | win::kWsCaption | win::kWsSysMenu | win::kDsModalFrame;
  const std::string title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : (save ? "Save As" : "Open");
  Window& dialog = NewDialogWindow(WindowKind::FileDialog, title, style, root,
                                   CentredOver(root, kDialogWidth, kDialogHeight), FileDialogProc);
  // The dialog keeps a pointer to the caller's record, not a copy. It stays valid because this
  // call does not return before the dialog has ended.
  dialog.ofn = ofn;
  dialog.save = save;
  return RunDialog(dialog.handle) != 0 ? TRUE : FALSE;
}

}  // namespace

// A refusal returns its reason and leaves both the dialog and the caller's record untouched, so
// another path can be submitted. An empty answer means the dialog has ended, even if it failed for
// want of space.
std::string SubmitFileName(Window& dialog, const std::string& path) {
  OPENFILENAMEA& ofn = *dialog.ofn;
  bool folder = false;
  const bool exists = Exists(path, folder);
  if (exists && folder) return "it is a folder, which the dialog would open instead";
  if ((ofn.Flags & OFN_FILEMUSTEXIST) != 0 && !exists) return "the file does not exist (OFN_FILEMUSTEXIST)";
  bool parent_is_folder = false;
  if ((ofn.Flags & (OFN_FILEMUSTEXIST | win::kOfnPathMustExist)) != 0 &&
      !(Exists(FolderOf(path), parent_is_folder) && parent_is_folder)) {
    return "its folder does not exist (OFN_PATHMUSTEXIST)";
  }
  if (path.size() + 1 > ofn.nMaxFile) {
    // The dialog fails; the buffer's first two bytes give the size needed.
    if (ofn.nMaxFile >= 2) {
      // The size includes the NUL and is capped at what two bytes hold, low byte first: 299
      // characters need 300, stored as 0x2C, 0x01.
      const auto needed = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
      ofn.lpstrFile[0] = static_cast<char>(needed & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>(needed >> 8);
    }
    EndDialog(dialog.handle, FALSE);
    Wake();
    return {};
  }
  path.copy(ofn.lpstrFile, path.size());
  ofn.lpstrFile[path.size()] = '\0';
  // Without a slash, npos + 1 wraps to 0, so the name starts at the beginning.
  const std::size_t name = path.find_last_of('/') + 1;
  const std::size_t dot = path.find_last_of('.');
  ofn.nFileOffset = static_cast<WORD>(name);
  // A dot counts only within the name. "/a/b.txt" has its name at 3 and its extension at 5; in
  // "/a.d/b" the dot belongs to the folder, so the offset is 6, that of the NUL.
  ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    // The title is cut to fit, one place being kept for the NUL.
    const std::size_t count = std::min<std::size_t>(path.size() - name, ofn.nMaxFileTitle - 1);
    path.copy(ofn.lpstrFileTitle, count, name);
    ofn.lpstrFileTitle[count] = '\0';
  }
  EndDialog(dialog.handle, TRUE);
  // Comes after EndDialog, so the end is already recorded when the wake-up happens.
  Wake();
  return {};
}

void CancelFileDialog(Window& dialog) {
  EndDialog(dialog.handle, FALSE);
  Wake();
}

}  // namespace skarvel::platform

using namespace skarvel::platform;

extern "C" {

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, false); }

BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA* ofn) { return RunFileDialog(ofn, true); }

}  // extern "C"
