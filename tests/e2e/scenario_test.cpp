// Plays the shared scenario files (tests/scenarios), which the native tests
// play against the program on the Linux stand-in, against the real
// skarvel.exe under Wine.
#include <cstdlib>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "player.h"
#include "skarvel_run.h"
#include "wine_differences.h"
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

// How the steps of `text` that the drivers take differently are taken here,
// one line each, for a failure's report.
std::string StepsTakenOtherwise(const std::string& text) {
  std::set<std::string> verbs;
  try {
    for (const skarvel::scenario::Step& step : skarvel::scenario::Load(text, "").steps) verbs.insert(step.verb);
  } catch (const std::exception&) {
    return "";  // a malformed script's report says so already
  }
  std::string notes;
  for (const WineDifference& difference : kWineDifferences) {
    if (difference.kind == WineDifference::kStep && verbs.contains(std::string(difference.name)))
      notes += "\n  " + std::string(difference.name) + ": " + std::string(difference.reason);
  }
  return notes.empty() ? notes : "\nsteps taken otherwise than on the stand-in:" + notes;
}

class Scenario : public SkarvelRun, public testing::WithParamInterface<std::string> {};

TEST_P(Scenario, PlaysThrough) {
  for (const WineDifference& difference : kWineDifferences)
    if (difference.kind == WineDifference::kScenario && GetParam() == difference.name)
      GTEST_SKIP() << difference.reason;
  const std::string path = ScenarioFolder() + "\\" + GetParam() + ".txt";
  const auto text = ReadWholeFile(path);
  ASSERT_TRUE(text.has_value()) << "cannot read " << path;
  EXPECT_EQ(PlayOnWine(app_, *text, GetParam() + ".txt"), "") << StepsTakenOtherwise(*text);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);
INSTANTIATE_TEST_SUITE_P(File, Scenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
}  // namespace e2e
