// The program on the stand-in for Win32, run in this process and played by
// the scenario interpreter (tests/scenario).
#pragma once

#include <string>
#include <string_view>

#include "play_state.h"

namespace skarvel::scenario {

// Starts the program (WinMain) with fresh platform state and all-zero rocket
// data, in an empty folder of its own, and plays the script as its user:
// see Play in player.h.
std::string PlayOnStandIn(std::string_view text, const std::string& name, const Checks& checks = {});

}  // namespace skarvel::scenario
