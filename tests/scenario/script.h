// Scenario scripts (tests/scenarios/README.md): one step a line, split into
// words, "..." quoting with its escapes, and the key=value options of expect
// steps. What each step means is in verb_table.h.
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
  std::map<std::string, std::string> options;  // key=value words of an expect step
};

struct Script {
  std::string name;
  std::vector<Step> steps;
};

// A step that is malformed or does not hold, with its line.
struct Failure : std::runtime_error {
  Failure(int line, const std::string& what);
  int line;
};

// The steps of a script's text, not yet checked against the verb table; a
// line that cannot be split into words is a Failure.
std::vector<Step> SplitSteps(std::string_view text);

// A step as it was written, for messages.
std::string Shown(const Step& step);

// `text` in double quotes with the script's escapes, as a script spells it.
std::string Quoted(std::string_view text);

}  // namespace skarvel::scenario
