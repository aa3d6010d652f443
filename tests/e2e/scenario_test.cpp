// Plays the shared scenario files (tests/scenarios), which the native tests
// play against the program on the Linux stand-in, against the real
// skarvel.exe under Wine.
#include <cstdlib>
#include <string>
#include <vector>

#include "skarvel_run.h"
#include "wine_driver.h"

#ifndef SKARVEL_E2E_SCENARIOS_DIR
#define SKARVEL_E2E_SCENARIOS_DIR "."
#endif

namespace e2e {
namespace {

// SKARVEL_E2E_SCENARIOS if set, else the project's folder of them.
std::string ScenarioFolder() {
  const char* chosen = std::getenv("SKARVEL_E2E_SCENARIOS");
  return WindowsPath(chosen && *chosen ? chosen : SKARVEL_E2E_SCENARIOS_DIR);
}

// The scenario names: the .txt files of the folder, without ".txt".
std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((ScenarioFolder() + "\\*.txt").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string file = found.cFileName;
    names.push_back(file.substr(0, file.size() - 4));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Where Wine itself does not do what Windows does, a scenario cannot pass on
// it: such a scenario is skipped, with the reason. This is the one list of
// them; what such a scenario checks of the real program is checked in C++
// where Wine allows it (ending_test.cpp).
struct WineDifference {
  const char* scenario;
  const char* reason;
};
constexpr WineDifference kWineDifferences[] = {
    {"exit_answered_no", "Wine's Yes/No message boxes keep a working close box, which Windows disables"},
    {"long_paths",
     "Wine's file dialogs overrun their own stack on a typed path longer than MAX_PATH, and the program dies in them"},
};

class Scenario : public SkarvelRun, public testing::WithParamInterface<std::string> {};

TEST_P(Scenario, PlaysThrough) {
  for (const WineDifference& difference : kWineDifferences)
    if (GetParam() == difference.scenario) GTEST_SKIP() << difference.reason;
  const std::string path = ScenarioFolder() + "\\" + GetParam() + ".txt";
  const auto text = ReadWholeFile(path);
  ASSERT_TRUE(text.has_value()) << "cannot read " << path;
  EXPECT_EQ(PlayOnWine(app_, *text, GetParam() + ".txt"), "");
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);
INSTANTIATE_TEST_SUITE_P(File, Scenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
}  // namespace e2e
