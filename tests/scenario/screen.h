// What the program shows, put into words for the failure messages, and the
// waiting for a window that a step needs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play_state.h"

namespace skarvel::scenario {

std::optional<WindowView> ActiveView(Driver& driver);

// "the main window", "a message box "Exit" saying "Quit the program?"", ...
std::string Describe(Driver& driver, const std::optional<WindowView>& window);
std::string DescribeActive(Driver& driver);

// "main", "dialog" or "none", as an owner= option names it; else "another window".
std::string OwnerName(const std::vector<WindowView>& windows, WindowId owner);

// "0x" and `value` in at least `digits` hexadecimal digits.
std::string HexText(std::uint32_t value, std::size_t digits);

// "" when `shown` is `wanted`, else what differs.
std::string Differs(std::string_view what, std::string_view shown, std::string_view wanted);

// Waits (through the driver) until `problem` answers ""; throws
// std::runtime_error with its last answer if it never does.
void Await(Driver& driver, const std::function<std::string()>& problem);

// Waits until an enabled window that `fits` is active, and answers it;
// `wanted` names such a window for the failure message.
WindowView AwaitActive(Driver& driver, const std::function<bool(const WindowView&)>& fits, std::string_view wanted);

}  // namespace skarvel::scenario
