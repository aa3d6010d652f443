#pragma once

// The quad-precision cosine that Cosine falls back on, rounded to double:
// cosl where long double is IEEE binary128 (WebAssembly), libquadmath's cosq
// everywhere else. Either carries 113 bits.

#include <cfloat>
#include <cmath>
#include <limits>

#if defined(__wasm32__)
static_assert(LDBL_MANT_DIG == 113, "cosl on wasm32 is a binary128 cosine");
inline double QuadPrecisionCosine(double x) {
  // An infinity has no cosine. libquadmath answers with x86's default NaN
  // (sign set) and the C library here with a positive one: take the first,
  // so that the bits agree everywhere.
  if (std::isinf(x)) return -std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(cosl(static_cast<long double>(x)));
}
#else
#if __has_include(<quadmath.h>)
#include <quadmath.h>
#else
extern "C" __float128 cosq(__float128) noexcept;
#endif
inline double QuadPrecisionCosine(double x) { return static_cast<double>(cosq(static_cast<__float128>(x))); }
#endif
