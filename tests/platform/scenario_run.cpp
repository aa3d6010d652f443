/*
 * Plays a parsed scenario against the program, with the scripted steps standing in for the user.
 * Run makes a temporary folder and a Player, whose Play calls WinMain; while the program runs, the
 * host calls OnWait when input is wanted. OnWait performs checks and file steps until it reaches
 * one input step, hands that to Act and returns. Once WinMain is back, Play performs what remains,
 * where input is no longer allowed. Both loops advance the same position in the script. Faults
 * travel as exceptions to Run, which turns them into its answer and then cleans up.
 */
#include "scenario_run.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <skarvel_host.h>

#include "ui.h"

namespace skarvel::scenario {
namespace {

namespace fs = std::filesystem;

// The dialog's fields by their labels, in control order (ids 1000 to 1008).
const std::vector<std::string> kFieldLabels = {"Cr", "Ct", "S", "Theta", "Radius", "# of Fins", "Xt", "Zt", "Nose Cp"};
constexpr int kFirstFieldId = 1000;

const std::map<std::string, host::Key, std::less<>> kKeys = {
    {"Enter", host::Key::Enter},        {"Esc", host::Key::Escape},  {"Tab", host::Key::Tab},
    {"Shift+Tab", host::Key::ShiftTab}, {"Space", host::Key::Space}, {"Backspace", host::Key::Backspace},
    {"Alt+F4", host::Key::AltF4}};

// Keeps a text on one line inside a failure message: a newline is shown as \n, and quotes and
// backslashes get a backslash in front.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The whole text must be one decimal int: "-5" passes, while "", "12x", "+5" and a value too large
// for int are failures.
int Number(const Step& step, const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw Failure(step.line, "'" + text + "' is not a number");
  return value;
}

// State of a single playing. It holds references to the scenario and the checks, so both must
// outlive it.
class Player {
 public:
  Player(const Scenario& scenario, const std::map<std::string, Check>& checks, fs::path folder)
      : scenario_(scenario), checks_(checks), folder_(std::move(folder)) {}

  // The order matters: the platform is reset before the module is loaded and the input source set,
  // and the global rocket data is cleared so that values from an earlier run in the same process
  // don't carry over.
  void Play() {
    host::ResetPlatform();
    g_CurrentRocket = RocketData{};
    instance_ = host::LoadModule(host::ProgramResources());
    host::SetInputSource([this] { OnWait(); });
    // WinMain takes a pointer to non-const char, so it gets a writable array instead of a string
    // literal.
    char command_line[] = "";
    exit_code_ = WinMain(instance_, nullptr, command_line, 1 /* SW_SHOWNORMAL */);
    // Set before the remaining steps are performed, because 'expect exit' fails while this is
    // false.
    ended_ = true;
    while (next_ < scenario_.steps.size()) {
      const Step& step = scenario_.steps[next_++];
      if (IsInput(step))
        throw Failure(step.line, "the program has already ended (WinMain returned " + std::to_string(exit_code_) + ")");
      Perform(step);
    }
    if (!exit_checked_) {
      throw Failure(scenario_.steps.empty() ? 0 : scenario_.steps.back().line,
                    "the program ended, and no 'expect exit' says how");
    }
  }

 private:
  // The program waits for input: check what it shows, then act once.
  void OnWait() {
    // The main window doesn't exist until WinMain has created it, so it is looked up again at each
    // wait.
    UpdateMain();
    for (;;) {
      // Returning without input would leave the program waiting with nothing left to feed it, so
      // running out of steps is a failure.
      if (next_ >= scenario_.steps.size()) {
        throw Failure(scenario_.steps.empty() ? 0 : scenario_.steps.back().line,
                      "the program waits for input (" + DescribeActive() + ") but the script has ended");
      }
      const Step& step = scenario_.steps[next_++];
      if (!IsInput(step)) {
        Perform(step);
        continue;
      }
      const HWND active = host::ActiveWindow();
      const auto info = host::Describe(active);
      // A message box or dialog must have been matched by an expect step before the user may act
      // on it. Plain windows are exempt, and a window once acknowledged needs no second look when
      // it becomes active again.
      if (info && info->kind != host::Kind::Window && !acknowledged_.contains(active)) {
        throw Failure(step.line, "the program shows " + DescribeActive() + ", which no expect step has looked at");
      }
      try {
        Act(step);
      } catch (const host::InputError& error) {
        // The host's error knows nothing of the script, so the step's line is added here.
        throw Failure(step.line, error.what());
      }
      // One input per wait: the program must react before the next step looks at the result.
      return;
    }
  }

