#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_session.h"
#include "skarvel_screens.h"
#include "windows_of.h"

namespace e2e {

// Every test starts its own copy of the program in its own folder.
class SkarvelRun : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(app_.Start()); }

  DWORD Pid() const { return app_.Pid(); }
  HWND Main() const { return app_.Main(); }

  // A dialog or message box of the program with this caption, or nullptr.
  HWND WaitForDialog(const char* caption) const { return app_.WaitForWindow(kDialogClass, caption); }

  AppSession app_;
};

// The typical rocket of the program's description in the lenient file form
// (Cr Ct S Theta Radius Xt Zt NoseCp NumFins), its texts in the data dialog
// and its result.
inline constexpr char kTypicalRocketFile[] = "2.5 1 2 20.6 0.488 1.5 15.5 1.864 3";
inline const FieldTexts kTypicalRocketFields = {"2.5", "1.", "2.", "20.6", "0.488", "3.", "1.5", "15.5", "1.864"};
inline constexpr char kTypicalRocketResult[] = "14.750 units from the tip of the nose.";

}  // namespace e2e
