// What one run of a script keeps from step to step.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "driver.h"

namespace skarvel::scenario {

// Checks written in C++ that a script calls by name ("check NAME"); they run
// like the other checks, when the program is at rest.
using Checks = std::map<std::string, std::function<void()>, std::less<>>;

struct PlayState {
  Driver& driver;
  const Checks& checks;
  std::set<WindowId> seen;  // the windows an expect step has looked at
  bool exit_checked = false;
};

}  // namespace skarvel::scenario