  // Takes the first top-level window of the plain kind, passing over boxes and dialogs. If there
  // is none, main_ keeps its previous value.
  void UpdateMain() {
    for (HWND hwnd : host::TopLevelWindows()) {
      if (host::Describe(hwnd)->kind == host::Kind::Window) {
        main_ = hwnd;
        return;
      }
    }
  }

  std::string DescribeActive() const {
    const HWND active = host::ActiveWindow();
    const auto info = host::Describe(active);
    if (!info) return "no active window";
    switch (info->kind) {
      case host::Kind::MessageBox: {
        const auto box = host::BoxOf(active);
        return "a message box " + Quoted(box->caption) + " saying " + Quoted(box->text);
      }
      case host::Kind::Dialog: return "the dialog " + Quoted(info->text);
      case host::Kind::OpenDialog: return "an open dialog";
      case host::Kind::SaveDialog: return "a save dialog";
      default: return active == main_ ? "the main window" : "the window " + Quoted(info->text);
    }
  }

  // Replaces two forms inside a word: {path:a.txt} becomes the full path of a.txt in the
  // scenario's folder, and {3*a} becomes aaa. Other text, braces included, is copied as it stands.
  // Inserted text isn't scanned again.
  std::string Expand(const Step& step, const std::string& text) const {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
      if (text.compare(i, 6, "{path:") == 0) {
        const std::size_t end = text.find('}', i);
        if (end == std::string::npos) throw Failure(step.line, "{path: without }");
        out += FullPath(step, text.substr(i + 6, end - i - 6));
        i = end + 1;
        continue;
      }
      if (text[i] == '{') {
        const std::size_t star = text.find('*', i);
        const std::size_t end = text.find('}', i);
        // Exactly one character must lie between '*' and '}'. In {3*a} the star is at 2 and the
        // brace at 4, which fits; {3*ab} has its brace at 5 and stays literal. So does a count of
        // 0 or one that isn't a number.
        if (star != std::string::npos && end == star + 2) {
          int count = 0;
          const auto [stop, error] = std::from_chars(text.data() + i + 1, text.data() + star, count);
          if (error == std::errc{} && stop == text.data() + star && count > 0) {
            out.append(static_cast<std::size_t>(count), text[star + 1]);
            i = end + 1;
            continue;
          }
        }
      }
      out += text[i++];
    }
    return out;
  }

  // An absolute path is refused because the / operator would drop folder_ and use that path alone.
  std::string FullPath(const Step& step, const std::string& relative) const {
    if (relative.empty() || relative.front() == '/')
      throw Failure(step.line, "a path must be relative to the scenario's folder");
    return (folder_ / relative).string();
  }

  std::string Arg(const Step& step, std::size_t index) const {
    if (index >= step.args.size()) throw Failure(step.line, "'" + step.verb + "' needs more words");
    return Expand(step, step.args[index]);
  }

  // Counts the words after the verb. For 'expect' that includes the kind of expectation, so
  // 'expect field Cr 1' has three.
  void ArgCount(const Step& step, std::size_t count) const {
    if (step.args.size() != count)
      throw Failure(step.line, "'" + step.verb + "' takes " + std::to_string(count) + " words here");
  }

  // A missing option is a failure, so an expectation can't leave out a property that Expect asks
  // for.
  std::string Option(const Step& step, const char* key) const {
    const auto found = step.options.find(key);
    if (found == step.options.end()) throw Failure(step.line, std::string("needs ") + key + "=");
    return Expand(step, found->second);
  }

  HWND Owner(const Step& step, const std::string& name) const {
    if (name == "none") return nullptr;
    if (name == "main") return main_;
    if (name == "dialog") {
      for (HWND hwnd : host::TopLevelWindows()) {
        if (host::Describe(hwnd)->kind == host::Kind::Dialog) return hwnd;
      }
      throw Failure(step.line, "owner=dialog, but no dialog is open");
    }
    throw Failure(step.line, "owner must be main, dialog or none");
  }

  // Gives the word that an owner= option is compared with. Null is tested first because main_ is
  // itself null until a main window has been found.
  std::string OwnerName(HWND owner) const {
    if (owner == nullptr) return "none";
    if (owner == main_) return "main";
    const auto info = host::Describe(owner);
    return info && info->kind == host::Kind::Dialog ? "dialog" : "another window";
  }

