// The reference cosine of the cosine checks.
#pragma once

#include <mpfr.h>

#include <cmath>

#include "cosine_parts.h"

namespace skarvel::exhaustive {

// The double nearest cos(phi), as mpfr_cos gives it at 53 bits with rounding
// to nearest (MPFR rounds correctly); for an infinity or NaN, which has no
// cosine, the NaN the quad-precision path gives.
class NearestCosine {
 public:
  NearestCosine() {
    mpfr_init2(x_, 53);
    mpfr_init2(y_, 53);
  }
  ~NearestCosine() {
    mpfr_clear(y_);
    mpfr_clear(x_);
  }
  NearestCosine(const NearestCosine&) = delete;
  NearestCosine& operator=(const NearestCosine&) = delete;

  double operator()(double phi) {
    if (!std::isfinite(phi)) return QuadCosine(phi);
    mpfr_set_d(x_, phi, MPFR_RNDN);  // exact: 53 bits
    mpfr_cos(y_, x_, MPFR_RNDN);
    return mpfr_get_d(y_, MPFR_RNDN);  // exact: 53 bits, never subnormal
  }

 private:
  mpfr_t x_;
  mpfr_t y_;
};

}  // namespace skarvel::exhaustive
