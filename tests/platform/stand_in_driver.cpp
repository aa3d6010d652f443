/*
 * Runs the program and the player that drives it on one thread. Run calls WinMain, and the
 * platform calls back into the player whenever the program waits for input, so each step is taken
 * inside that wait. The constructor resets the platform and the global rocket record, loads the
 * program's resources and makes a temporary folder; the destructor detaches the player, resets the
 * platform again and deletes the folder. Because the platform and the rocket record are shared by
 * the whole process, only one driver may be alive at a time. PlayOnStandIn wraps one such lifetime
 * and turns exceptions into the text of a failure.
 */
#include "stand_in_driver.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <skarvel_host.h>

#include "player.h"
#include "ui.h"

namespace skarvel::scenario {
namespace {

namespace fs = std::filesystem;

// A handle and its id hold the same bits, so ids need no table and a null HWND becomes 0, the id
// for no window.
WindowId IdOf(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }
HWND HwndOf(WindowId id) { return reinterpret_cast<HWND>(id); }

// Whenever the program waits for input, the platform asks the player for
// the next step; the program is at rest while the player looks at it, so
// each check is asked once.
class StandInDriver final : public Driver {
 public:
  StandInDriver() {
    host::ResetPlatform();
    // The one rocket record lives as long as the process; each run starts
    // from all-zero data as the program does.
    g_CurrentRocket = RocketData{};
    instance_ = host::LoadModule(host::ProgramResources());
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and the name it
    // leaves there is the folder's. If it fails, the throw leaves the constructor unfinished and
    // the destructor does not run; folder_ is still empty then.
    std::string folder = (fs::temp_directory_path() / "skarvel-scenario-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a folder for the scenario");
    folder_ = folder;
  }
  StandInDriver(const StandInDriver&) = delete;
  StandInDriver& operator=(const StandInDriver&) = delete;
  ~StandInDriver() override {
    // The input source refers to the `advance` given to Run, which may be gone by now, so it is
    // detached before the platform is touched again.
    host::SetInputSource(nullptr);
    host::ResetPlatform();
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    // remove_all deletes symbolic links themselves, so the entry from MakeFull goes and /dev/full
    // stays.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // There are two ways out. If the script ends first, `advance` answers false inside the input
  // source, and ScriptOver unwinds through WinMain back to here. If the program ends first,
  // WinMain returns, its exit code is kept and the remaining steps run in the loop below, which is
  // how a script can still check the exit code or files. Other exceptions from `advance` pass
  // through to the caller.
  void Run(const std::function<bool()>& advance) override {
    // Local to Run and not derived from std::exception, so a handler for std::exception on the way
    // out does not take it for an error.
    struct ScriptOver {};
    host::SetInputSource([&] {
      if (!advance()) throw ScriptOver{};
    });
    // WinMain takes a writable char*, which a string literal does not convert to.
    char command_line[] = "";
    try {
      exit_code_ = WinMain(instance_, nullptr, command_line, 1 /* SW_SHOWNORMAL */);
    } catch (const ScriptOver&) {
      return;
    }
    while (advance()) {
    }
  }

  std::string Until(const std::function<std::string()>& problem) override { return problem(); }
  void Starting(const Step&) override {}

  std::vector<WindowView> Windows() override {
    std::vector<WindowView> windows;
    // Found once, so that each window in the loop is compared with the same main window. Main does
    // not look at visibility: while the main window is hidden, it is left out of the list and no
    // other window takes its kind.
    const HWND main = Main();
    for (HWND hwnd : host::TopLevelWindows()) {
      const auto info = host::Describe(hwnd);
      if (!info || !info->visible) continue;
      windows.push_back({IdOf(hwnd), KindOf(*info, main), info->text, IdOf(info->owner), info->enabled});
    }
    return windows;
  }

  WindowId Active() override { return IdOf(host::ActiveWindow()); }

  std::optional<BoxView> Box(WindowId box) override {
    const auto info = host::BoxOf(HwndOf(box));
    if (!info) return std::nullopt;
    return BoxView{info->text, info->buttons, info->default_button, info->icon != 0};
  }

  std::optional<FrameView> Frame(WindowId window) override {
    const auto info = host::Describe(HwndOf(window));
    if (!info) return std::nullopt;
    const RECT& r = info->rect;
    // right and bottom are edges just outside the rectangle, so a plain difference gives the size:
    // left 100 and right 740 make a width of 640.
    return FrameView{info->class_name, r.left, r.top, r.right - r.left, r.bottom - r.top, info->style};
  }

  std::vector<ButtonView> Buttons(WindowId window) override {
    std::vector<ButtonView> buttons;
    for (HWND control : host::Controls(HwndOf(window))) {
      const auto info = host::Describe(control);
      if (info && info->kind == host::Kind::Button && info->visible) buttons.push_back({info->text, info->enabled});
    }
    return buttons;
  }

  // No value means that the dialog has no such control; a control that is empty answers "".
  std::optional<std::string> ControlText(WindowId dialog, int id) override {
    const HWND control = host::FindControl(HwndOf(dialog), id);
    if (control == nullptr) return std::nullopt;
    return host::Describe(control)->text;
  }

  std::optional<ControlView> Focus() override {
    const auto focus = host::Describe(host::FocusWindow());
    if (!focus) return std::nullopt;
    return ControlView{focus->id, focus->kind == host::Kind::Button, focus->text};
  }

  std::vector<MenuEntry> Menu() override { return host::MenuOf(Main()); }

  std::optional<Pixels> MainClientArea() override { return host::ClientPixels(Main()); }

  std::optional<Pixels> Bitmap(std::string_view name) override {
    // Not const, so that the pixels can be moved out of it rather than copied.
    auto bitmap = host::ResourceBitmap(instance_, name);
    if (!bitmap) return std::nullopt;
    return std::move(bitmap->pixels);
  }

  std::optional<int> ExitCode() override { return exit_code_; }

  // Only the texts choose the item here; its places are not used.
  void Choose(const MenuPick& item) override { host::ChooseMenuItem(item.texts); }
  void PostCommand(int id) override { host::PostCommand(id); }
  // TypeText is given no target, so the focus has to be moved to the control first. Paste works
  // the same way.
  void Type(WindowId dialog, int control, std::string_view text) override {
    host::FocusControl(host::FindControl(HwndOf(dialog), control));
    host::TypeText(text);
  }
  void Paste(WindowId dialog, int control, std::string_view text) override {
    host::FocusControl(host::FindControl(HwndOf(dialog), control));
    host::PasteText(text);
  }
  void Press(Key key) override { host::PressKey(key); }
  void Click(WindowId window, std::string_view button) override {
    host::Click(host::FindButton(HwndOf(window), button));
  }
  void CloseActive() override { host::CloseActiveWindow(); }
  void Pick(std::string_view full_path) override { host::ChooseFile(full_path); }
  void CancelFileDialog() override { host::CancelFileDialog(); }
  void Resize(int width, int height) override { host::ResizeActiveWindow(width, height); }

  // Joining keeps the result inside the folder only for a relative path: with an absolute one,
  // operator/ would drop folder_ altogether.
  std::string FullPath(std::string_view path) override { return (folder_ / path).string(); }

  // Replaces a file that is already there. Binary mode writes the bytes unchanged, and the flush
  // before the test brings out errors that buffering would hide; a failed open ends in the same
  // throw.
  void MakeFile(std::string_view path, std::string_view bytes) override {
    const fs::path full = NewEntry(path);
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + full.string());
  }