  // Looks only at the active window: one of the right kind behind another doesn't count.
  HWND ActiveOf(const Step& step, host::Kind kind, const char* what) const {
    const HWND active = host::ActiveWindow();
    const auto info = host::Describe(active);
    if (!info || info->kind != kind)
      throw Failure(step.line, std::string("expected ") + what + ", but the program shows " + DescribeActive());
    return active;
  }

  // Accepts a label or a control id: "Theta" is at index 3 and gives 1003, and "1003" finds the
  // same control. An id of 0 means that no label matched, since label ids start at 1000; Number
  // then rejects a name that is no number either.
  HWND Field(const Step& step, const std::string& name) const {
    const HWND dialog = ActiveOf(step, host::Kind::Dialog, "the dialog");
    int id = 0;
    for (std::size_t i = 0; i < kFieldLabels.size(); ++i) {
      if (kFieldLabels[i] == name) id = kFirstFieldId + static_cast<int>(i);
    }
    if (id == 0) id = Number(step, name);
    const HWND control = host::FindControl(dialog, id);
    if (control == nullptr) throw Failure(step.line, "the dialog has no field " + name);
    return control;
  }

  void Same(const Step& step, const std::string& what, const std::string& shown, const std::string& wanted) const {
    if (shown != wanted) throw Failure(step.line, what + " is " + Quoted(shown) + ", expected " + Quoted(wanted));
  }

  // Carries out one input step on the active window. OnWait calls it only for input verbs, each of
  // which has a branch here. What the host refuses arrives as InputError and is given its line in
  // OnWait.
  void Act(const Step& step) {
    const std::string& verb = step.verb;
    if (verb == "menu") {
      // A single word that starts with a digit is a command number, as in 'menu 40011'; otherwise
      // the words are the path through the menus. The cast is needed because isdigit is undefined
      // for negative char values.
      if (step.args.size() == 1 && std::isdigit(static_cast<unsigned char>(step.args[0][0]))) {
        host::ChooseMenuCommand(Number(step, step.args[0]));
      } else {
        if (step.args.empty()) throw Failure(step.line, "'menu' needs the item's path");
        host::ChooseMenuItem(step.args);
      }
    } else if (verb == "command") {
      ArgCount(step, 1);
      host::PostCommand(Number(step, step.args[0]));
    } else if (verb == "type" || verb == "paste") {
      ArgCount(step, 2);
      // TypeText and PasteText take no target, so the field must have the focus first.
      host::FocusControl(Field(step, step.args[0]));
      if (verb == "type") {
        host::TypeText(Arg(step, 1));
      } else {
        host::PasteText(Arg(step, 1));
      }
    } else if (verb == "key") {
      ArgCount(step, 1);
      const auto key = kKeys.find(step.args[0]);
      if (key == kKeys.end()) throw Failure(step.line, "unknown key '" + step.args[0] + "'");
      host::PressKey(key->second);
    } else if (verb == "press") {
      ArgCount(step, 1);
      const HWND button = host::FindButton(host::ActiveWindow(), Arg(step, 0));
      if (button == nullptr) throw Failure(step.line, DescribeActive() + " has no button " + Quoted(Arg(step, 0)));
      host::Click(button);
    } else if (verb == "close") {
      ArgCount(step, 0);
      host::CloseActiveWindow();
    } else if (verb == "pick") {
      ArgCount(step, 1);
      host::ChooseFile(FullPath(step, Arg(step, 0)));
    } else if (verb == "cancel") {
      ArgCount(step, 0);
      host::CancelFileDialog();
    } else if (verb == "resize") {
      ArgCount(step, 2);
      host::ResizeActiveWindow(Number(step, step.args[0]), Number(step, step.args[1]));
    }
  }

