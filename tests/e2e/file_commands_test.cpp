// New, Open and Save through their questions, the real file dialogs and the
// boxes that report a file that cannot be opened.
#include <ostream>
#include <string>
#include <vector>

#include "keys.h"
#include "skarvel_run.h"

namespace e2e {
namespace {

// A rocket with four fins, in the lenient file form, and as the dialog shows it.
constexpr char kFourFinRocketFile[] = "2.5 1.25 2 15 0.49 1.1 14.75 2.1 4";
// Same rocket in the dialog's order, which is not the file's: the fin count ends the file but
// stands sixth here, so 1.1, 14.75 and 2.1 each move one place down. Whole numbers show a trailing
// point, 15 as "15.".
const FieldTexts kFourFinRocketFields = {"2.5", "1.25", "2.", "15.", "0.49", "4.", "1.1", "14.75", "2.1"};

using FileCommands = SkarvelRun;

// Opens `path`, checks that the data dialog follows and closes it.
void LoadRocket(DWORD pid, HWND main, const std::string& path) {
  HWND dialog = OpenFileIntoDialog(pid, main, path);
  ASSERT_NE(dialog, nullptr) << "no data dialog after opening " << path;
  // Cancel closes the dialog but leaves the loaded values in the program; the tests that call this
  // read them back later.
  PostCommand(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(dialog));
}

// One answer to the New question. The name also ends the test's name, so it must be unique and
// hold only letters and digits; fields_after lists all nine texts in dialog order.
struct NewAnswer {
  const char* name;
  bool yes;
  FieldTexts fields_after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NewAnswer; without it a failure would print the row as raw bytes.
void PrintTo(const NewAnswer& row, std::ostream* out) { *out << row.name; }

class NewQuestion : public SkarvelRun, public testing::WithParamInterface<NewAnswer> {};

TEST_P(NewQuestion, YesClearsAllButTheFinCountNoKeepsAll) {
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("four.cpf"), kFourFinRocketFile));
  ASSERT_NO_FATAL_FAILURE(LoadRocket(Pid(), Main(), app_.PathIn("four.cpf")));

  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Pid(), Main(), 0, 0));  // File, New
  HWND question = WaitForDialog("New");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(ReadMessageBox(question).text, "Erase current Data?");
  // The answers take different ways in: Enter is a real key that goes to the foreground window, so
  // the box must be brought to the front first, while No is posted straight to the box and needs
  // no focus.
  if (GetParam().yes) {
    ASSERT_TRUE(BringToFront(question));
    PressKey(VK_RETURN);  // Yes is the default button
  } else {
    PostCommand(question, IDNO);
  }
  ASSERT_TRUE(WaitUntilGone(question));
  // Must come before Enter Data is posted, or the data dialog opened below would itself count as
  // something New showed.
  EXPECT_TRUE(NoDialogWithin(Pid(), 300ms)) << "New showed something after the answer";

  PostCommand(Main(), kEnterDataCommand);
  HWND dialog = WaitForDialog(kDataDialogCaption);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ReadFields(dialog), GetParam().fields_after);
}

INSTANTIATE_TEST_SUITE_P(Answered, NewQuestion,
                         testing::Values(NewAnswer{"Yes", true, {"0.", "0.", "0.", "0.", "0.", "4.", "0.", "0.", "0."}},
                                         NewAnswer{"No", false, kFourFinRocketFields}),
                         [](const testing::TestParamInfo<NewAnswer>& row) { return std::string(row.param.name); });

