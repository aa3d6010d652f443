// How the program ends: File, Exit and its question, the close box, Alt+F4.
#include <ostream>
#include <string>
#include <vector>

#include "keys.h"
#include "skarvel_run.h"

namespace e2e {
namespace {

enum class Ending { kExitYes, kExitEnter, kExitNo, kCloseBox, kAltF4 };

struct EndingCase {
  const char* name;
  Ending how;
  bool ends;
};

void PrintTo(const EndingCase& row, std::ostream* out) { *out << row.name; }

class ProgramEnd : public SkarvelRun, public testing::WithParamInterface<EndingCase> {};

TEST_P(ProgramEnd, WithExitCodeZeroOrGoesOn) {
  const Ending how = GetParam().how;
  if (how == Ending::kExitYes || how == Ending::kExitEnter || how == Ending::kExitNo) {
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Pid(), Main(), 0, 3));  // File, Exit
    HWND question = WaitForDialog("Exit");
    ASSERT_NE(question, nullptr);
    const MessageBoxView view = ReadMessageBox(question);
    EXPECT_EQ(view.text, "Quit the program?");
    EXPECT_EQ(view.owner, Main());
    if (how == Ending::kExitEnter) {
      ASSERT_TRUE(BringToFront(question));
      PressKey(VK_RETURN);
    } else {
      PostCommand(question, how == Ending::kExitYes ? IDYES : IDNO);
    }
  } else if (how == Ending::kCloseBox) {
    ASSERT_TRUE(ClickCloseBox(Main()));
  } else {
    ASSERT_TRUE(BringToFront(Main()));
    PressChord(VK_MENU, VK_F4);
  }

  if (GetParam().ends) {
    const auto code = app_.WaitForExit();
    ASSERT_TRUE(code.has_value()) << "the program did not end (is a question open? " << OpenDialogCount()
                                  << " dialog(s))";
    EXPECT_EQ(*code, 0u);
  } else {
    EXPECT_FALSE(app_.WaitForExit(1s).has_value()) << "the program ended";
    EXPECT_EQ(OpenDialogCount(), 0u);
    PostCommand(Main(), kCalcCPCommand);  // and it goes on working
    EXPECT_NE(WaitForDialog(kResultCaption), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(By, ProgramEnd,
                         testing::Values(EndingCase{"ExitAnsweredYes", Ending::kExitYes, true},
                                         EndingCase{"EnterInTheExitQuestion", Ending::kExitEnter, true},
                                         EndingCase{"ExitAnsweredNo", Ending::kExitNo, false},
                                         EndingCase{"CloseBoxAsksNothing", Ending::kCloseBox, true},
                                         EndingCase{"AltF4AsksNothing", Ending::kAltF4, true}),
                         [](const testing::TestParamInfo<EndingCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace e2e
