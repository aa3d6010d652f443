#include "cosine.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "cosine_table.h"
#include "exact_arithmetic.h"

#if __has_include(<quadmath.h>)
#include <quadmath.h>
#else
extern "C" __float128 cosq(__float128) noexcept;
#endif

// The fast path works in double-double with plain IEEE double operations only
// (Veltkamp's split, exact products of halves, Knuth's and Dekker's exact
// sums), so every build that honours -ffp-contract=off and SSE2 doubles gives
// the same bits.
//
// Below 1.25 (sweeps to 71.6 degrees) x = x_i + r with x_i = i/256, exact, so
// r is exact and |r| <= 2^-9; beyond, x = k*pi/2 + t (Cody-Waite, t in
// double-double) and |t| = x_i + r. Either way the table's cos and sin of x_i
// give the result as P*cos(r) + Q*sin(r) (P, Q = cos, -sin for a cosine; sin,
// cos for a sine), summed as P + Q*r, exactly, plus small terms in double:
//   P*(cos r - 1) = -P*z*(1/2 - z/24 + z^2/720),  Q*(sin r - r) = -Q*r*z*(1/6 - z/120 + z^2/5040),  z = r^2.
//
// Error bound, with u = 2^-53 and z <= 2^-18:
// - P's small term is at most 2^-19*|P| and carries 7u (z, P's low part left
//   out, the product, its difference, three sums): 2^-69.2*|P|; the series
//   stops 2^-87*|P| short.
// - Q's is at most 2^-20.6*|Q*r| and carries 9.5u: 2^-70.3*|Q*r|; the products
//   of the halves of Q and r are exact, the rest of Q*r is rounded at
//   2^-77*|Q*r|.
// - The table holds P and Q to 2^-106; the reduction, for k < 2^12, leaves
//   pi/2 out by 2^-141.8*k and rounds its low part at 2^-106.
// The bound used, E = 2^-68.5*|P| + 2^-69.5*|Q*r| + 2^-104, is 1.5 times
// these. The rounding test then asks whether all of yh + yl +- E rounds to
// yh; if not, the quad-precision cosine decides.
namespace {

constexpr double kDirectLimit = 1.25;         // (1.25*256 is the table's last point)
constexpr double kFastLimit = 0x1p12;         // k below 2^12
constexpr double kPointShifter = 0x1.8p44;    // adding it rounds to a multiple of 1/256
constexpr double kTopShifter = 0x1.8p17;      // and to a multiple of 2^-35
constexpr double kIntegerShifter = 0x1.8p52;  // adding it rounds to an integer
constexpr double kSplitter = 0x1p27 + 1;

constexpr double kErrorP = 0x1.6a09e667f3bcdp-69;  // 2^-68.5
constexpr double kErrorQ = 0x1.6a09e667f3bcdp-70;  // 2^-69.5
constexpr double kErrorAbsolute = 0x1p-104;

constexpr double kCos4 = 1.0 / 24;
constexpr double kCos6 = 1.0 / 720;
constexpr double kSin3 = 1.0 / 6;
constexpr double kSin5 = 1.0 / 120;
constexpr double kSin7 = 1.0 / 5040;

// Whether every real within `error` of hi + lo rounds to hi, with |lo| at
// most half an ulp of hi. hi's neighbours lie an ulp away, or half an ulp
// below a power of two, and the midpoints are powers of two away from hi, so
// comparing the rounded lo +- error with them decides exactly.
bool RoundsToHi(double hi, double lo, double error) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(hi);
  const std::uint64_t exponent = bits & 0x7ff0000000000000;
  if (exponent < (54ULL << 52)) return false;  // never so small in the fast range
  const double half = std::bit_cast<double>(exponent - (53ULL << 52));
  const double below = (bits & 0x000fffffffffffff) == 0 ? 0.5 * half : half;
  const double away = hi < 0 ? -lo : lo;  // lo measured away from zero
  return away + error < half && away - error > -below;
}