TEST_F(FileCommands, OpenOfAFileThatCannotBeReadShowsItsFullPath) {
  const std::string path = app_.PathIn("locked.cpf");
  ASSERT_TRUE(WriteWholeFile(path, kFourFinRocketFile));
  // Held open without sharing: the file exists, so the dialog takes it, but
  // the program cannot open it.
  HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  PostCommand(Main(), kOpenCommand);
  // Not wrapped in ASSERT_NO_FATAL_FAILURE, which would return at once with the lock still open;
  // the next line checks for the failure instead, so CloseHandle runs either way.
  ChooseFile(Pid(), kOpenDialogCaption, path);
  HWND box = HasFatalFailure() ? nullptr : WaitForTopWindow(Pid(), kDialogClass);
  // Released only after the wait: let go sooner, the file could become readable before the program
  // tries it.
  CloseHandle(lock);
  ASSERT_NE(box, nullptr) << "no report";
  const MessageBoxView report = ReadMessageBox(box);
  EXPECT_EQ(report.text, path);
  // The wait above named no caption, so it would also accept the data dialog, which is what a
  // successful open shows.
  EXPECT_NE(report.caption, kDataDialogCaption);
  EXPECT_EQ(report.owner, Main());
  EXPECT_EQ(report.buttons, std::vector<int>{IDOK});
  PostCommand(box, IDOK);
  ASSERT_TRUE(WaitUntilGone(box));
  EXPECT_TRUE(NoDialogWithin(Pid(), 700ms)) << "a dialog opened after the report";

  PostCommand(Main(), kEnterDataCommand);  // nothing was loaded
  HWND dialog = WaitForDialog(kDataDialogCaption);
  ASSERT_NE(dialog, nullptr);
  // The fin count is zero too, where loading the file would have made it "4.".
  EXPECT_EQ(ReadFields(dialog), FieldTexts({"0.", "0.", "0.", "0.", "0.", "0.", "0.", "0.", "0."}));
}

TEST_F(FileCommands, SaveIntoAMissingFolderShowsItsFullPath) {
  const std::string folder = app_.PathIn("missing");
  const std::string path = folder + "\\rocket.cpf";
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Pid(), Main(), 0, 2));  // File, Save
  ASSERT_NO_FATAL_FAILURE(ChooseFile(Pid(), kSaveDialogCaption, path));
  HWND box = WaitForDialog("Unable to open file for writing");
  ASSERT_NE(box, nullptr) << "no report";
  const MessageBoxView report = ReadMessageBox(box);
  EXPECT_EQ(report.text, path);
  EXPECT_EQ(report.owner, Main());
  EXPECT_EQ(report.buttons, std::vector<int>{IDOK});
  ASSERT_TRUE(BringToFront(box));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntilGone(box));
  EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "the folder was made";
  EXPECT_FALSE(app_.WaitForExit(0ms).has_value());
}

TEST_F(FileCommands, SaveReplacesAFileWithTheCurrentValuesWithoutAsking) {
  const std::string path = app_.PathIn("rocket");  // no extension is added
  // Longer than the 75 characters Save writes, so old bytes left behind the new ones would make
  // the comparison fail.
  ASSERT_TRUE(WriteWholeFile(path, std::string(200, 'x')));
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("four.cpf"), kFourFinRocketFile));
  ASSERT_NO_FATAL_FAILURE(LoadRocket(Pid(), Main(), app_.PathIn("four.cpf")));
  PostCommand(Main(), kSaveCommand);
  ASSERT_NO_FATAL_FAILURE(ChooseFile(Pid(), kSaveDialogCaption, path));
  const std::string expected = "2.500000 1.250000 2.000000 15.000000 0.490000 1.100000 14.750000 2.100000 4";
  std::optional<std::string> bytes;
  // The program writes in its own process, so the file may be missing, locked or half written at
  // first; polling goes on until the bytes match, and the last read is kept for the message.
  EXPECT_TRUE(WaitFor([&] { return (bytes = ReadWholeFile(path)) && *bytes == expected; }))
      << "file holds \"" << bytes.value_or("<no file>") << "\"";
  EXPECT_TRUE(NoDialogWithin(Pid(), 700ms)) << "Save asked or reported something";
}

TEST_F(FileCommands, OpenOfAPartlyValidFileShowsWhatWasRead) {
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("four.cpf"), kFourFinRocketFile));
  ASSERT_NO_FATAL_FAILURE(LoadRocket(Pid(), Main(), app_.PathIn("four.cpf")));
  // Five numbers, then text: Xt, Zt, Nose Cp and the fin count keep their values.
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("part.cpf"), "3 1.75\r\n2.25 30 0.5 abc 7"));
  HWND dialog = OpenFileIntoDialog(Pid(), Main(), app_.PathIn("part.cpf"));
  ASSERT_NE(dialog, nullptr) << "no data dialog after a partial file";
  // The first five numbers replace 2.5, 1.25, 2, 15 and 0.49, the line break counting as a space.
  // Reading stops at "abc", so the 7 after it reaches no field and the last four texts are still
  // those of four.cpf.
  EXPECT_EQ(ReadFields(dialog), FieldTexts({"3.", "1.75", "2.25", "30.", "0.5", "4.", "1.1", "14.75", "2.1"}));
}

}  // namespace
}  // namespace e2e
