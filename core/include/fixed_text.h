#pragma once

#include <string>

// Appends `value` in fixed-point notation with exactly `decimals` decimals
// (0 to 20), independent of locale and C runtime:
// - the exact binary value is rounded, a tie going away from zero;
// - a magnitude of 10^17 or more is first rounded to 17 significant digits
//   (half away from zero) and its further integer digits are written as 0;
// - a zero of either sign is written unsigned ("0.000"), while a negative
//   value that rounds to zero keeps its sign ("-0.000");
// - not-a-number is "nan", the infinities "inf" and "-inf".
void AppendFixed(std::string& out, double value, int decimals);
