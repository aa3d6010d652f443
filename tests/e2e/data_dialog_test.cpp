// The rocket data dialog worked as a user does: typing, Tab, Enter, Esc, its
// buttons and close box, and the result box that Calculate shows.
#include <ostream>
#include <string>
#include <vector>

#include "keys.h"
#include "skarvel_run.h"

namespace e2e {
namespace {

using DataDialog = SkarvelRun;

// Waits for the result box owned by `owner`, checks it and closes it with OK.
void ExpectResultBox(DWORD pid, HWND owner, const std::string& expected_text, bool close_with_enter) {
  HWND box = WaitForTopWindow(pid, kDialogClass, kResultCaption);
  ASSERT_NE(box, nullptr) << "no result box";
  const MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.text, expected_text);
  EXPECT_EQ(view.owner, owner);
  EXPECT_EQ(view.buttons, std::vector<int>{IDOK});
  EXPECT_FALSE(IsWindowEnabled(owner)) << "the result box is not modal to its owner";
  if (close_with_enter) {
    ASSERT_TRUE(BringToFront(box));
    PressKey(VK_RETURN);
  } else {
    PostCommand(box, IDOK);
  }
  ASSERT_TRUE(WaitUntilGone(box));
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(owner) != 0; }));
}

TEST_F(DataDialog, TypicalRocketCalculatedSavedAndOpenedAgain) {
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Pid(), Main(), 1, 0));  // Calculate, Enter Data
  HWND dialog = WaitForDialog(kDataDialogCaption);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());
  EXPECT_EQ(ReadFields(dialog), FieldTexts({"0.", "0.", "0.", "0.", "0.", "0.", "0.", "0.", "0."}));
  ASSERT_TRUE(WaitFor([&] { return FocusOf(dialog) == GetDlgItem(dialog, IDOK); })) << "focus not on Calculate";

  // From Calculate, Tab passes Cancel and then walks the nine fields in their
  // tab order; each field's text is selected on the way in, so typing replaces it.
  const std::vector<std::string> typed = {"2.5", "1", "2", "20.6", "0.488", "3", "1.5", "15.5", "1.864"};
  ASSERT_TRUE(BringToFront(dialog));
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  for (size_t i = 0; i < typed.size(); ++i) {
    TypeText(typed[i]);
    if (i + 1 < typed.size()) PressKey(VK_TAB);
  }
  const FieldTexts typed_fields = {"2.5", "1", "2", "20.6", "0.488", "3", "1.5", "15.5", "1.864"};
  ASSERT_TRUE(WaitFor([&] { return ReadFields(dialog) == typed_fields; }))
      << testing::PrintToString(ReadFields(dialog));
  ASSERT_EQ(FocusOf(dialog), GetDlgItem(dialog, kNoseCpFieldId));

  PressKey(VK_RETURN);  // Enter in an edit field is Calculate
  ASSERT_NO_FATAL_FAILURE(ExpectResultBox(Pid(), dialog, kTypicalRocketResult, true));
  EXPECT_TRUE(IsWindowVisible(dialog)) << "Calculate closed the dialog";
  EXPECT_EQ(ReadFields(dialog), typed_fields);

  PostCommand(dialog, IDOK);  // the Calculate button, once more
  ASSERT_NO_FATAL_FAILURE(ExpectResultBox(Pid(), dialog, kTypicalRocketResult, false));
  EXPECT_TRUE(IsWindowVisible(dialog));

  PostCommand(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(dialog));

  const std::string saved = app_.PathIn("typical.cpf");
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Pid(), Main(), 0, 2));  // File, Save
  ASSERT_NO_FATAL_FAILURE(ChooseFile(Pid(), kSaveDialogCaption, saved));
  const std::string expected_bytes = "2.500000 1.000000 2.000000 20.600000 0.488000 1.500000 15.500000 1.864000 3";
  std::optional<std::string> bytes;
  ASSERT_TRUE(WaitFor([&] { return (bytes = ReadWholeFile(saved)) && *bytes == expected_bytes; }))
      << "file holds \"" << bytes.value_or("<no file>") << "\"";
  EXPECT_TRUE(NoDialogWithin(Pid(), 700ms)) << "Save showed something";

  // New clears the values, so the dialog after Open shows what the file holds.
  PostCommand(Main(), kNewCommand);
  HWND question = WaitForDialog("New");
  ASSERT_NE(question, nullptr);
  PostCommand(question, IDYES);
  ASSERT_TRUE(WaitUntilGone(question));

  HWND reopened = OpenFileIntoDialog(Pid(), Main(), saved);
  ASSERT_NE(reopened, nullptr) << "no data dialog after Open";
  EXPECT_EQ(ReadFields(reopened), kTypicalRocketFields);
}

