// The verb table: every step a script may hold, the words and options it
// takes, and what it does.
#pragma once

#include "play_state.h"
#include "script.h"

namespace skarvel::scenario {

// Files are put in place and checks are made while the program is at rest;
// an input step is something its user does.
enum class Phase { Setup, Check, Input };

// Throws std::invalid_argument unless the step is well formed: a known verb
// with the words its table row asks for, each of its kind, and exactly its
// options.
void CheckStep(const Step& step);

// The phase of a well-formed step.
Phase PhaseOf(const Step& step);

// Takes a well-formed step; throws std::runtime_error when it does not hold.
void Take(PlayState& state, const Step& step);

}  // namespace skarvel::scenario
