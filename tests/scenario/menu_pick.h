// Which menu item a `menu` step names.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "driver.h"

namespace skarvel::scenario {

// The item of `menu` (the menu bar) that `words` name: the texts of its path
// from the bar down, or, as one word of digits, its command number wherever
// it is. Throws std::runtime_error for a path that leads nowhere, a pop-up
// and a greyed item.
MenuPick PickFromMenu(const std::vector<MenuEntry>& menu, std::span<const std::string> words);

}  // namespace skarvel::scenario