  // Opens like any file, but every write fails as on a full disk.
  void MakeFull(std::string_view path) override { fs::create_symlink("/dev/full", NewEntry(path)); }

  // Something that exists but that no one can open for reading, root
  // included: a local socket.
  void MakeUnreadable(std::string_view path) override {
    const std::string full = NewEntry(path).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed, so a path shorter than sun_path keeps a terminating zero. With the
    // 108 bytes Linux has there, 107 characters still fit and 108 are refused.
    if (full.size() >= sizeof(address.sun_path))
      throw std::runtime_error("the path is too long for an unreadable entry");
    full.copy(address.sun_path, full.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the entry in the folder. Closing the descriptor leaves the entry there,
    // and opening a socket's path as a file fails.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // Closed before the throw below, so a failed bind does not leak the descriptor.
    if (fd >= 0) close(fd);
    if (!bound) throw std::runtime_error("cannot make " + full);
  }

  std::optional<std::string> ReadFile(std::string_view path) override {
    std::ifstream in(folder_ / path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // symlink_status looks at the entry itself, not at what a link points to, so a link made by
  // MakeFull counts as existing by itself. A missing path gives false rather than an exception.
  bool Exists(std::string_view path) override {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(folder_ / path, ignored));
  }

 private:
  // The program's main window: its first top-level window of its own class.
  static HWND Main() {
    for (HWND hwnd : host::TopLevelWindows()) {
      if (host::Describe(hwnd)->kind == host::Kind::Window) return hwnd;
    }
    return nullptr;
  }

  // Only a window of the program's own class needs comparing with `main`: the first is Main and
  // later ones are Other.
  static WindowKind KindOf(const host::WindowInfo& info, HWND main) {
    switch (info.kind) {
      case host::Kind::Window: return info.hwnd == main ? WindowKind::Main : WindowKind::Other;
      case host::Kind::Dialog: return WindowKind::DataDialog;
      case host::Kind::MessageBox: return WindowKind::MessageBox;
      case host::Kind::OpenDialog: return WindowKind::OpenDialog;
      case host::Kind::SaveDialog: return WindowKind::SaveDialog;
      default: return WindowKind::Other;
    }
  }

  // A path in the folder, with the folders that lead to it.
  fs::path NewEntry(std::string_view path) const {
    // For "a/b.txt" this makes the folder a and leaves b.txt to the caller. Folders that exist
    // already are no error.
    fs::path full = folder_ / path;
    fs::create_directories(full.parent_path());
    return full;
  }

  HINSTANCE instance_ = nullptr;
  fs::path folder_;
  // Set only when WinMain returns, so it stays empty while the program runs and when the script
  // ends first.
  std::optional<int> exit_code_;
};

}  // namespace

// The driver lives inside the try block, so an exception destroys it, and with it the scenario's
// folder, before the handler builds the message.
std::string PlayOnStandIn(std::string_view text, const std::string& name, const Checks& checks) {
  try {
    StandInDriver driver;
    return Play(text, name, driver, checks);
  } catch (const std::exception& error) {
    return name + ": " + error.what();
  }
}

}  // namespace skarvel::scenario