  // Carries out a step that isn't input, both during a wait and after the program has ended. Parse
  // admits no other verbs, so what falls through to Expect is an 'expect' step.
  void Perform(const Step& step) {
    if (step.verb == "file") {
      ArgCount(step, 2);
      const fs::path path = FullPath(step, Arg(step, 0));
      fs::create_directories(path.parent_path());
      // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of this
      // statement, so the file is complete before the next step.
      std::ofstream(path, std::ios::binary) << Arg(step, 1);
    } else if (step.verb == "unreadable") {
      ArgCount(step, 1);
      MakeUnreadable(step, FullPath(step, Arg(step, 0)));
    } else if (step.verb == "full") {
      ArgCount(step, 1);
      // Opens like any file, but every write fails as on a full disk.
      const fs::path path = FullPath(step, Arg(step, 0));
      fs::create_directories(path.parent_path());
      // Throws if something already exists at the path; Run then reports the error without a line
      // number.
      fs::create_symlink("/dev/full", path);
    } else if (step.verb == "check") {
      ArgCount(step, 1);
      const auto check = checks_.find(step.args[0]);
      if (check == checks_.end()) throw Failure(step.line, "no check named " + step.args[0]);
      // A check returns nothing, so it fails the scenario by throwing.
      check->second(folder_);
    } else {
      Expect(step);
    }
  }

  // Something that exists but that no one can open for reading, root
  // included: a local socket.
  void MakeUnreadable(const Step& step, const std::string& path) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the terminating zero, which the zeroed address supplies: where sun_path has
    // 108 bytes, the longest path is 107.
    if (path.size() >= sizeof(address.sun_path))
      throw Failure(step.line, "the path is too long for an unreadable entry");
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // Closing the descriptor doesn't remove the entry that bind made in the file system, and
    // opening that entry as a file fails.
    if (fd >= 0) close(fd);
    if (!bound) throw Failure(step.line, "cannot make " + path);
  }

  // Compares one aspect of the program with the step and throws at the first difference. The
  // branches for boxes and dialogs record the window as acknowledged only after their comparisons
  // have held, which is what lets the next input through in OnWait.
  void Expect(const Step& step) {
    if (step.args.empty()) throw Failure(step.line, "'expect' needs what to expect");
    const std::string& what = step.args[0];
    if (what == "box") {
      const HWND box = ActiveOf(step, host::Kind::MessageBox, "a message box");
      const host::MessageBoxInfo info = *host::BoxOf(box);
      Same(step, "the box's caption", info.caption, Option(step, "caption"));
      Same(step, "the box's text", info.text, Option(step, "text"));
      std::string buttons;
      // The labels are joined in the box's own order, as in Yes/No, so the order is checked too.
      for (const std::string& button : info.buttons) buttons += (buttons.empty() ? "" : "/") + button;
      Same(step, "the box's buttons", buttons, Option(step, "buttons"));
      Same(step, "the box's default button", info.default_button, Option(step, "default"));
      Same(step, "the box's owner", OwnerName(info.owner), Option(step, "owner"));
      if (info.icon != 0) throw Failure(step.line, "the box shows an icon");
      acknowledged_.insert(box);
    } else if (what == "dialog") {
      const HWND dialog = ActiveOf(step, host::Kind::Dialog, "the dialog");
      Same(step, "the dialog's caption", host::Describe(dialog)->text, Option(step, "caption"));
      Same(step, "the dialog's owner", OwnerName(host::Describe(dialog)->owner), Option(step, "owner"));
      acknowledged_.insert(dialog);
    } else if (what == "open-dialog" || what == "save-dialog") {
      const HWND dialog =
          ActiveOf(step, what == "open-dialog" ? host::Kind::OpenDialog : host::Kind::SaveDialog, what.c_str());
      Same(step, "the file dialog's owner", OwnerName(host::Describe(dialog)->owner), Option(step, "owner"));
      acknowledged_.insert(dialog);
    } else if (what == "main") {
      ArgCount(step, 1);
      // Being active isn't enough: a second top-level window also fails this.
      if (host::ActiveWindow() != main_ || host::TopLevelWindows().size() != 1) {
        throw Failure(step.line, "expected the main window alone, but the program shows " + DescribeActive());
      }
    } else if (what == "fields") {
      // The word "fields" plus one value for each of the nine labels, in control order, makes ten
      // words.
      ArgCount(step, 1 + kFieldLabels.size());
      for (std::size_t i = 0; i < kFieldLabels.size(); ++i) {
        Same(step, "field " + kFieldLabels[i], host::Describe(Field(step, kFieldLabels[i]))->text, Arg(step, 1 + i));
      }
    } else if (what == "field") {
      ArgCount(step, 3);
      Same(step, "field " + step.args[1], host::Describe(Field(step, step.args[1]))->text, Arg(step, 2));
    } else if (what == "focus") {
      ArgCount(step, 2);
      ExpectFocus(step, step.args[1]);
    } else if (what == "picture") {
      ArgCount(step, 2);
      ExpectPicture(step, step.args[1]);
    } else if (what == "file") {
      ArgCount(step, 3);
      std::ifstream in(FullPath(step, Arg(step, 1)), std::ios::binary);
      if (!in) throw Failure(step.line, "there is no file " + step.args[1]);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      Same(step, "file " + step.args[1], bytes, Arg(step, 2));
    } else if (what == "no-file") {
      ArgCount(step, 2);
      if (fs::exists(FullPath(step, Arg(step, 1)))) throw Failure(step.line, step.args[1] + " exists");
    } else if (what == "exit") {
      ArgCount(step, 2);
      // During a wait the program hasn't returned yet, so this expectation can hold only in the
      // steps performed after WinMain.
      if (!ended_) throw Failure(step.line, "the program is still running: it shows " + DescribeActive());
      if (exit_code_ != Number(step, step.args[1]))
        throw Failure(step.line, "WinMain returned " + std::to_string(exit_code_));
      exit_checked_ = true;
    } else {
      throw Failure(step.line, "unknown expectation '" + what + "'");
    }
  }

