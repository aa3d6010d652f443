#include "cosine.h"

#if __has_include(<quadmath.h>)
#include <quadmath.h>
#else
extern "C" __float128 cosq(__float128) noexcept;
#endif

// The quad-precision cosine carries 113 bits; rounding it once to double gives
// the correctly rounded result for all but vanishingly rare arguments, and the
// library is the same code in every GCC toolchain, Linux and mingw-w64 alike.
double Cosine(double x) { return static_cast<double>(cosq(static_cast<__float128>(x))); }
