// What the scenario player needs of a running program: to see what it shows,
// to act as its user, and to put files into its folder and read them back.
// Two drivers implement it: the program on the stand-in for Win32, run in the
// test's own process (tests/platform), and the real program under Wine
// (tests/e2e). Everything a step means is decided by the player; a driver
// only answers and acts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <screen_values.h>

#include "script.h"

namespace skarvel::scenario {

using screen::Key;
using screen::MenuEntry;
using screen::Pixels;

using WindowId = std::uintptr_t;  // 0 for none

enum class WindowKind { Main, DataDialog, MessageBox, OpenDialog, SaveDialog, Other };

// A visible top-level window of the program.
struct WindowView {
  WindowId id = 0;
  WindowKind kind = WindowKind::Other;
  std::string caption;
  WindowId owner = 0;
  bool enabled = false;
};

struct BoxView {
  std::string text;
  std::vector<std::string> buttons;  // as the user reads them ("Yes", "No"), in order
  std::string default_button;        // the one Enter presses; "" for none
  bool icon = false;
};

struct ButtonView {
  std::string text;  // as the user reads it, without the & of its access key
  bool enabled = false;
};

// A window's class and frame: its outer rectangle in screen pixels and its
// style bits (GWL_STYLE).
struct FrameView {
  std::string class_name;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::uint32_t style = 0;
};

// The control that has the keyboard focus.
struct ControlView {
  int id = 0;
  bool button = false;
  std::string text;
};

// A menu item to choose: the texts of its path from the menu bar down, and
// on each level its place among the entries that are not separators (as the
// arrow keys count).
struct MenuPick {
  std::vector<std::string> texts;
  std::vector<int> places;
};

// Paths given to a driver are relative to the scenario's folder, with /
// between their parts (see CheckRelative); full paths are spelt as the
// program's platform spells them. A driver reports what it cannot do, and
// input the user could not give, by throwing std::runtime_error.
class Driver {
 public:
  virtual ~Driver() = default;

  // Runs the program, calling `advance` whenever its user may act, until
  // `advance` answers false; once the program has ended, calls it until it
  // answers false too. Exceptions from `advance` pass through.
  virtual void Run(const std::function<bool()>& advance) = 0;
  // Asks `problem` until it answers "" (what it checks holds) or the driver
  // gives up, and answers its last answer. A driver whose program is at rest
  // whenever the player runs asks once.
  virtual std::string Until(const std::function<std::string()>& problem) = 0;
  // The step about to be taken.
  virtual void Starting(const Step& step) = 0;

  // ---- What the program shows
  virtual std::vector<WindowView> Windows() = 0;  // main window, dialogs, message boxes
  virtual WindowId Active() = 0;
  virtual std::optional<BoxView> Box(WindowId box) = 0;
  virtual std::optional<FrameView> Frame(WindowId window) = 0;
  virtual std::vector<ButtonView> Buttons(WindowId window) = 0;
  virtual std::optional<std::string> ControlText(WindowId dialog, int id) = 0;
  virtual std::optional<ControlView> Focus() = 0;
  virtual std::vector<MenuEntry> Menu() = 0;                        // the main window's menu bar
  virtual std::optional<Pixels> MainClientArea() = 0;               // as it is on the screen
  virtual std::optional<Pixels> Bitmap(std::string_view name) = 0;  // a bitmap resource of the program
  virtual std::optional<int> ExitCode() = 0;                        // once the program has ended

  // ---- Acting as the user
  virtual void Choose(const MenuPick& item) = 0;  // in the main window's menu
  virtual void PostCommand(int id) = 0;           // WM_COMMAND to the active window
  virtual void Type(WindowId dialog, int control, std::string_view text) = 0;
  virtual void Paste(WindowId dialog, int control, std::string_view text) = 0;
  virtual void Press(Key key) = 0;
  virtual void Click(WindowId window, std::string_view button) = 0;
  virtual void CloseActive() = 0;                     // its close box
  virtual void Pick(std::string_view full_path) = 0;  // in the active file dialog
  virtual void CancelFileDialog() = 0;
  virtual void Resize(int width, int height) = 0;  // the main window's outer size

  // ---- The scenario's folder
  virtual std::string FullPath(std::string_view path) = 0;
  virtual void MakeFile(std::string_view path, std::string_view bytes) = 0;  // with its folders
  virtual void MakeFull(std::string_view path) = 0;                          // opens for writing, refuses every write
  virtual void MakeUnreadable(std::string_view path) = 0;                    // exists, cannot be opened for reading
  virtual std::optional<std::string> ReadFile(std::string_view path) = 0;
  virtual bool Exists(std::string_view path) = 0;
};

}  // namespace skarvel::scenario
