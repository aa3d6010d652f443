// The main window as it starts, its menu, and what each menu item opens,
// chosen by the keyboard and by command number.
#include <algorithm>
#include <string>
#include <vector>

#include "menu_probe.h"
#include "skarvel_run.h"

namespace e2e {
namespace {

constexpr char kHelpText[] =
    "Definitions of unlabeled dimensions:\n\nRadius = radius of body tube\nZt = length from nose to fin\n\n"
    "For Cp Nose, use .466 * length of nose\nfor a tangent ogive.";

enum class Shows { kDialog, kOkBox, kYesNoBox };

// What each menu item opens right after start, and how to close it again.
struct MenuEntry {
  const char* name;
  int menu;  // position on the menu bar
  int item;  // position in its pop-up, separators not counted
  WORD command;
  const char* caption;
  Shows shows;
  const char* text;        // the message, exactly; nullptr: not checked
  const char* text_start;  // the start of the message; nullptr: not checked
  int close_with;
};

constexpr MenuEntry kMenuEntries[] = {
    {"File, New", 0, 0, kNewCommand, "New", Shows::kYesNoBox, "Erase current Data?", nullptr, IDNO},
    {"File, Open", 0, 1, kOpenCommand, kOpenDialogCaption, Shows::kDialog, nullptr, nullptr, IDCANCEL},
    {"File, Save", 0, 2, kSaveCommand, kSaveDialogCaption, Shows::kDialog, nullptr, nullptr, IDCANCEL},
    {"File, Exit", 0, 3, kExitCommand, "Exit", Shows::kYesNoBox, "Quit the program?", nullptr, IDNO},
    {"Calculate, Enter Data", 1, 0, kEnterDataCommand, kDataDialogCaption, Shows::kDialog, nullptr, nullptr, IDCANCEL},
    // All nine values are zero at start: 0/0 in the fin coefficient.
    {"Calculate, Calc CP", 1, 1, kCalcCPCommand, kResultCaption, Shows::kOkBox, "  nan units from the tip of the nose.",
     nullptr, IDOK},
    {"About, Information", 2, 0, kInformationCommand, "About Skarvel", Shows::kOkBox, nullptr, "Skarvel\n\n", IDOK},
    {"About, Help", 2, 1, kHelpCommand, "Help", Shows::kOkBox, kHelpText, nullptr, IDOK},
};

// Checks the window that `entry` opened, then closes it with its button.
void CheckAndClose(DWORD pid, HWND main, const MenuEntry& entry) {
  HWND shown = WaitForTopWindow(pid, kDialogClass, entry.caption);
  ASSERT_NE(shown, nullptr) << "nothing captioned \"" << entry.caption << "\" opened";
  const auto all = VisibleTopWindows(pid);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](HWND w) { return ClassOf(w) == kDialogClass; }), 1)
      << "more than the one window opened";
  EXPECT_EQ(GetWindow(shown, GW_OWNER), main) << "not owned by the main window";
  EXPECT_FALSE(IsWindowEnabled(main)) << "the main window stays enabled: not modal";
  if (entry.shows != Shows::kDialog) {
    const MessageBoxView box = ReadMessageBox(shown);
    if (entry.text) {
      EXPECT_EQ(box.text, entry.text);
    }
    if (entry.text_start) {
      EXPECT_EQ(box.text.rfind(entry.text_start, 0), 0u) << box.text;
    }
    auto buttons = box.buttons;
    std::sort(buttons.begin(), buttons.end());
    if (entry.shows == Shows::kYesNoBox) {
      EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO}));
      EXPECT_EQ(box.default_button, IDYES);
    } else {
      EXPECT_EQ(buttons, std::vector<int>{IDOK});
    }
  }
  PostCommand(shown, static_cast<WORD>(entry.close_with));
  ASSERT_TRUE(WaitUntilGone(shown));
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != 0; })) << "the main window stays disabled";
}

using MainWindow = SkarvelRun;

TEST_F(MainWindow, StartsWithItsClassCaptionPlaceAndSize) {
  EXPECT_EQ(ClassOf(Main()), "MyWin");
  const std::string caption = TextOf(Main());
  EXPECT_EQ(caption.rfind("Skarvel", 0), 0u) << caption;
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(Main(), &outer));
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 100);
  EXPECT_EQ(outer.right - outer.left, 259);
  EXPECT_EQ(outer.bottom - outer.top, 390);
  const auto style = static_cast<DWORD>(GetWindowLongA(Main(), GWL_STYLE));
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
  EXPECT_TRUE(IsWindowEnabled(Main()));
}

TEST_F(MainWindow, MenuHoldsTheEightCommands) {
  const auto items = ReadMenuOf(Pid(), Main());
  ASSERT_TRUE(items.has_value()) << "the menu could not be read from inside the program";
  std::vector<std::string> shown;
  for (const MenuItem& item : *items) {
    std::string line(static_cast<size_t>(item.depth) * 2, ' ');
    if (item.type & MFT_SEPARATOR) {
      shown.push_back(line + "----");
      continue;
    }
    line += item.text;
    if (!item.popup) line += " " + std::to_string(item.id);
    if (item.type != MFT_STRING) line += " type " + std::to_string(item.type);
    if (item.state != 0) line += " state " + std::to_string(item.state);  // greyed, checked, default...
    shown.push_back(line);
  }
  const std::vector<std::string> expected = {
      "File",   "  New 40010",         "  ----",       "  Open 40008",       "  Save 40009",
      "  ----", "  Exit 40003",        "Calculate",    "  Enter Data 40007", "  Calc CP 40006",
      "About",  "  Information 40004", "  Help 40005",
  };
  EXPECT_EQ(shown, expected);
}

TEST_F(MainWindow, KeyboardReachesEveryMenuItem) {
  for (const MenuEntry& entry : kMenuEntries) {
    SCOPED_TRACE(entry.name);
    ASSERT_EQ(ChooseFromMenu(Pid(), Main(), entry.menu, entry.item), "");
    ASSERT_NO_FATAL_FAILURE(CheckAndClose(Pid(), Main(), entry));
  }
  EXPECT_FALSE(app_.WaitForExit(0ms).has_value()) << "the program ended";
}

TEST_F(MainWindow, CommandNumbersDoWhatTheirItemsDo) {
  // Numbers next to the eight do nothing: the first window to open afterwards
  // is that of the first real command.
  PostCommand(Main(), 40002);
  PostCommand(Main(), 40011);
  for (const MenuEntry& entry : kMenuEntries) {
    SCOPED_TRACE(entry.name);
    PostCommand(Main(), entry.command);
    ASSERT_NO_FATAL_FAILURE(CheckAndClose(Pid(), Main(), entry));
  }
  EXPECT_FALSE(app_.WaitForExit(0ms).has_value()) << "the program ended";
}

}  // namespace
}  // namespace e2e
