// Every scenario under tests/scenarios, played against the program on the
// stand-in; each of their expectations, made wrong, fails where it stands;
// and what the player reports for a script that does not fit the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp.h"
#include "player.h"
#include "program_texts.h"
#include "resource.h"
#include "screen.h"
#include "script_case.h"
#include "stand_in_driver.h"
#include "words.h"

namespace {

namespace fs = std::filesystem;
using namespace skarvel::scenario;

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(SKARVEL_SCENARIO_DIR)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ScenarioText(const std::string& name) {
  std::ifstream in(fs::path(SKARVEL_SCENARIO_DIR) / (name + ".txt"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TestName(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, Holds) {
  const std::string text = ScenarioText(GetParam());
  ASSERT_FALSE(text.empty()) << GetParam();
  EXPECT_EQ(PlayOnStandIn(text, GetParam() + ".txt"), "");
}

// The script of `steps`, one step a line.
std::string ScriptOf(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) text += Shown(step) + "\n";
  return text;
}

// A value that an expectation's word or option cannot hold where the
// original held: another owner, another exit code, a rectangle one pixel
// wider, style bits with one more or one less, a text with one more
// character.
std::string Wrong(const std::string& verb_word, const std::string& key, const std::string& value) {
  if (key == "owner") return value == "main" ? "dialog" : "main";
  if (verb_word == "exit") return std::to_string(Number(value) + 1);
  if (key == "rect") {
    Rectangle wider = RectangleNamed(value);
    ++wider.width;
    return RectangleText(wider);
  }
  if (key == "style") {
    return HexText(Bits(value) ^ 1U, 8);
  }
  return value + "x";
}

// Each part of each expectation, made wrong alone, fails the scenario at
// that step: no check of a scenario holds whatever the program shows.
TEST_P(Scenario, FailsWhereAnyPartOfAnExpectationIsMadeWrong) {
  const std::vector<Step> steps = Load(ScenarioText(GetParam()), GetParam()).steps;
  int made_wrong = 0;
  const auto fails_at = [&](std::size_t index, const std::vector<Step>& changed, const std::string& what) {
    const std::string text = ScriptOf(changed);
    ASSERT_NO_THROW(Load(text, "wrong")) << what;  // wrong, not malformed
    const std::string outcome = PlayOnStandIn(text, "wrong");
    EXPECT_EQ(outcome.rfind("wrong, line " + std::to_string(index + 1) + ": ", 0), 0U) << what << "\n" << outcome;
    ++made_wrong;
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.verb != "expect") continue;
    const std::string& what = step.args[0];
    // The texts, names and codes it expects; not the field, file, pop-up or
    // bitmap it looks at.
    std::size_t first = 1;
    if (what == "field" || what == "file" || what == "menu") first = 2;
    if (what == "no-file" || what == "picture") first = step.args.size();
    for (std::size_t arg = first; arg < step.args.size(); ++arg) {
      std::vector<Step> changed = steps;
      changed[i].args[arg] = Wrong(what, "", step.args[arg]);
      fails_at(i, changed, Shown(changed[i]));
    }
    for (const auto& [key, value] : step.options) {
      std::vector<Step> changed = steps;
      changed[i].options[key] = Wrong(what, key, value);
      fails_at(i, changed, Shown(changed[i]));
    }
  }
  EXPECT_GT(made_wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario, ::testing::ValuesIn(ScenarioNames()), TestName);

// A malformed step fails the script before the program starts: not even the
// well-formed steps before it are taken.
TEST(PlayOnStandIn, AMalformedScriptFailsBeforeAnyStep) {
  bool checked = false;
  const std::string outcome =
      PlayOnStandIn("check first\nclose\nexpect exit 0 now\n", "x", {{"first", [&] { checked = true; }}});
  EXPECT_EQ(outcome, "x, line 3: 'expect exit' takes NUMBER");
  EXPECT_FALSE(checked);
}

// Its report is a part of what the player answers.
using Misfit = ScriptCase;

class PlayerReports : public ::testing::TestWithParam<Misfit> {};

TEST_P(PlayerReports, AScriptThatDoesNotFit) {
  const std::string outcome = PlayOnStandIn(GetParam().script, "misfit");
  EXPECT_NE(outcome.find(GetParam().report), std::string::npos) << outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerReports,
    ::testing::Values(
        // The program waits and nothing is left to do: a failure, not a hang.
        Misfit{"ScriptEndsWhileTheProgramWaits", "expect main\n",
               "misfit, line 1: the program waits for input (the main window) but the script has ended"},
        Misfit{"BoxNotExpected", "menu File New\npress Yes\n",
               std::string("line 2: the program shows a message box ") + Quoted(kNewCaption) + " saying " +
                   Quoted(kNewQuestion) + ", which no expect step"},
        Misfit{"InputAfterTheEnd", "close\nexpect exit 0\nmenu File New\n",
               "line 3: the program has already ended, with exit code 0"},
        Misfit{"NoExitCheck", "close\n", "line 1: the program ended, and no 'expect exit' says how"},
        Misfit{"NoSuchMenuItem", "menu Calculate Plot\n", "line 1: menu Calculate > Plot: no such item"},
        Misfit{"MenuPopUp", "menu File\n", "line 1: menu File is a pop-up, not a command"},
        Misfit{"MenuTooDeep", "menu File Open Recent\n", "line 1: menu File > Open is not a pop-up"},
        Misfit{"NoSuchCommandItem", "menu 40011\n", "line 1: no menu item has the command number 40011"},
        Misfit{"MenuOfADialog",
               "menu Calculate \"Enter Data\"\nexpect dialog owner=main caption=\"" DATA_DIALOG_CAPTION
               "\"\nmenu File New\n",
               "line 3: expected the main window, whose menu it is, but the program shows the dialog "
               "\"" DATA_DIALOG_CAPTION "\""},
        Misfit{"RefusedFile", "menu File Open\nexpect open-dialog owner=main\npick missing.cpf\n",
               "line 3: the open dialog refuses"},
        Misfit{"NoSuchButton",
               "menu About Help\nexpect box owner=main caption=Help text={text:help} buttons=OK "
               "default=OK\npress Cancel\n",
               std::string("line 3: a message box ") + Quoted(kHelpCaption) + " saying " + Quoted(kHelpText)},
        Misfit{"FieldWithoutDialog", "type Cr 1\n",
               "line 1: expected the data dialog, but the program shows the main window"},
        Misfit{"BoxInsteadOfMain", "menu \"Calculate\" \"Calc CP\"\nexpect main\n",
               std::string("line 2: expected the main window alone, but the program shows a message box \"") +
                   kCPResultCaption + "\""},
        Misfit{"WrongOwner",
               std::string("menu Calculate \"Calc CP\"\nexpect box owner=dialog caption=\"") + kCPResultCaption +
                   "\" text=\"  nan units from the tip of the nose.\" buttons=OK default=OK\n",
               "line 2: the owner is \"main\", expected \"dialog\""},
        Misfit{"WrongPicture", "expect picture #101\n", "line 1: the main window's pixel at "},
        Misfit{"NoSuchCheck", "check missing\n", "line 1: no check named missing"}),
    CaseName);

}  // namespace
