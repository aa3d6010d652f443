/*
 * Plays a script of steps against the running program through its windows and reports what does
 * not hold as test failures. Play hands the steps in order to Take, which makes files, checks, or
 * gives input. Window checks poll through Check until they hold, and those for boxes and dialogs
 * note the window in seen_; BeforeInput refuses input while a dialog is open that is not noted
 * there. The first failure or skip ends the run, and a script without one must have passed expect
 * exit, which sets ended_. File locks and links last until the Player is destroyed.
 */
#include "scenario_player.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "keys.h"
#include "menu_probe.h"
#include "screenshot.h"
#include "skarvel_screens.h"
#include "windows_of.h"

namespace e2e {
namespace {

// Paired by index with kFieldIds: ControlId turns "Ct", at index 1, into kFieldIds[1], so both
// must keep the same order.
constexpr std::array<const char*, 9> kFieldNames = {"Cr",        "Ct", "S",  "Theta",  "Radius",
                                                    "# of Fins", "Xt", "Zt", "Nose Cp"};
constexpr unsigned kWhite = 0xFFFFFFu;

bool IsDialogClass(HWND window) { return window && ClassOf(window) == kDialogClass; }

// Told apart from other dialogs by its content: the control with the first field's id must exist
// and be an edit box. A null window gives false.
bool IsDataDialog(HWND window) {
  HWND first = IsDialogClass(window) ? GetDlgItem(window, kFieldIds[0]) : nullptr;
  return first && ClassOf(first) == "Edit";
}

bool IsFileDialog(HWND window) { return IsDialogClass(window) && FileNameBox(window) != nullptr; }

// Data and file dialogs share the window class, so they are ruled out before the message text
// control is looked for.
bool IsMessageBox(HWND window) {
  return IsDialogClass(window) && !IsDataDialog(window) && !IsFileDialog(window) &&
         GetDlgItem(window, kMessageTextId) != nullptr;
}

// A caption such as "&Yes" marks its access key with an ampersand; without it, the caption equals
// the plain "Yes" of a script.
std::string WithoutAmpersands(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

struct ButtonSearch {
  std::string name;
  HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so the first visible match wins and hidden buttons are
// passed over.
BOOL CALLBACK MatchButton(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ButtonSearch*>(param);
  if (ClassOf(child) == "Button" && IsWindowVisible(child) && WithoutAmpersands(TextOf(child)) == search->name) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

HWND ButtonNamed(HWND window, const std::string& name) {
  ButtonSearch search{name};
  EnumChildWindows(window, MatchButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The message goes to a window of another process, so the wait is capped at 2 seconds and given up
// if that thread hangs. A control with the icon style counts only if it answers with an icon that
// is not null.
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

// How a step's path is spelt on this platform.
std::string BackslashPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// The prefix lifts the MAX_PATH limit and switches off the usual path clean-up, so the path must
// be absolute and use backslashes. Each byte becomes one wide character, which keeps ASCII text as
// it is.
std::wstring LongPathForm(const std::string& path) { return L"\\\\?\\" + std::wstring(path.begin(), path.end()); }

// Makes the folders that lead to `path`.
void MakeFoldersOf(const std::string& path) {
  // The search starts at index 3, past a drive root such as C:\. For C:\a\b\f.txt it makes C:\a
  // and then C:\a\b, parents first, and leaves the file name out. A folder that is already there
  // only makes its call fail, and the loop goes on.
  for (size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1))
    CreateDirectoryW(LongPathForm(path.substr(0, slash)).c_str(), nullptr);
}

bool MakeFileWithFolders(const std::string& path, const std::string& bytes) {
  MakeFoldersOf(path);
  // CREATE_ALWAYS empties a file that is already there, so no old bytes stay behind a shorter
  // text.
  return WriteAndClose(
      CreateFileW(LongPathForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
      bytes);
}

// The Unix path of a Windows path, through Wine's own conversion.
std::optional<std::string> UnixPathOf(const std::string& path) {
  using ToUnix = char*(__cdecl*)(const wchar_t*);
  // This export belongs to Wine's kernel32; on Windows itself the lookup gives null and the caller
  // gets nothing.
  auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return std::nullopt;
  const std::wstring wide(path.begin(), path.end());
  char* unix_path = to_unix(wide.c_str());
  if (!unix_path) return std::nullopt;
  std::string result = unix_path;
  // Wine takes the result from the process heap and leaves freeing it to the caller, so it is
  // copied first.
  HeapFree(GetProcessHeap(), 0, unix_path);
  return result;
}

// Starts a Unix program (Wine starts those too; its end cannot be awaited).
void RunUnixCommand(std::string command_line) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The command line must be a writable buffer, which the string taken by value provides. A failed
  // start is not reported here: callers wait for the effect of the command instead.
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return;
  // Closing the handles does not end the process; it only gives up this side's hold on it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

bool SetClipboardText(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The clipboard wants movable global memory, and CF_TEXT needs the closing zero, hence the extra
  // byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool ok = false;
  if (memory) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it must not be freed here.
    ok = SetClipboardData(CF_TEXT, memory) != nullptr;
  }
  CloseClipboard();
  return ok;
}

// Holds the state of one run. It cannot be copied, because its destructor closes the locks and
// removes the links, and that must happen once.
class Player {
 public:
  explicit Player(AppSession& app) : app_(app) {}
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player() {
    for (HANDLE lock : locks_) CloseHandle(lock);
    // Wine can neither delete these links nor see them in a listing.
    for (size_t i = 0; i < links_.size(); ++i) {
      RunUnixCommand("Z:\\bin\\rm -f " + links_[i]);
      // The end of rm cannot be awaited, so its effect is: up to 5 seconds until the path no
      // longer opens. Access 0 asks for neither reading nor writing, only whether the path opens
      // at all.
      WaitFor(
          [&] {
            HANDLE file = CreateFileA(link_paths_[i].c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) return true;
            CloseHandle(file);
            return false;
          },
          5s);
    }
  }

  void Play(const std::vector<ScenarioStep>& steps) {
    for (const ScenarioStep& step : steps) {
      std::string shown;
      for (const auto& word : step.words) shown += word + " ";
      for (const auto& [key, value] : step.options) shown += key + "=" + value + " ";
      // The trace lasts to the end of the loop body, so a failure raised deep inside Take still
      // names the script line.
      SCOPED_TRACE("line " + std::to_string(step.line) + ": " + shown);
      if (verbose_) std::fprintf(stderr, "line %d: %s\n", step.line, shown.c_str());
      Take(step);
      // An ASSERT macro leaves only the function it stands in, so the run is stopped here; later
      // steps would meet the program in a state the script did not plan for.
      if (testing::Test::HasFailure() || testing::Test::IsSkipped()) return;
    }
    // Only expect exit sets ended_, so a script without that step fails here even if all its steps
    // passed.
    if (!ended_) ADD_FAILURE() << "the script is over but the program still runs";
  }

 private:
  DWORD Pid() const { return app_.Pid(); }
  HWND Main() const { return app_.Main(); }
  HWND Active() const { return ActiveOf(Main()); }

  std::string Text(const std::string& raw) const {
    return ExpandScenarioText(raw, [&](const std::string& name) { return PathOf(name); });
  }
  std::string PathOf(const std::string& relative) const { return app_.PathIn(BackslashPath(relative)); }
  // A missing word is reported and answered with a static empty string, so the reference stays
  // valid and the step can run on until Play sees the failure.
  const std::string& Word(const ScenarioStep& step, size_t i) const {
    static const std::string kNone;
    if (i < step.words.size()) return step.words[i];
    ADD_FAILURE() << "missing word " << i << " in this step";
    return kNone;
  }

  HWND DataDialog() const {
    for (HWND window : VisibleTopWindows(Pid()))
      if (IsDataDialog(window)) return window;
    return nullptr;
  }

  // The short names are what a script writes after owner=, such as owner=main; other windows are
  // given by class and title.
  std::string Describe(HWND window) const {
    if (!window) return "none";
    if (window == Main()) return "main";
    if (IsDataDialog(window)) return "dialog";
    return ClassOf(window) + " \"" + TextOf(window) + "\"";
  }

  // Polls `problem` until it answers "" (the check holds) or time is up.
  void Check(const std::function<std::string()>& problem) {
    std::string last;
    // Each attempt overwrites last, so on a timeout the failure shows the latest problem. The
    // function may run many times and should change state only when it answers "".
    if (!WaitFor([&] { return (last = problem()).empty(); })) ADD_FAILURE() << last;
  }

  std::string OwnerProblem(HWND window, const ScenarioStep& step) const {
    const auto wanted = step.options.find("owner");
    if (wanted == step.options.end()) return "";
    const std::string actual = Describe(GetWindow(window, GW_OWNER));
    return actual == wanted->second ? "" : "owned by " + actual + ", not " + wanted->second;
  }

  // An option that the step does not give is not checked. PrintToString quotes and escapes both
  // texts, so blanks and line breaks show in the failure.
  std::string OptionProblem(const ScenarioStep& step, const char* key, const std::string& actual) const {
    const auto wanted = step.options.find(key);
    if (wanted == step.options.end()) return "";
    const std::string expected = Text(wanted->second);
    if (actual == expected) return "";
    return std::string(key) + " is " + testing::PrintToString(actual) + ", not " + testing::PrintToString(expected);
  }

  // A window the user must deal with next, or nullptr while there is none.
  HWND WaitForActive(const std::function<bool(HWND)>& fits, const char* what) {
    HWND found = nullptr;
    // A window below a modal dialog is disabled and takes no input, hence the test for it. The
    // predicate comes last, so it is not called with a null window.
    if (!WaitFor([&] {
          found = Active();
          return found && IsWindowVisible(found) && IsWindowEnabled(found) && fits(found);
        })) {
      ADD_FAILURE() << "no " << what << " is active (active: " << Describe(Active()) << ")";
      return nullptr;
    }
    return found;
  }

  // Tries a field name first, then a number, then a button caption: "Ct" gives that field's id,
  // "12" gives 12 and "OK" the id of the button so labelled. An answer of 0 means there is no such
  // control.
  int ControlId(HWND window, const std::string& name) const {
    for (size_t i = 0; i < kFieldNames.size(); ++i)
      if (name == kFieldNames[i]) return kFieldIds[i];
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) return std::atoi(name.c_str());
    HWND button = ButtonNamed(window, name);
    return button ? GetDlgCtrlID(button) : 0;
  }

  // Every window that opened must have been looked at by an expect step.
  void BeforeInput() {
    if (ended_) {
      ADD_FAILURE() << "input after the program ended";
      return;
    }
    // Without this, a key step could close an unexpected box and the script would go on as if it
    // had not opened.
    for (HWND window : VisibleTopWindows(Pid()))
      if (window != Main() && IsDialogClass(window) && !seen_.count(window))
        ADD_FAILURE() << Describe(window) << " opened, but no expect step looked at it";
  }

  // File and expect steps skip BeforeInput, so they may come while a new dialog is open or after
  // the program has ended. The step must hold at least one word.
  void Take(const ScenarioStep& step) {
    const std::string& name = step.words[0];
    if (name == "file") return MakeFile(step);
    if (name == "full") return MakeFullFile(step);
    if (name == "unreadable") return MakeUnreadable(step);
    if (name == "expect") return Expect(step);
    if (name == "check") {
      ADD_FAILURE() << "this runner has no C++ check " << Word(step, 1);
      return;
    }
    BeforeInput();
    // ADD_FAILURE in BeforeInput does not leave this function, so the outcome is asked for before
    // any input goes out.
    if (testing::Test::HasFailure()) return;
    if (name == "menu") return Menu(step);
    if (name == "command") return CommandStep(step);
    if (name == "type" || name == "paste") return TypeOrPaste(step, name == "paste");
    if (name == "key") return Key(step);
    if (name == "press") return Press(step);
    if (name == "close") return Close();
    if (name == "pick") return Pick(step);
    if (name == "cancel") return CancelFileDialog();
    if (name == "resize") return Resize(step);
    ADD_FAILURE() << "unknown step " << name;
  }

  // ---- files ----

  void MakeFile(const ScenarioStep& step) {
    const std::string path = PathOf(Text(Word(step, 1)));
    EXPECT_TRUE(MakeFileWithFolders(path, Text(Word(step, 2)))) << "cannot make " << path;
  }

  void MakeFullFile(const ScenarioStep& step) {
    const std::string path = PathOf(Text(Word(step, 1)));
    MakeFoldersOf(path);
    const auto unix_path = UnixPathOf(path);
    ASSERT_TRUE(unix_path.has_value()) << "no Unix path for " << path;
    // Like a full disk: a link to /dev/full, made by the Unix ln (Wine runs
    // Unix programs too, but does not wait for them), which opens for
    // writing and refuses every write.
    RunUnixCommand("Z:\\bin\\ln -sf /dev/full " + *unix_path);
    // Noted before the link is tested, so that the destructor removes it even if an assertion
    // below fails. Both lists grow together: the same index means the same link.
    links_.push_back(*unix_path);
    link_paths_.push_back(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    // The Unix ln runs on by itself, so opening is retried for up to 5 seconds. OPEN_EXISTING
    // keeps a missing link from being made as a plain file.
    ASSERT_TRUE(WaitFor(
        [&] {
          file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
          return file != INVALID_HANDLE_VALUE;
        },
        5s))
        << "no link to /dev/full at " << *unix_path;
    DWORD written = 0;
    // A plain file would take this byte, and then a script about failed writes would prove
    // nothing.
    const bool refused = !WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(refused) << path << " takes writes: it is no full disk";
  }

  void MakeUnreadable(const ScenarioStep& step) {
    const std::string path = PathOf(Text(Word(step, 1)));
    ASSERT_TRUE(MakeFileWithFolders(path, "1 2 3")) << "cannot make " << path;
    // It exists, but held open without sharing, nobody else can open it.
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE) << "cannot hold " << path;
    // Kept until the Player is destroyed, so the file stays closed to others for the rest of the
    // script.
    locks_.push_back(lock);
  }

  // ---- checks ----

  void Expect(const ScenarioStep& step) {
    const std::string& what = Word(step, 1);
    // The lambdas here capture by reference, which holds because Check has finished polling when
    // it returns.
    if (what == "main") return Check([&] { return MainProblem(); });
    if (what == "box") return Check([&] { return BoxProblem(step); });
    if (what == "dialog") return Check([&] { return DialogProblem(step); });
    if (what == "open-dialog" || what == "save-dialog")
      return Check([&] { return FileDialogProblem(step, what == "open-dialog"); });
    if (what == "fields") return Check([&] { return FieldsProblem(step); });
    if (what == "field") return Check([&] { return FieldProblem(step); });
    if (what == "focus") return Check([&] { return FocusProblem(step); });
    if (what == "picture") return Check([&] { return PictureProblem(Word(step, 2)); });
    if (what == "file") return Check([&] { return FileProblem(step); });
    if (what == "no-file") {
      const std::string path = PathOf(Text(Word(step, 2)));
      // Asked once and not polled, so the path must be free at the moment of this step.
      EXPECT_EQ(GetFileAttributesW(LongPathForm(path).c_str()), INVALID_FILE_ATTRIBUTES) << path << " exists";
      return;
    }
    if (what == "exit") return ExpectExit(step);
    ADD_FAILURE() << "unknown check expect " << what;
  }

  std::string MainProblem() {
    if (!IsWindow(Main())) {
      // A wait of 0 ms only asks whether the process has ended; no code means the window is gone
      // but the program still runs.
      const auto code = app_.WaitForExit(0ms);
      char ended[64];
      std::snprintf(ended, sizeof ended, "the program ended with code 0x%lX",
                    static_cast<unsigned long>(code.value_or(0)));
      return code ? ended : "the main window is gone";
    }
    // Other windows are named first, because an open dialog is often why the main window is
    // disabled or inactive.
    std::string others;
    for (HWND window : VisibleTopWindows(Pid()))
      if (window != Main()) others += " " + Describe(window);
    if (!others.empty()) return "other windows are open:" + others;
    if (!IsWindowEnabled(Main())) return "the main window is disabled";
    if (Active() != Main()) return "the main window is not active; active: " + Describe(Active());
    return "";
  }

  std::string BoxProblem(const ScenarioStep& step) {
    HWND box = Active();
    if (!IsMessageBox(box)) return "the active window is no message box: " + Describe(box);
    const MessageBoxView view = ReadMessageBox(box);
    std::string buttons;
    // The ids are joined in their order: IDYES and then IDNO give "Yes/No", a lone IDOK gives
    // "OK".
    for (int id : view.buttons) buttons += id == IDOK ? "OK" : id == IDYES ? "Yes" : id == IDNO ? "/No" : "/?";
    const std::string default_button = view.default_button == IDOK    ? "OK"
                                       : view.default_button == IDYES ? "Yes"
                                       : view.default_button == IDNO  ? "No"
                                                                      : "none";
    // The problems are worked out together and the first that is not empty is reported. No option
    // allows for an icon, so a box that shows one fails.
    for (const std::string& problem :
         {OptionProblem(step, "caption", view.caption), OptionProblem(step, "text", view.text),
          OptionProblem(step, "buttons", buttons), OptionProblem(step, "default", default_button),
          OwnerProblem(box, step), std::string(HasIcon(box) ? "the box shows an icon" : "")})
      if (!problem.empty()) return problem;
    seen_.insert(box);
    return "";
  }

  std::string DialogProblem(const ScenarioStep& step) {
    HWND dialog = Active();
    if (!IsDataDialog(dialog)) return "the active window is not the data dialog: " + Describe(dialog);
    for (const std::string& problem : {OptionProblem(step, "caption", TextOf(dialog)), OwnerProblem(dialog, step)})
      if (!problem.empty()) return problem;
    seen_.insert(dialog);
    return "";
  }

  std::string FileDialogProblem(const ScenarioStep& step, bool open) {
    HWND dialog = Active();
    // Both file dialogs have a file name box, so the caption tells opening from saving.
    const char* caption = open ? kOpenDialogCaption : kSaveDialogCaption;
    if (!IsFileDialog(dialog) || TextOf(dialog) != caption)
      return std::string("the active window is not the \"") + caption + "\" dialog: " + Describe(dialog);
    if (std::string problem = OwnerProblem(dialog, step); !problem.empty()) return problem;
    seen_.insert(dialog);
    return "";
  }

  std::string FieldsProblem(const ScenarioStep& step) {
    HWND dialog = Active();
    if (!IsDataDialog(dialog)) return "the active window is not the data dialog: " + Describe(dialog);
    FieldTexts expected;
    // The words expect and fields come first, so field 0 is word 2 and field 1 is word 3.
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = Text(Word(step, i + 2));
    const FieldTexts shown = ReadFields(dialog);
    if (shown == expected) return "";
    return "fields show " + testing::PrintToString(shown) + ", not " + testing::PrintToString(expected);
  }

  // Takes any dialog, unlike FieldsProblem, so a control of a box or file dialog can be read by
  // its numeric id.
  std::string FieldProblem(const ScenarioStep& step) {
    HWND dialog = Active();
    if (!IsDialogClass(dialog)) return "no dialog is active: " + Describe(dialog);
    const int id = ControlId(dialog, Word(step, 2));
    const std::string shown = ItemText(dialog, id);
    const std::string expected = Text(Word(step, 3));
    if (shown == expected) return "";
    return Word(step, 2) + " shows " + testing::PrintToString(shown) + ", not " + testing::PrintToString(expected);
  }

  std::string FocusProblem(const ScenarioStep& step) {
    HWND dialog = Active();
    const int id = dialog ? ControlId(dialog, Word(step, 2)) : 0;
    HWND control = id ? GetDlgItem(dialog, id) : nullptr;
    if (!control) return "the active window " + Describe(dialog) + " has no control " + Word(step, 2);
    HWND focus = FocusOf(Main());
    // Handles are compared and not ids, since an id need only be unique within its own dialog.
    if (focus == control) return "";
    return "the focus is on " + ClassOf(focus) + " \"" + TextOf(focus) + "\" (id " +
           std::to_string(focus ? GetDlgCtrlID(focus) : 0) + ")";
  }

  std::string PictureProblem(const std::string& name) {
    if (!picture_) picture_ = LoadBitmapResource(SkarvelExePath(), name.c_str());
    if (!picture_) return "cannot load bitmap " + name + " from the program";
    RECT client{};
    GetClientRect(Main(), &client);
    POINT origin{0, 0};
    ClientToScreen(Main(), &origin);
    // The client rectangle starts at 0,0, so its origin is added to get screen coordinates: an
    // origin of 10,40 and a size of 300x200 give 10,40 to 310,240.
    const RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    const auto shown = CaptureScreen(area);
    if (!shown) return "cannot capture the client area";
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        // Pixels lie row by row: in a bitmap 100 wide, x 5 and y 2 is index 205. Beyond the
        // bitmap's right and lower edges the client area must be white.
        const unsigned expected = x < picture_->width && y < picture_->height
                                      ? picture_->pixels[static_cast<size_t>(y * picture_->width + x)]
                                      : kWhite;
        // The captured rows are as wide as the client area, not as the bitmap, so the index uses
        // another width.
        const unsigned actual = (*shown)[static_cast<size_t>(y * client.right + x)];
        if (actual != expected) {
          char where[160];
          std::snprintf(where, sizeof where, "client pixel %d,%d is %06X, not %06X (client %ldx%ld, bitmap %dx%d)", x,
                        y, actual, expected, client.right, client.bottom, picture_->width, picture_->height);
          return where;
        }
      }
    }
    return "";
  }

  std::string FileProblem(const ScenarioStep& step) const {
    const std::string path = PathOf(Text(Word(step, 2)));
    const auto bytes = ReadWholeFile(path);
    const std::string expected = Text(Word(step, 3));
    // A missing file leaves bytes unset, so a step that expects an empty text still needs the file
    // to exist.
    if (bytes && *bytes == expected) return "";
    return path + " holds " + (bytes ? testing::PrintToString(*bytes) : "nothing (no file)") + ", not " +
           testing::PrintToString(expected);
  }

  void ExpectExit(const ScenarioStep& step) {
    const auto code = app_.WaitForExit();
    ASSERT_TRUE(code.has_value()) << "the program has not ended";
    // From here on BeforeInput refuses input and Play accepts the end of the script.
    ended_ = true;
    EXPECT_EQ(std::to_string(*code), Word(step, 2));
  }

  // ---- input ----

  void Menu(const ScenarioStep& step) {
    if (!WaitForActive([&](HWND w) { return w == Main(); }, "main window")) return;
    // Read at the first menu step, when the main window is active, and kept for later ones.
    if (!menu_) menu_ = ReadMenuOf(Pid(), Main());
    ASSERT_TRUE(menu_.has_value()) << "cannot read the menu";
    // Two words, as in menu 102, choose by id. Three choose by the texts of bar item and entry,
    // compared as the hook read them, ampersands included.
    const bool by_number = step.words.size() == 2;
    int bar = -1, item = -1;
    for (const MenuItem& entry : *menu_) {
      // Separators are not counted, so bar and item number the other entries from 0. With Open, a
      // separator and Save below the first bar item, Save is bar 0, item 1.
      if (entry.type & MFT_SEPARATOR) continue;
      if (entry.depth == 0) {
        ++bar;
        item = -1;
        continue;
      }
      ++item;
      const bool wanted = by_number ? std::to_string(entry.id) == Word(step, 1)
                                    : (*menu_)[ParentOf(entry)].text == Word(step, 1) && entry.text == Word(step, 2);
      if (!wanted) continue;
      // Choosing a greyed item sends no command, so the step fails here rather than at some later
      // check.
      ASSERT_EQ(entry.state & MFS_GRAYED, 0u) << "the item is greyed";
      ChooseFromMenu(Pid(), Main(), bar, item);
      return;
    }
    ADD_FAILURE() << "the menu has no such item";
  }

  // The bar item above `entry` in the menu read.
  size_t ParentOf(const MenuItem& entry) const {
    // The entry is found by its address, so it must be an element of menu_ itself and not a copy.
    // With depths 0, 1, 1, 0, 1, the entry at index 2 gives 0 and the one at index 4 gives 3.
    size_t parent = 0;
    for (size_t i = 0; i < menu_->size() && &(*menu_)[i] != &entry; ++i)
      if ((*menu_)[i].depth == 0) parent = i;
    return parent;
  }

  void CommandStep(const ScenarioStep& step) {
    HWND target = WaitForActive([](HWND) { return true; }, "window");
    // The id goes straight to the active window, so no menu item or button needs to carry it.
    if (target) PostCommand(target, static_cast<WORD>(std::atoi(Word(step, 1).c_str())));
  }

  void TypeOrPaste(const ScenarioStep& step, bool paste) {
    const std::string& field = Word(step, 1);
    // The control is part of the condition, so a dialog that does not have it yet is waited for.
    HWND dialog = WaitForActive([&](HWND w) { return IsDialogClass(w) && ControlId(w, field) != 0; }, "dialog");
    if (!dialog) return;
    const int id = ControlId(dialog, field);
    const std::string text = Text(Word(step, 2));
    ASSERT_NO_FATAL_FAILURE(FocusControl(dialog, id));
    ASSERT_TRUE(BringToFront(dialog));
    if (paste) {
      ASSERT_TRUE(SetClipboardText(text)) << "cannot put the text on the clipboard";
      // Read before the keys go out; read afterwards, it could already hold the new text and the
      // wait would see no change.
      const std::string before = ItemText(dialog, id);
      PressChord(VK_CONTROL, 'V');
      // A paste that leaves the text as it was uses up the 2 seconds and is no failure here; an
      // expect step has to check the result.
      WaitFor([&] { return ItemText(dialog, id) != before; }, 2s);
      return;
    }
    // Key by key, each taken in (or refused: then the text stays) before the next.
    for (char c : text) {
      const std::string before = ItemText(dialog, id);
      TypeText(std::string(1, c));
      WaitFor([&] { return ItemText(dialog, id) != before; }, 400ms);
    }
  }

  void Key(const ScenarioStep& step) {
    HWND target = WaitForActive([](HWND) { return true; }, "window");
    if (!target) return;
    ASSERT_TRUE(BringToFront(target));
    const std::string& key = Word(step, 1);
    if (key == "Enter")
      PressKey(VK_RETURN);
    else if (key == "Esc")
      PressKey(VK_ESCAPE);
    else if (key == "Tab")
      PressKey(VK_TAB);
    else if (key == "Shift+Tab")
      PressChord(VK_SHIFT, VK_TAB);
    else if (key == "Space")
      PressKey(VK_SPACE);
    else if (key == "Backspace")
      PressKey(VK_BACK);
    else if (key == "Alt+F4")
      PressChord(VK_MENU, VK_F4);
    else {
      ADD_FAILURE() << "unknown key " << key;
      return;
    }
    // Tab moves the focus and Backspace edits text, so neither is expected to close or open a
    // window, and waiting would only cost the full second.
    if (key != "Tab" && key != "Shift+Tab" && key != "Backspace") AwaitEffect(target);
    // Enter always closes a message box (its default button).
    if (key == "Enter" && IsMessageBox(target)) {
      ASSERT_TRUE(WaitUntilGone(target)) << "Enter left the box open";
    }
  }

  void Press(const ScenarioStep& step) {
    const std::string& name = Word(step, 1);
    // The temporary string lives until the whole call has returned, so the pointer to its text
    // stays valid while polling.
    HWND window = WaitForActive([&](HWND w) { return ButtonNamed(w, name) != nullptr; },
                                ("window with a button \"" + name + "\"").c_str());
    if (!window) return;
    HWND button = ButtonNamed(window, name);
    ASSERT_TRUE(IsWindowEnabled(button)) << "the button is disabled";
    // Sent, so that the click has been taken when this returns; a click that
    // opens a box runs that box's loop inside, and then the wait times out.
    DWORD_PTR ignored = 0;
    // The window gets the same WM_COMMAND that the button sends to its parent on a click, with the
    // button's id and handle, so neither mouse nor focus is needed.
    SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 500, &ignored);
    // Other windows may stay open after a click, but a message box has to go, or the next step
    // could meet it again.
    if (IsMessageBox(window)) {
      ASSERT_TRUE(WaitUntilGone(window)) << "the box stays open";
    }
  }

  void Close() {
    HWND target = WaitForActive([](HWND) { return true; }, "window");
    if (!target) return;
    ASSERT_TRUE(ClickCloseBox(target)) << Describe(target) << " has no close box";
    AwaitEffect(target);
  }

  // After a key or click that may close `target` or open another window:
  // a moment for that to show, so the next step does not act on a window
  // that is on its way out. Nothing need happen.
  void AwaitEffect(HWND target) {
    // A box that opens over the target counts as an effect too, because it becomes the active
    // window.
    WaitFor([&] { return !IsWindow(target) || !IsWindowVisible(target) || Active() != target; }, 1s);
  }

  void Pick(const ScenarioStep& step) {
    HWND dialog = WaitForActive(IsFileDialog, "file dialog");
    if (dialog) TypePathIntoFileDialog(dialog, PathOf(Text(Word(step, 1))));
  }

  void CancelFileDialog() {
    HWND dialog = WaitForActive(IsFileDialog, "file dialog");
    if (!dialog) return;
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntilGone(dialog));
  }

