// The eight real fields of a record, in the order a parameter file holds
// them, for tests that fill or compare them all.
#pragma once

#include <array>

#include "rocket_data.h"

namespace skarvel::test {

inline std::array<float*, 8> Reals(RocketData& d) {
  return {&d.Cr, &d.Ct, &d.S, &d.Theta, &d.Radius, &d.Xt, &d.Zt, &d.NoseCp};
}

}  // namespace skarvel::test
