#include "wine_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "driver.h"
#include "keys.h"
#include "player.h"
#include "probe.h"
#include "screenshot.h"
#include "skarvel_screens.h"
#include "windows_of.h"

namespace e2e {
namespace {

namespace sc = skarvel::scenario;

bool IsDialogClass(HWND window) { return window && ClassOf(window) == kDialogClass; }

bool IsDataDialog(HWND window) {
  HWND first = IsDialogClass(window) ? GetDlgItem(window, IDC_CR) : nullptr;
  return first && ClassOf(first) == "Edit";
}

bool IsFileDialog(HWND window) { return IsDialogClass(window) && FileNameBox(window) != nullptr; }

bool IsMessageBox(HWND window) {
  return IsDialogClass(window) && !IsDataDialog(window) && !IsFileDialog(window) &&
         GetDlgItem(window, kMessageTextId) != nullptr;
}

sc::WindowId IdOf(HWND window) { return reinterpret_cast<sc::WindowId>(window); }
HWND HwndOf(sc::WindowId id) { return reinterpret_cast<HWND>(id); }

// A button's text as the user reads it, without the & of its access key.
std::string WithoutAmpersands(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

BOOL CALLBACK CollectButton(HWND child, LPARAM param) {
  if (ClassOf(child) == "Button" && IsWindowVisible(child))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

std::vector<HWND> ButtonsOf(HWND window) {
  std::vector<HWND> buttons;
  EnumChildWindows(window, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  return buttons;
}

BOOL CALLBACK FindIcon(HWND child, LPARAM param) {
  const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
  DWORD_PTR icon = 0;
  if (ClassOf(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
      SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon) && icon) {
    *reinterpret_cast<bool*>(param) = true;
    return FALSE;
  }
  return TRUE;
}

bool HasIcon(HWND box) {
  bool found = false;
  EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string ButtonName(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case 0: return "";
    default: return "?";
  }
}

// How a path of the scenario's folder is spelt here.
std::string BackslashPath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::wstring LongPathForm(const std::string& path) { return L"\\\\?\\" + std::wstring(path.begin(), path.end()); }

// Makes the folders that lead to `path`.
void MakeFoldersOf(const std::string& path) {
  for (size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1))
    CreateDirectoryW(LongPathForm(path.substr(0, slash)).c_str(), nullptr);
}

bool MakeFileWithFolders(const std::string& path, std::string_view bytes) {
  MakeFoldersOf(path);
  return WriteAndClose(
      CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
      bytes);
}

// The Unix path of a Windows path, through Wine's own conversion.
std::optional<std::string> UnixPathOf(const std::string& path) {
  using ToUnix = char*(__cdecl*)(const wchar_t*);
  auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return std::nullopt;
  const std::wstring wide(path.begin(), path.end());
  char* unix_path = to_unix(wide.c_str());
  if (!unix_path) return std::nullopt;
  std::string result = unix_path;
  HeapFree(GetProcessHeap(), 0, unix_path);
  return result;
}

// Starts a Unix program (Wine starts those too; its end cannot be awaited).
void RunUnixCommand(std::string command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

bool SetClipboardText(std::string_view text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool ok = false;
  if (memory) {
    char* copy = static_cast<char*>(GlobalLock(memory));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_TEXT, memory) != nullptr;
  }
  CloseClipboard();
  return ok;
}

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error(what);
}

void Require(const std::string& problem) {
  if (!problem.empty()) throw std::runtime_error(problem);
}

// The program runs in its own process: what it shows settles some time after
// each input, so every check is asked again until it holds or the step
// timeout passes, and each input waits a moment for its effect.
class WineDriver final : public sc::Driver {
 public:
  explicit WineDriver(AppSession& app) : app_(app) {}
  WineDriver(const WineDriver&) = delete;
  WineDriver& operator=(const WineDriver&) = delete;
  ~WineDriver() override {
    for (HANDLE lock : locks_) CloseHandle(lock);
    // Wine can neither delete these links nor see them in a listing.
    for (const Link& link : links_) {
      RunUnixCommand("Z:\\bin\\rm -f " + link.unix_path);
      WaitFor(
          [&] {
            HANDLE file = CreateFileA(link.path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) return true;
            CloseHandle(file);
            return false;
          },
          5s);
    }
  }

  void Run(const std::function<bool()>& advance) override {
    while (advance()) {
    }
  }

  std::string Until(const std::function<std::string()>& problem) override {
    std::string last;
    WaitFor([&] { return (last = problem()).empty(); });
    return last;
  }

  void Starting(const sc::Step& step) override {
    if (verbose_) std::fprintf(stderr, "line %d: %s\n", step.line, sc::Shown(step).c_str());
  }

  std::vector<sc::WindowView> Windows() override {
    std::vector<sc::WindowView> windows;
    for (HWND window : VisibleTopWindows(app_.Pid())) {
      sc::WindowKind kind = sc::WindowKind::Other;
      if (window == Main())
        kind = sc::WindowKind::Main;
      else if (!IsDialogClass(window))
        continue;  // a menu, a tooltip: no window of its own for the user
      else if (IsDataDialog(window))
        kind = sc::WindowKind::DataDialog;
      else if (IsMessageBox(window))
        kind = sc::WindowKind::MessageBox;
      const std::string caption = TextOf(window);
      if (IsFileDialog(window)) {
        if (caption == kOpenDialogCaption) kind = sc::WindowKind::OpenDialog;
        if (caption == kSaveDialogCaption) kind = sc::WindowKind::SaveDialog;
      }
      windows.push_back({IdOf(window), kind, caption, IdOf(GetWindow(window, GW_OWNER)), IsWindowEnabled(window) != 0});
    }
    return windows;
  }

  sc::WindowId Active() override { return IsWindow(Main()) ? IdOf(ActiveOf(Main())) : 0; }

  std::optional<sc::BoxView> Box(sc::WindowId id) override {
    HWND box = HwndOf(id);
    if (!IsMessageBox(box)) return std::nullopt;
    const MessageBoxView view = ReadMessageBox(box);
    sc::BoxView out{view.text, {}, ButtonName(view.default_button), HasIcon(box)};
    for (int button : view.buttons) out.buttons.push_back(ButtonName(button));
    return out;
  }

  std::optional<sc::FrameView> Frame(sc::WindowId id) override {
    HWND window = HwndOf(id);
    RECT r{};
    if (!GetWindowRect(window, &r)) return std::nullopt;
    const auto style = static_cast<std::uint32_t>(GetWindowLongA(window, GWL_STYLE));
    return sc::FrameView{ClassOf(window), r.left, r.top, r.right - r.left, r.bottom - r.top, style};
  }

  std::vector<sc::ButtonView> Buttons(sc::WindowId window) override {
    std::vector<sc::ButtonView> buttons;
    for (HWND button : ButtonsOf(HwndOf(window)))
      buttons.push_back({WithoutAmpersands(TextOf(button)), IsWindowEnabled(button) != 0});
    return buttons;
  }

  std::optional<std::string> ControlText(sc::WindowId dialog, int id) override {
    HWND control = GetDlgItem(HwndOf(dialog), id);
    if (!control) return std::nullopt;
    return TextOf(control);
  }

  std::optional<sc::ControlView> Focus() override {
    HWND focus = IsWindow(Main()) ? FocusOf(Main()) : nullptr;
    if (!focus) return std::nullopt;
    return sc::ControlView{GetDlgCtrlID(focus), ClassOf(focus) == "Button", WithoutAmpersands(TextOf(focus))};
  }

  std::vector<sc::MenuEntry> Menu() override {
    if (!menu_) menu_ = ReadMenuOf(app_.Pid(), Main());
    Require(menu_.has_value(), "cannot read the menu");
    return *menu_;
  }

  std::optional<sc::Pixels> MainClientArea() override {
    RECT client{};
    if (!GetClientRect(Main(), &client)) return std::nullopt;
    POINT origin{0, 0};
    ClientToScreen(Main(), &origin);
    return CaptureScreen(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  }

  std::optional<sc::Pixels> Bitmap(std::string_view name) override {
    return LoadBitmapResource(SkarvelExePath(), std::string(name).c_str());
  }

  std::optional<int> ExitCode() override {
    const auto code = app_.WaitForExit(0ms);
    if (!code) return std::nullopt;
    return static_cast<int>(*code);
  }

  void Choose(const sc::MenuPick& item) override {
    Require(item.places.size() == 2, "only an item of a pop-up on the menu bar can be chosen by the keyboard");
    Require(ChooseFromMenu(app_.Pid(), Main(), item.places[0], item.places[1]));
  }

  void PostCommand(int id) override { e2e::PostCommand(HwndOf(Active()), static_cast<WORD>(id)); }

  void Type(sc::WindowId dialog_id, int control, std::string_view text) override {
    HWND dialog = HwndOf(dialog_id);
    Require(FocusControl(dialog, control), "control " + std::to_string(control) + " did not take the focus");
    Require(BringToFront(dialog), "the dialog cannot be brought to the front");
    // Key by key, each taken in (or refused: then the text stays) before the next.
    for (char c : text) {
      const std::string before = ItemText(dialog, control);
      TypeText(std::string_view(&c, 1));
      WaitFor([&] { return ItemText(dialog, control) != before; }, 400ms);
    }
  }

  void Paste(sc::WindowId dialog_id, int control, std::string_view text) override {
    HWND dialog = HwndOf(dialog_id);
    Require(FocusControl(dialog, control), "control " + std::to_string(control) + " did not take the focus");
    Require(BringToFront(dialog), "the dialog cannot be brought to the front");
    Require(SetClipboardText(text), "cannot put the text on the clipboard");
    const std::string before = ItemText(dialog, control);
    PressChord(VK_CONTROL, 'V');
    WaitFor([&] { return ItemText(dialog, control) != before; }, 2s);
  }

  void Press(sc::Key key) override {
    HWND target = HwndOf(Active());
    Require(BringToFront(target), "the active window cannot be brought to the front");
    switch (key) {
      case sc::Key::Enter: PressKey(VK_RETURN); break;
      case sc::Key::Escape: PressKey(VK_ESCAPE); break;
      case sc::Key::Tab: PressKey(VK_TAB); break;
      case sc::Key::ShiftTab: PressChord(VK_SHIFT, VK_TAB); break;
      case sc::Key::Space: PressKey(VK_SPACE); break;
      case sc::Key::Backspace: PressKey(VK_BACK); break;
      case sc::Key::AltF4: PressChord(VK_MENU, VK_F4); break;
    }
    if (key != sc::Key::Tab && key != sc::Key::ShiftTab && key != sc::Key::Backspace) AwaitEffect(target);
    // Enter always closes a message box (its default button).
    if (key == sc::Key::Enter && IsMessageBox(target)) Require(WaitUntilGone(target), "Enter left the box open");
  }

  void Click(sc::WindowId window_id, std::string_view name) override {
    HWND window = HwndOf(window_id);
    HWND button = nullptr;
    for (HWND each : ButtonsOf(window))
      if (WithoutAmpersands(TextOf(each)) == name) button = each;
    Require(button != nullptr, "the button is gone");
    Require(ClickControl(window, button), "the window cannot be brought to the front");
    if (IsMessageBox(window))
      Require(WaitUntilGone(window), "the box stays open");
    else
      AwaitEffect(window);
  }

  void CloseActive() override {
    HWND target = HwndOf(Active());
    Require(ClickCloseBox(target), "the active window has no close box");
    AwaitEffect(target);
  }

  void Pick(std::string_view full_path) override {
    Require(TypePathIntoFileDialog(HwndOf(Active()), std::string(full_path)));
  }

  void CancelFileDialog() override {
    HWND dialog = HwndOf(Active());
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    Require(cancel != nullptr, "the file dialog has no Cancel button");
    Require(ClickControl(dialog, cancel), "the file dialog cannot be brought to the front");
    Require(WaitUntilGone(dialog), "the file dialog stays open");
  }

  void Resize(int width, int height) override {
    Require(DragCorner(Main(), width, height), "the main window has no corner to drag");
    Require(WaitFor([&] {
              RECT outer{};
              GetWindowRect(Main(), &outer);
              return outer.right - outer.left == width && outer.bottom - outer.top == height;
            }),
            "the window did not take the size");
  }

  std::string FullPath(std::string_view path) override { return app_.PathIn(BackslashPath(path)); }

  void MakeFile(std::string_view path, std::string_view bytes) override {
    const std::string full = FullPath(path);
    Require(MakeFileWithFolders(full, bytes), "cannot make " + full);
  }

  // Like a full disk: a link to /dev/full, made by the Unix ln (Wine runs
  // Unix programs too, but does not wait for them), which opens for writing
  // and refuses every write.
  void MakeFull(std::string_view path) override {
    const std::string full = FullPath(path);
    MakeFoldersOf(full);
    const auto unix_path = UnixPathOf(full);
    Require(unix_path.has_value(), "no Unix path for " + full);
    RunUnixCommand("Z:\\bin\\ln -sf /dev/full " + *unix_path);
    links_.push_back({*unix_path, full});
    HANDLE file = INVALID_HANDLE_VALUE;
    Require(WaitFor(
                [&] {
                  file = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
                  return file != INVALID_HANDLE_VALUE;
                },
                5s),
            "no link to /dev/full at " + *unix_path);
    DWORD written = 0;
    const bool refused = !WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
    Require(refused, full + " takes writes: it is no full disk");
  }

  // It exists, but held open without sharing, nobody else can open it.
  void MakeUnreadable(std::string_view path) override {
    const std::string full = FullPath(path);
    Require(MakeFileWithFolders(full, "1 2 3"), "cannot make " + full);
    HANDLE lock = CreateFileA(full.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Require(lock != INVALID_HANDLE_VALUE, "cannot hold " + full);
    locks_.push_back(lock);
  }

  std::optional<std::string> ReadFile(std::string_view path) override { return ReadWholeFile(FullPath(path)); }

  bool Exists(std::string_view path) override {
    return GetFileAttributesW(LongPathForm(FullPath(path)).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  HWND Main() const { return app_.Main(); }

  // After a key or click that may close `target` or open another window:
  // a moment for that to show, so the next step does not act on a window
  // that is on its way out. Nothing need happen.
  void AwaitEffect(HWND target) {
    WaitFor([&] { return !IsWindow(target) || !IsWindowVisible(target) || HwndOf(Active()) != target; }, 1s);
  }

  AppSession& app_;
  const bool verbose_ = std::getenv("SKARVEL_E2E_VERBOSE") != nullptr;
  std::vector<HANDLE> locks_;
  struct Link {
    std::string unix_path;
    std::string path;
  };
  std::vector<Link> links_;  // made by `full`
  std::optional<std::vector<sc::MenuEntry>> menu_;
};

}  // namespace

std::string PlayOnWine(AppSession& app, std::string_view text, const std::string& name) {
  WineDriver driver(app);
  return sc::Play(text, name, driver);
}

}  // namespace e2e
