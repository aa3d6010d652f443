// The scenario language itself: how lines split into steps, what the text
// forms expand to, and the malformed steps that fail before any program
// runs, the same way whichever driver would play them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "expand.h"
#include "menu_pick.h"
#include "player.h"
#include "script.h"
#include "script_case.h"

namespace {

using namespace skarvel::scenario;

// One script covers the splitting rules together, since line numbers, quoting and options all come
// out of the same pass.
TEST(SplitSteps, QuotesEscapesOptionsAndComments) {
  const std::vector<Step> steps = SplitSteps(
      "# a comment\n"
      "\n"
      "  type \"Nose Cp\" \"a \\\"b\\\"\\n\\r\\t\\\\\"\r\n"
      "expect box owner=main caption=\"Cp of\" text=x=y a\"=\"b \"c=d\" Yes/No\n"
      "type Cr k=v\n");
  // An ASSERT, not an EXPECT, because the lines below index steps[0] to steps[2] and would read
  // past the end of a shorter vector.
  ASSERT_EQ(steps.size(), 3U);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].verb, "type");
  // The blank inside "Nose Cp" does not split the word, and each escape becomes one character: the
  // quote, newline, carriage return, tab and backslash.
  EXPECT_EQ(steps[0].args, (std::vector<std::string>{"Nose Cp", "a \"b\"\n\r\t\\"}));
  EXPECT_EQ(steps[1].line, 4);
  // Only an unquoted key of a-z, 0-9 and - before = makes an option.
  EXPECT_EQ(steps[1].args, (std::vector<std::string>{"box", "a=b", "c=d", "Yes/No"}));
  // text=x=y is cut at its first = sign, so the key is text and the value x=y. The quotes around
  // Cp of are gone from the value, though they kept its blank from ending the word.
  EXPECT_EQ(steps[1].options,
            (std::map<std::string, std::string>{{"owner", "main"}, {"caption", "Cp of"}, {"text", "x=y"}}));
  // Options belong to expect steps alone.
  EXPECT_EQ(steps[2].args, (std::vector<std::string>{"Cr", "k=v"}));
  // k=v has the shape of an option, but its step is a type step, so the whole word stays an
  // argument.
  EXPECT_TRUE(steps[2].options.empty());
}

struct Expansion {
  const char* text;
  const char* expanded;
};

// Takes one Expansion per run, so each row of the table below passes or fails by itself.
class Expands : public ::testing::TestWithParam<Expansion> {};

TEST_P(Expands, TheFormsOfATextAndNothingElse) {
  const auto path_of = [](const std::string& relative) { return "<" + relative + ">"; };
  EXPECT_EQ(Expand(GetParam().text, path_of), GetParam().expanded);
}

// The repeated character may itself be a closing brace: in {1*}} the first } is repeated once and
// the second closes the form. In {{2*b}} the outer braces start no form, so only the inner {2*b}
// becomes bb and the result is {bb}. An unfinished {path without its colon is plain text too,
// whereas {path: without an end is an error, as a case of LoadRefuses shows.
INSTANTIATE_TEST_SUITE_P(Cases, Expands,
                         ::testing::Values(Expansion{"{path:a/b.cpf}", "<a/b.cpf>"},
                                           Expansion{"x{path:a}y{path:b}", "x<a>y<b>"},
                                           Expansion{"{3*d}/{1*}}", "ddd/}"},
                                           // Braces that start no form stand for themselves.
                                           Expansion{"{x} {3} {*a} {} {path", "{x} {3} {*a} {} {path"},
                                           Expansion{"{{2*b}}", "{bb}"}));

// Pins the upper bound from the accepted side; the HugeRepeat case below refuses 10000. The path
// function is left empty because the text holds no {path:...} form.
TEST(Expand, NineThousandNineHundredAndNinetyNineIsTheLongestRepeat) {
  EXPECT_EQ(Expand("{9999*a}", {}), std::string(9999, 'a'));
}

// File: New, a separator, Open, Exit (greyed); Edit: a pop-up Sub with Deep.
std::vector<MenuEntry> SomeMenu() {
  using skarvel::screen::kMenuGrayed;
  using skarvel::screen::kMenuSeparator;
  // The separator flag goes in the fourth value and the greyed flag in the fifth, so the two must
  // not be swapped when entries are added. Here the separator sits between New and Open, where
  // counting it would shift Open's place.
  const MenuEntry separator{"", 0, false, kMenuSeparator, 0, {}};
  // Pop-ups carry the number 0, as the separator does. Deep, number 4, lies two levels below the
  // bar, so finding it by number takes a nested search.
  const MenuEntry sub{"Sub", 0, true, 0, 0, {{"Deep", 4, false, 0, 0, {}}}};
  return {
      {"File",
       0,
       true,
       0,
       0,
       {{"New", 1, false, 0, 0, {}}, separator, {"Open", 2, false, 0, 0, {}}, {"Exit", 3, false, 0, kMenuGrayed, {}}}},
      {"Edit", 0, true, 0, 0, {sub}}};
}

