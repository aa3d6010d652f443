// The real skarvel.exe under Wine, worked as a user does and played by the
// scenario interpreter (tests/scenario).
#pragma once

#include <string>
#include <string_view>

#include "app_session.h"

namespace e2e {

// Plays a script against the program running in `app`: menus by Alt and the
// arrow keys, typing by keys, buttons and close boxes by real clicks, the
// frame by a real drag (what the stand-in does otherwise is in
// wine_differences.h). Each check is asked again until it holds or the step
// timeout passes. Answers "" or what failed where (see Play in player.h).
std::string PlayOnWine(AppSession& app, std::string_view text, const std::string& name);

}  // namespace e2e
