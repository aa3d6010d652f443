#pragma once

#include <cstdint>

// The nine measurements of one rocket: a nose cone, a body tube and one set
// of identical trapezoidal fins. Lengths are in any one unit; Theta is in
// degrees. Nothing is validated: every value, however odd, is kept as given.
struct RocketData {
  float Cr = 0.0F;      // root chord
  float Ct = 0.0F;      // tip chord
  float S = 0.0F;       // span
  float Theta = 0.0F;   // mid-chord sweep angle, degrees
  float Radius = 0.0F;  // body tube radius
  std::int32_t NumFins = 0;
  float Xt = 0.0F;      // leading-edge sweep
  float Zt = 0.0F;      // nose tip to the leading end of the root chord
  float NoseCp = 0.0F;  // nose tip to the centre of pressure of the nose
};

// File, New: clears the eight lengths and angles; the fin count stays.
void ResetRocketData(RocketData& data);
