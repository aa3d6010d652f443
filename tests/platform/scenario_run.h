// Runs the Skarvel program on the stand-in, playing a scenario as its user.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "scenario.h"

namespace skarvel::scenario {

// A check written in C++ that a scenario calls by name ("check NAME"); it
// runs while the program waits, with the scenario's folder at hand.
using Check = std::function<void(const std::filesystem::path& folder)>;

// Starts the program (WinMain) with fresh platform state and all-zero
// rocket data in an empty folder of its own, plays the steps and answers ""
// when every step held, else what went wrong and where.
std::string Run(const Scenario& scenario, const std::map<std::string, Check>& checks = {});

}  // namespace skarvel::scenario