// Naming an item by its path or by its number must give the same pick, so each item is asked for
// both ways.
TEST(PickFromMenu, ByTextsOrNumberCountingNoSeparators) {
  // Pairs the texts with the places so that one comparison checks both halves of a pick.
  const auto picked = [](std::vector<std::string> words) {
    const MenuPick pick = PickFromMenu(SomeMenu(), words);
    return std::pair(pick.texts, pick.places);
  };
  using Picked = std::pair<std::vector<std::string>, std::vector<int>>;
  // Open is the third entry of File, but the separator before it is not counted: New is place 0
  // and Open place 1. File itself is place 0 on the bar.
  EXPECT_EQ(picked({"File", "Open"}), Picked({"File", "Open"}, {0, 1}));
  EXPECT_EQ(picked({"2"}), Picked({"File", "Open"}, {0, 1}));
  EXPECT_EQ(picked({"Edit", "Sub", "Deep"}), Picked({"Edit", "Sub", "Deep"}, {1, 0, 0}));
  // The number search goes through all of File first and must take back every text and place it
  // noted there. A leftover would show here in front of Edit.
  EXPECT_EQ(picked({"4"}), Picked({"Edit", "Sub", "Deep"}, {1, 0, 0}));
}

TEST(PickFromMenu, RefusesWhatNoUserCouldChoose) {
  // Turns the outcome into a text: the message when refused, or "picked" when the item was wrongly
  // accepted, which then shows up as a mismatch. An exception that is no std::runtime_error is not
  // caught and fails the test.
  const auto refusal = [](std::vector<std::string> words) -> std::string {
    try {
      PickFromMenu(SomeMenu(), words);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "picked";
  };
  // The path itself is found in these two cases; the refusal comes afterwards, because the item at
  // its end opens a menu instead of running a command.
  EXPECT_EQ(refusal({"File"}), "menu File is a pop-up, not a command");
  EXPECT_EQ(refusal({"Edit", "Sub"}), "menu Edit > Sub is a pop-up, not a command");
  // The message stops at Open, the item that cannot be entered, and leaves out Recent. For a
  // missing item, as in the next case, the message does include the word that was not found.
  EXPECT_EQ(refusal({"File", "Open", "Recent"}), "menu File > Open is not a pop-up");
  EXPECT_EQ(refusal({"File", "Save"}), "menu File > Save: no such item");
  EXPECT_EQ(refusal({"File", "Exit"}), "menu File > Exit is greyed");
  // The number search does find greyed items, so Exit is reported by its path, as when it is named
  // by text, and not as an unknown number.
  EXPECT_EQ(refusal({"3"}), "menu File > Exit is greyed");
  EXPECT_EQ(refusal({"9"}), "no menu item has the command number 9");
  EXPECT_EQ(refusal({"0"}), "no menu item has the command number 0");  // nor a separator or pop-up
}

// Its report is the whole message of Load's Failure.
using Malformed = ScriptCase;

// Each case holds a script and the exact message Load must fail with, line number included.
class LoadRefuses : public ::testing::TestWithParam<Malformed> {};

// Load gets no driver, so each refusal has to come from splitting the text or from checking a step
// against the verb table.
TEST_P(LoadRefuses, AMalformedStep) {
  try {
    Load(GetParam().script, "x");
    // Reached only when Load accepted the script. Without it a malformed step that loads would
    // pass the test unnoticed, since the comparison sits in the catch block.
    ADD_FAILURE() << "loaded";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.what(), GetParam().report);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRefuses,
    ::testing::Values(
        Malformed{"UnknownStep", "close\nwiggle mouse\n", "line 2: unknown step 'wiggle'"},
        Malformed{"UnknownExpectation", "expect colour red\n", "line 1: unknown expectation 'colour'"},
        Malformed{"ExpectAlone", "expect\n", "line 1: 'expect' needs what to expect"},
        Malformed{"UnclosedQuote", "type Cr \"unclosed\n", "line 1: a quoted text is not closed"},
        Malformed{"BackslashAtTheEnd", "type Cr \"a\\", "line 1: a quoted text ends in a backslash"},
        Malformed{"UnknownEscape", "type Cr \"\\q\"\n", "line 1: unknown escape \\q"},
        Malformed{"UnknownOption", "expect box owner=main caption=Help text=x buttons=OK default=OK colour2=red\n",
                  "line 1: unknown option colour2=; 'expect box' takes owner=main|dialog|none caption=TEXT "
                  "text=TEXT buttons=NAME default=NAME"},
        Malformed{"MisspeltOption", "expect box owner=main caption=Help text=x buttons=OK defualt=OK\n",
                  "line 1: unknown option defualt=; 'expect box' takes owner=main|dialog|none caption=TEXT "
                  "text=TEXT buttons=NAME default=NAME"},
        Malformed{"MissingOption", "expect box owner=main caption=Help buttons=OK default=OK\n",
                  "line 1: needs text=; 'expect box' takes owner=main|dialog|none caption=TEXT text=TEXT "
                  "buttons=NAME default=NAME"},
        Malformed{"RepeatedOption", "expect dialog owner=main owner=none caption=x\n",
                  "line 1: the option owner= is given twice"},
        Malformed{"OptionOfAnotherStep", "expect main owner=main\n",
                  "line 1: unknown option owner=; 'expect main' takes nothing more"},
        Malformed{"WrongOwner", "expect open-dialog owner=desktop\n",
                  "line 1: an owner is main, dialog or none, not 'desktop'"},
        Malformed{"EmptyName", "expect box owner=main caption=Help text=x buttons= default=OK\n",
                  "line 1: a name cannot be empty"},
        Malformed{"MissingWord", "type Cr\n", "line 1: 'type' takes FIELD TEXT"},
        Malformed{"ExtraWord", "close now\n", "line 1: 'close' takes nothing more"},
        Malformed{"EightFields", "expect fields 1 2 3 4 5 6 7 8\n",
                  "line 1: 'expect fields' takes TEXT TEXT TEXT TEXT TEXT TEXT TEXT TEXT TEXT"},
        Malformed{"MenuWithoutItem", "menu\n", "line 1: 'menu' takes NAME..."},
        Malformed{"UnknownField", "type Fins 3\n",
                  "line 1: 'Fins' is no field: fields are named Cr, Ct, S, Theta, Radius, \"# of Fins\", Xt, Zt, "
                  "\"Nose Cp\" or by their control numbers"},
        Malformed{"UnknownKey", "key F1\n",
                  "line 1: unknown key 'F1': keys are Enter, Esc, Tab, Shift+Tab, Space, Backspace and Alt+F4"},
        Malformed{"NotANumber", "command 4e4\n", "line 1: '4e4' is not a number"},
        Malformed{"ExitCodeNotANumber", "expect exit zero\n", "line 1: 'zero' is not a number"},
        Malformed{"ZeroSize", "resize 0 100\n", "line 1: a size must be above zero, not 0"},
        Malformed{"AbsolutePath", "pick /etc/passwd\n",
                  "line 1: the path \"/etc/passwd\" is not relative to the scenario's folder"},
        Malformed{"PathOutOfTheFolder", "file ../x.cpf 1\n",
                  "line 1: the path \"../x.cpf\" leaves the scenario's folder"},
        Malformed{"EmptyPathPart", "expect no-file a//b\n", "line 1: the path \"a//b\" has an empty part"},
        Malformed{"BackslashInPath", "full a\\b\n",
                  "line 1: the path \"a\\b\" has a backslash: parts are separated by /"},
        Malformed{"FullPathAsPath", "unreadable {path:x}\n",
                  "line 1: a path cannot hold {path:...}: it is relative to the scenario's folder already"},
        Malformed{"UnclosedPathForm", "expect field Cr {path:x\n", "line 1: {path: is not closed with }"},
        Malformed{"AbsolutePathForm", "expect field Cr {path:/x}\n",
                  "line 1: the path \"/x\" is not relative to the scenario's folder"},
        Malformed{"ZeroRepeat", "type Cr {0*x}\n", "line 1: the count of {0*c} is not 1 to 9999"},
        Malformed{"HugeRepeat", "type Cr {10000*x}\n", "line 1: the count of {10000*c} is not 1 to 9999"},
        Malformed{"RepeatOfTwo", "type Cr {3*ab}\n", "line 1: {N*c} repeats exactly one character and ends with }"},
        Malformed{"UnclosedRepeat", "type Cr {3*a\n", "line 1: {N*c} repeats exactly one character and ends with }"},
        Malformed{"ErrorInAnOption", "expect dialog owner=main caption={0*a}\n",
                  "line 1: the count of {0*c} is not 1 to 9999"},
        Malformed{"UnknownProgramText", "expect field Cr {text:hint}\n",
                  "line 1: the program has no text {text:hint}: it has about and help"},
        Malformed{"UnclosedTextForm", "expect field Cr {text:help\n", "line 1: {text: is not closed with }"},
        Malformed{"RectangleWithoutSize", "expect window class=C caption-start=S rect=100,100 style=0x0\n",
                  "line 1: '100,100' is no rectangle: X,Y,WxH, as 100,100,259x390"},
        Malformed{"RectangleOfNoWidth", "expect window class=C caption-start=S rect=1,2,0x5 style=0x0\n",
                  "line 1: a size must be above zero, not 0"},
        Malformed{"BitsWithoutPrefix", "expect window class=C caption-start=S rect=1,2,3x4 style=CF0000\n",
                  "line 1: 'CF0000' is no bits: 0x and one to eight hexadecimal digits"},
        Malformed{"NineDigitBits", "expect window class=C caption-start=S rect=1,2,3x4 style=0x100000000\n",
                  "line 1: '0x100000000' is no bits: 0x and one to eight hexadecimal digits"},
        Malformed{"MenuOfNoEntries", "expect menu File\n", "line 1: 'expect menu' takes NAME NAME..."}),
    CaseName);

}  // namespace
