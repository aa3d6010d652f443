#pragma once

#include <string>
#include <vector>

#include "rocket_data.h"

// A fixed set of plausible rockets, the same in every run: measurements with
// the few decimals people type, plus nose centres from the 0.466 rule of
// thumb, which give arbitrary single-precision values.
const std::vector<RocketData>& BenchRockets();

// The eight real fields of every rocket, in file order, as doubles.
const std::vector<double>& BenchValues();

// What was typed for each of those values ("2.54", "15.5", "0.488", ...).
const std::vector<std::string>& BenchTexts();