  // An edit control's text is what the user typed, so it is named by its label instead: id 1004
  // gives index 4, "Radius". An edit with an id outside the labels is shown by number, and other
  // controls by their own text.
  void ExpectFocus(const Step& step, const std::string& name) const {
    const auto focus = host::Describe(host::FocusWindow());
    if (!focus) throw Failure(step.line, "nothing has the focus");
    std::string shown = focus->text;
    if (focus->kind == host::Kind::Edit) {
      const int index = focus->id - kFirstFieldId;
      shown = index >= 0 && index < static_cast<int>(kFieldLabels.size())
                  ? kFieldLabels[static_cast<std::size_t>(index)]
                  : std::to_string(focus->id);
    }
    Same(step, "the focus", shown, name);
  }

  // The main window shows the bitmap at the top left of its client area and
  // the white background beyond it.
  void ExpectPicture(const Step& step, const std::string& name) const {
    const auto bitmap = host::ResourceBitmap(instance_, name);
    if (!bitmap) throw Failure(step.line, "the program has no bitmap " + name);
    const host::Picture shown = host::ClientPixels(main_);
    // With no pixels the loops below would compare nothing and the expectation would hold without
    // proof.
    if (shown.width == 0 || shown.height == 0) throw Failure(step.line, "the main window has no client area");
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        // Only the visible part is compared, so a bitmap larger than the client area is checked as
        // far as it shows.
        const bool inside = x < bitmap->width && y < bitmap->height;
        const std::uint32_t wanted = inside ? bitmap->At(x, y) : 0xFFFFFF;
        if (shown.At(x, y) != wanted) {
          std::ostringstream out;
          out << "the main window's pixel at " << x << "," << y << " is 0x" << std::hex << shown.At(x, y)
              << ", expected 0x" << wanted << (inside ? " from " + name : " (white)");
          throw Failure(step.line, out.str());
        }
      }
    }
  }

  const Scenario& scenario_;
  const std::map<std::string, Check>& checks_;
  fs::path folder_;
  // Moved on before a step is carried out, so OnWait and Play never take the same step twice.
  std::size_t next_ = 0;
  HINSTANCE instance_ = nullptr;
  HWND main_ = nullptr;
  // Boxes and dialogs that an expect step has matched; OnWait refuses input to others.
  std::set<HWND> acknowledged_;
  bool ended_ = false;
  bool exit_checked_ = false;
  int exit_code_ = 0;
};

}  // namespace

std::string Run(const Scenario& scenario, const std::map<std::string, Check>& checks) {
  std::string folder_template = (fs::temp_directory_path() / "skarvel-scenario-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so folder_template holds the real path
  // afterwards.
  if (mkdtemp(folder_template.data()) == nullptr) return "cannot make a folder for the scenario";
  const fs::path folder = folder_template;
  std::string outcome;
  try {
    Player(scenario, checks, folder).Play();
  } catch (const Failure& failure) {
    outcome = scenario.name + ", " + failure.what();
  } catch (const std::exception& error) {
    outcome = scenario.name + ": " + error.what();
  }
  // The input source captured the Player, which no longer exists here, so it is removed before the
  // platform is reset.
  host::SetInputSource(nullptr);
  host::ResetPlatform();
  std::error_code ignored;
  // The error_code form doesn't throw, so a folder that can't be removed doesn't change the
  // outcome.
  fs::remove_all(folder, ignored);
  return outcome;
}

}  // namespace skarvel::scenario
