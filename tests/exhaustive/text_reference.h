// The reference number texts of the text checks: what the dialog and the
// parameter file must show for a float (GMP digits, tests/core's
// exact_reference), and the float nearest a file's text (MPFR).
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "exact_reference.h"

static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t), "MPFR takes 19-digit integers as unsigned long");

namespace skarvel::exhaustive {

inline constexpr int kFileDecimals = 6;
// Enough leading digits for both texts (see reference::Leading).
inline constexpr int kNeededDigits = 18 + kFileDecimals;

// The float nearest to a file's real text "[-]digits.digits", by MPFR: the
// digits are taken as an exact integer N, and N / 10^decimals is rounded once,
// to 24 bits with an unbounded exponent. For these texts that is rounding to
// single precision: a nonzero text with at most 19 decimals is at least
// 10^-19, far above the subnormal floats, and a 24-bit result of 2^128 or
// more is beyond every float, which mpfr_get_flt turns into an infinity.
class NearestFloat {
 public:
  NearestFloat() {
    mpz_init(digits_);
    mpfr_init2(exact_, 256);
    mpfr_init2(rounded_, std::numeric_limits<float>::digits);
  }
  ~NearestFloat() {
    mpfr_clear(rounded_);
    mpfr_clear(exact_);
    mpz_clear(digits_);
  }
  NearestFloat(const NearestFloat&) = delete;
  NearestFloat& operator=(const NearestFloat&) = delete;

  // Nothing when the text is not of that form.
  std::optional<float> operator()(std::string_view text) {
    if (text == last_text_) return last_value_;
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view unsigned_text = text.substr(negative ? 1 : 0);
    const std::size_t point = unsigned_text.find('.');
    if (point == 0 || point == std::string_view::npos) return std::nullopt;
    const std::size_t decimals = unsigned_text.size() - point - 1;
    if (decimals > 19) return std::nullopt;
    // The digits without the point: at most 39 whole digits (2^128) and the decimals.
    if (unsigned_text.size() > 64) return std::nullopt;
    char plain_digits[64];
    const std::string_view whole = unsigned_text.substr(0, point);
    whole.copy(plain_digits, whole.size());
    unsigned_text.substr(point + 1).copy(plain_digits + whole.size(), decimals);
    const std::string_view plain(plain_digits, whole.size() + decimals);
    if (!std::all_of(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (plain.size() <= 19) {  // fits in 64 bits, 2^64 > 10^19
      unsigned long n = 0;
      for (const char c : plain) n = n * 10 + static_cast<unsigned long>(c - '0');
      mpfr_set_ui(exact_, n, MPFR_RNDN);
    } else {
      const std::string terminated(plain);
      mpz_set_str(digits_, terminated.c_str(), 10);
      if (mpfr_set_z(exact_, digits_, MPFR_RNDN) != 0) return std::nullopt;  // not exact: too long a text
    }
    unsigned long scale = 1;
    for (std::size_t i = 0; i < decimals; ++i) scale *= 10;
    mpfr_div_ui(rounded_, exact_, scale, MPFR_RNDN);
    if (negative) mpfr_neg(rounded_, rounded_, MPFR_RNDN);
    last_text_ = text;
    last_value_ = mpfr_get_flt(rounded_, MPFR_RNDN);
    return last_value_;
  }

 private:
  mpz_t digits_;
  mpfr_t exact_;
  mpfr_t rounded_;
  std::string last_text_;
  float last_value_ = 0;
};

struct Expected {
  std::string field;
  std::string file;
};

// 2^128: the writer puts an infinite field into the file as this number.
inline constexpr double kBeyondSingle = 0x1p128;

inline Expected Reference(float value) {
  if (!std::isfinite(value) || value == 0) {
    double in_file = value;
    if (std::isinf(value)) in_file = std::copysign(kBeyondSingle, value);
    if (std::isnan(value)) in_file = 0;
    return {reference::Field(value), reference::Fixed(in_file, kFileDecimals)};
  }
  const bool negative = std::signbit(value);
  const reference::ExactDigits digits = reference::Leading(std::fabs(static_cast<double>(value)), kNeededDigits);
  return {reference::Field(negative, digits), reference::Fixed(negative, digits, kFileDecimals)};
}

}  // namespace skarvel::exhaustive
