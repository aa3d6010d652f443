// Scenarios: what a user does with the program and what it must show, one
// step a line. The format is described in tests/scenarios/README.md.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skarvel::scenario {

struct Step {
  int line = 0;
  std::string verb;                            // "menu", "type", "expect", ...
  std::vector<std::string> args;               // the other words, unquoted
  std::map<std::string, std::string> options;  // words of the form key=value
};

struct Scenario {
  std::string name;
  std::vector<Step> steps;
};

// A fault in a scenario or in what the program did, with its line.
struct Failure : std::runtime_error {
  Failure(int line, const std::string& what);
  int line;
};

// Splits a scenario into steps; a malformed line is a Failure.
Scenario Parse(std::string_view text, std::string name);

// Is this step something the user does (as opposed to a check or a file
// being put in place)?
bool IsInput(const Step& step);

}  // namespace skarvel::scenario
