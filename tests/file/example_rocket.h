#pragma once

#include "rocket_data.h"

// The example rocket of a parameter file and its text, 75 bytes.
inline RocketData ExampleRocket() {
  RocketData data;
  data.Cr = 2.5F;
  data.Ct = 1.25F;
  data.S = 2.0F;
  data.Theta = 15.0F;
  data.Radius = 0.49F;
  data.Xt = 1.1F;
  data.Zt = 14.75F;
  data.NoseCp = 2.1F;
  data.NumFins = 3;
  return data;
}

inline constexpr char kExampleRocketText[] =
    "2.500000 1.250000 2.000000 15.000000 0.490000 1.100000 14.750000 2.100000 3";
