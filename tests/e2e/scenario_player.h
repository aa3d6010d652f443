#pragma once

#include <vector>

#include "app_session.h"
#include "scenario_script.h"

namespace e2e {

// Plays a scenario (tests/scenarios/README.md) against the program running in
// `app`, as a user at its keyboard would: menus by Alt and the arrow keys,
// typing by keys, buttons by their commands. A step that does not hold is a
// GoogleTest failure and ends the run; so is a window that opened without an
// expect step looking at it, input after the end, and a program still
// running when the script is over.
void PlayScenario(AppSession& app, const std::vector<ScenarioStep>& steps);

}  // namespace e2e
