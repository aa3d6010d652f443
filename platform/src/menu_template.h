// Menu resources in the classic (not extended) template form.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <screen_values.h>

namespace skarvel::platform {

using screen::MenuEntry;

// The menu bar: its pop-ups, in order.
std::vector<MenuEntry> ReadMenuTemplate(std::span<const unsigned char> data);

}  // namespace skarvel::platform
