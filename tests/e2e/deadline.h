#pragma once

#include <windows.h>

#include <chrono>

namespace e2e {

using namespace std::chrono_literals;

// How long the program may take to show a window or finish a step. Generous:
// the first file dialog of a fresh Wine prefix takes several seconds.
inline constexpr std::chrono::milliseconds kStepTimeout = 20s;

// Calls `done` every 20 ms until it answers true or `limit` has passed.
// Answers whether it became true; never waits longer than `limit`.
template <class Done>
bool WaitFor(Done&& done, std::chrono::milliseconds limit = kStepTimeout) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(20);
  }
}

}  // namespace e2e