  void Resize(const ScenarioStep& step) {
    const int width = std::atoi(Word(step, 1).c_str());
    const int height = std::atoi(Word(step, 2).c_str());
    // Width and height are the outer size, frame and menu bar included, so the wait compares
    // GetWindowRect and not the client area.
    ASSERT_TRUE(SetWindowPos(Main(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(WaitFor([&] {
      RECT outer{};
      GetWindowRect(Main(), &outer);
      return outer.right - outer.left == width && outer.bottom - outer.top == height;
    })) << "the window did not take the size";
  }

  AppSession& app_;
  // The variable only has to exist; its value is not looked at.
  const bool verbose_ = std::getenv("SKARVEL_E2E_VERBOSE") != nullptr;
  bool ended_ = false;
  // Dialogs and boxes that passed an expect step; BeforeInput compares the open ones with this
  // set.
  std::set<HWND> seen_;
  std::vector<HANDLE> locks_;
  std::vector<std::string> links_;       // Unix paths of the links made by `full`
  std::vector<std::string> link_paths_;  // and their Windows paths
  std::optional<std::vector<MenuItem>> menu_;
  std::optional<Picture> picture_;
};

}  // namespace

// The Player is a temporary that is destroyed at the end of this statement, so locks are released
// and link removal is awaited before the caller goes on.
void PlayScenario(AppSession& app, const std::vector<ScenarioStep>& steps) { Player(app).Play(steps); }

}  // namespace e2e