// P*cos(r) + Q*sin(r) for r = rh + rl = r_top + r_bottom + rl, |rh| <= 2^-9,
// |rl| <= 2^-52*|rh| + 2^-74, r_top of at most 27 bits, rounded, or 0 when
// the error bound cannot decide the rounding. |P| >= |Q*r| unless P is 0.
template <bool kLow>
[[gnu::always_inline]] inline double Evaluate(const CosinePart& p, const CosinePart& q, double q_sign, double rh,
                                              double rl, double r_top, double r_bottom) {
  const double q_hi = q_sign * q.hi;
  const double q_top = q_sign * q.top;
  const double q_rest = (q_hi - q_top) + q_sign * q.lo;

  // P + Q*r_top exactly.
  const double product = q_top * r_top;
  const double sh = p.hi + product;
  const double sl = product - (sh - p.hi);

  const double z = rh * rh;
  const double z2 = z * z;
  const double cos_part = (0.5 * p.hi) * z - (p.hi * kCos4 - (p.hi * kCos6) * z) * z2;
  const double qr = q_hi * rh;
  const double sin_part = (qr * z) * kSin3 - (qr * z2) * (kSin5 - z * kSin7);
  double rest = (p.lo + q_top * r_bottom) + q_rest * rh;
  // rl's share: Q*rl*(1 - z/2) - P*rh*rl.
  if constexpr (kLow) rest += rl * (q_hi * (1.0 - 0.5 * z) - p.hi * rh);
  const double lo = sl + (rest - (cos_part + sin_part));
  const double yh = sh + lo;
  const double yl = lo - (yh - sh);

  const double error = kErrorP * std::fabs(p.hi) + kErrorQ * std::fabs(qr) + kErrorAbsolute;
  return RoundsToHi(yh, yl, error) ? yh : 0;
}

// The fast path's result, or 0 when it cannot decide (no cosine of a double
// is 0).
[[gnu::always_inline]] inline double FastPath(double x) {
  const double ax = std::fabs(x);
  if (ax < kDirectLimit) [[likely]] {
    // r = ax - x_i and its upper part, ax rounded to a multiple of 2^-35, less x_i.
    const double shifted = ax + kPointShifter;
    const double point = shifted - kPointShifter;
    const double ax_top = (ax + kTopShifter) - kTopShifter;
    const CosineEntry& entry = kCosineTable[std::bit_cast<std::uint64_t>(shifted) & 511];
    return Evaluate<false>(entry.cos, entry.sin, -1.0, ax - point, 0.0, ax_top - point, ax - ax_top);
  }
  if (!(ax < kFastLimit)) return 0;  // NaN, infinity, large

  // ax = k*pi/2 + th + tl: ax - k*kHalfPi1 and k*kHalfPi2 are exact, so is their sum.
  const double shifted = ax * kTwoOverPi + kIntegerShifter;
  const double k = shifted - kIntegerShifter;
  const auto q = static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted)) & 3U;
  const double t1 = ax - k * kHalfPi1;
  const double p2 = k * kHalfPi2;
  const double th = t1 - p2;
  const double back = th - t1;
  const double tl = ((t1 - (th - back)) - (p2 + back)) - k * kHalfPi3;

  // cos(k*pi/2 + t) is cos t, -sin t, -cos t, sin t; with t = s*|t|, sin t = s*sin|t|.
  const double s = th < 0 ? -1.0 : 1.0;
  const double at = s * th;
  const double point_shifted = at + kPointShifter;
  const double rh = at - (point_shifted - kPointShifter);
  const CosineEntry& entry = kCosineTable[std::bit_cast<std::uint64_t>(point_shifted) & 511];
  const double rl = s * tl;
  const double split = kSplitter * rh;
  const double r_top = split - (split - rh);
  const double r_bottom = rh - r_top;
  if ((q & 1) == 0) {
    const double y = Evaluate<true>(entry.cos, entry.sin, -1.0, rh, rl, r_top, r_bottom);
    return q == 0 ? y : -y;
  }
  const double y = Evaluate<true>(entry.sin, entry.cos, 1.0, rh, rl, r_top, r_bottom);
  return q == 1 ? -s * y : s * y;
}

}  // namespace

bool FastCosine(double x, double& cosine) {
  const double fast = FastPath(x);
  if (fast == 0) return false;
  cosine = fast;
  return true;
}

// The quad-precision cosine carries 113 bits; rounding it once to double gives
// the correctly rounded result for all but vanishingly rare arguments, and the
// library is the same code in every GCC toolchain, Linux and mingw-w64 alike.
double QuadCosine(double x) { return static_cast<double>(cosq(static_cast<__float128>(x))); }

double Cosine(double x) {
  const double fast = FastPath(x);
  if (fast != 0) return fast;
  // cos is even: the fast path and this one both see |x|, so Cosine(-x) is Cosine(x).
  return QuadCosine(x != x ? x : std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffff));
}
