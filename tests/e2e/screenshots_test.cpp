// Pictures of the program for its documentation, taken while it runs: the
// main window, the data dialog filled with the typical rocket, and its result.
// tools/e2e-screenshots.sh turns them into the PNG files under docs/.
#include <cstdlib>
#include <string>
#include <vector>

#include "screenshot.h"
#include "skarvel_run.h"

#ifndef SKARVEL_E2E_SHOTS_DIR
#define SKARVEL_E2E_SHOTS_DIR "."
#endif

namespace e2e {
namespace {

std::string ShotPath(const char* name) {
  const char* chosen = std::getenv("SKARVEL_E2E_SHOTS");
  std::string folder = WindowsPath(chosen && *chosen ? chosen : SKARVEL_E2E_SHOTS_DIR);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name;
}

// Takes the picture once the windows have had time to paint.
void Shoot(const std::vector<HWND>& windows, const char* name) {
  Sleep(500);
  const std::string path = ShotPath(name);
  ASSERT_TRUE(SaveWindowsPicture(windows, path)) << "cannot capture " << path;
  EXPECT_TRUE(HasSeveralColours(path)) << path << " is one flat colour";
}

using Screenshots = SkarvelRun;

TEST_F(Screenshots, MainWindowDataDialogAndResult) {
  ASSERT_NO_FATAL_FAILURE(Shoot({Main()}, "main-window.bmp"));

  ASSERT_TRUE(WriteWholeFile(app_.PathIn("typical.cpf"), kTypicalRocketFile));
  HWND dialog = OpenFileIntoDialog(Pid(), Main(), app_.PathIn("typical.cpf"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(ReadFields(dialog), kTypicalRocketFields);
  ASSERT_NO_FATAL_FAILURE(Shoot({Main(), dialog}, "data-dialog.bmp"));

  PostCommand(dialog, IDOK);
  HWND box = WaitForDialog(kCPResultCaption);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(ReadMessageBox(box).text, kTypicalRocketResult);
  ASSERT_NO_FATAL_FAILURE(Shoot({Main(), dialog, box}, "result.bmp"));
}

}  // namespace
}  // namespace e2e
