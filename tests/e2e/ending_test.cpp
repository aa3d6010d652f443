// Exit answered No: the program goes on. The scenario exit_answered_no plays
// this and more, but cannot run under Wine (see scenario_test.cpp), so this
// is the check of that path on the real program.
#include <string>

#include "skarvel_run.h"

namespace e2e {
namespace {

using ProgramEnd = SkarvelRun;

TEST_F(ProgramEnd, ExitAnsweredNoGoesOn) {
  ASSERT_EQ(ChooseFromMenu(Pid(), Main(), 0, 3), "");  // File, Exit
  HWND question = WaitForDialog("Exit");
  ASSERT_NE(question, nullptr);
  const MessageBoxView view = ReadMessageBox(question);
  EXPECT_EQ(view.text, "Quit the program?");
  EXPECT_EQ(view.owner, Main());
  PostCommand(question, IDNO);
  EXPECT_FALSE(app_.WaitForExit(1s).has_value()) << "the program ended";
  EXPECT_EQ(OpenDialogCount(), 0u);
  PostCommand(Main(), kCalcCPCommand);  // and it goes on working
  EXPECT_NE(WaitForDialog(kResultCaption), nullptr);
}

}  // namespace
}  // namespace e2e
