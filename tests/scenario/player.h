// Plays a scenario (tests/scenarios/README.md) against a program through a
// driver: the one interpreter of the scenario language.
#pragma once

#include <string>
#include <string_view>

#include "driver.h"
#include "play_state.h"
#include "script.h"

namespace skarvel::scenario {

// The steps of a script's text, each checked against the verb table; the
// first malformed step is a Failure.
Script Load(std::string_view text, std::string name);

// Loads the script, runs the program through `driver` and plays the steps
// as its user. Answers "" when every step held, else the scenario's name,
// the line and what went wrong. A malformed script fails before the driver
// is asked anything.
std::string Play(std::string_view text, const std::string& name, Driver& driver, const Checks& checks = {});

}  // namespace skarvel::scenario