TEST_F(DataDialog, FinFieldRefusesTypedLettersPointAndMinus) {
  // The typical rocket with 5 fins; the fin count is then typed as 3.
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("five.cpf"), "2.5 1 2 20.6 0.488 1.5 15.5 1.864 5"));
  HWND dialog = OpenFileIntoDialog(Pid(), Main(), app_.PathIn("five.cpf"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(ItemText(dialog, kFinsFieldId), "5.");
  EXPECT_EQ(TypeIntoField(dialog, kFinsFieldId, "x3.-B", "3"), "3");
  // A letter typed into another field is taken.
  EXPECT_EQ(TypeIntoField(dialog, 1006, "1.5x", "1.5x"), "1.5x");
  PostCommand(dialog, IDOK);
  ASSERT_NO_FATAL_FAILURE(ExpectResultBox(Pid(), dialog, kTypicalRocketResult, false));
}

TEST_F(DataDialog, OnlyTheFirstTenCharactersOfAnEntryCount) {
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("typical.cpf"), kTypicalRocketFile));
  HWND dialog = OpenFileIntoDialog(Pid(), Main(), app_.PathIn("typical.cpf"));
  ASSERT_NE(dialog, nullptr);
  // Read whole, this would put the nose's centre of pressure at 186400.
  const std::string long_entry = "1.86400000e5";
  ASSERT_EQ(TypeIntoField(dialog, kNoseCpFieldId, long_entry, long_entry), long_entry);
  // And Cr as 12345678901 would be 1.2346e+010 instead of 1.2346e+009.
  ASSERT_EQ(TypeIntoField(dialog, 1000, "12345678901", "12345678901"), "12345678901");
  ASSERT_TRUE(BringToFront(dialog));
  PressKey(VK_RETURN);
  HWND box = WaitForDialog(kResultCaption);
  ASSERT_NE(box, nullptr);
  PostCommand(box, IDOK);
  ASSERT_TRUE(WaitUntilGone(box));
  EXPECT_EQ(ItemText(dialog, kNoseCpFieldId), long_entry) << "Calculate rewrote the field";
  PostCommand(dialog, IDCANCEL);
  ASSERT_TRUE(WaitUntilGone(dialog));

  PostCommand(Main(), kEnterDataCommand);
  HWND again = WaitForDialog(kDataDialogCaption);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ReadFields(again), FieldTexts({"1.2346e+009", "1.", "2.", "20.6", "0.488", "3.", "1.5", "15.5", "1.864"}));
}

enum class CancelBy { kEscape, kCloseBox, kCancelButtonKey };

const char* NameOf(CancelBy way) {
  switch (way) {
    case CancelBy::kEscape: return "Escape";
    case CancelBy::kCloseBox: return "CloseBox";
    case CancelBy::kCancelButtonKey: return "SpaceOnCancel";
  }
  return "Unknown";
}
void PrintTo(CancelBy way, std::ostream* out) { *out << NameOf(way); }

class DataDialogCancel : public SkarvelRun, public testing::WithParamInterface<CancelBy> {};

TEST_P(DataDialogCancel, ClosesTheDialogAndStoresNothing) {
  ASSERT_TRUE(WriteWholeFile(app_.PathIn("typical.cpf"), kTypicalRocketFile));
  HWND dialog = OpenFileIntoDialog(Pid(), Main(), app_.PathIn("typical.cpf"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(TypeIntoField(dialog, 1000, "9", "9"), "9");
  switch (GetParam()) {
    case CancelBy::kEscape:
      ASSERT_TRUE(BringToFront(dialog));
      PressKey(VK_ESCAPE);
      break;
    case CancelBy::kCloseBox: ASSERT_TRUE(ClickCloseBox(dialog)); break;
    case CancelBy::kCancelButtonKey:  // Cancel focused, then Space
      ASSERT_NO_FATAL_FAILURE(FocusControl(dialog, IDCANCEL));
      ASSERT_TRUE(BringToFront(dialog));
      PressKey(VK_SPACE);
      break;
  }
  ASSERT_TRUE(WaitUntilGone(dialog)) << "the dialog is still open";
  EXPECT_TRUE(NoDialogWithin(Pid(), 300ms)) << "cancelling showed something";
  PostCommand(Main(), kCalcCPCommand);  // Cr is still 2.5, not 9
  ASSERT_NO_FATAL_FAILURE(ExpectResultBox(Pid(), Main(), kTypicalRocketResult, false));
}

INSTANTIATE_TEST_SUITE_P(By, DataDialogCancel,
                         testing::Values(CancelBy::kEscape, CancelBy::kCloseBox, CancelBy::kCancelButtonKey),
                         [](const testing::TestParamInfo<CancelBy>& row) { return std::string(NameOf(row.param)); });

}  // namespace
}  // namespace e2e
