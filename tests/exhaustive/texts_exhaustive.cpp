// Every float's number texts against the exact references: the data dialog's
// text of the value, the parameter file's text of it, and what reading that
// file back gives.
//
//   texts_exhaustive FIRST LAST
//
// checks the 32-bit patterns FIRST to LAST, both included (decimal or 0x
// hex), prints each mismatch (the first few) and then the line
// "checked N, mismatches M", and exits with 0 only when M is 0.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "exact_reference.h"
#include "field_text.h"
#include "file_reals.h"
#include "param_file.h"
#include "pattern_range.h"

static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t), "MPFR takes 19-digit integers as unsigned long");

namespace {

constexpr std::uint64_t kShownMismatches = 20;
constexpr int kFileDecimals = 6;
// Enough leading digits for both texts (see reference::Leading).
constexpr int kNeededDigits = 18 + kFileDecimals;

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
constexpr double kBeyondSingle = 0x1p128;

Expected Reference(float value) {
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

std::string Hex(std::uint32_t bits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(bits));
  return text;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

using skarvel::test::Reals;

class Checker {
 public:
  // Checks the patterns first, first + 1, ... first + count - 1 (count 1 to 8),
  // written into the eight real fields of one file.
  void CheckGroup(std::uint32_t first, std::uint32_t count) {
    RocketData written;
    const std::array<float*, 8> fields = Reals(written);
    for (std::uint32_t f = 0; f < 8; ++f) *fields[f] = f < count ? std::bit_cast<float>(first + f) : 0;
    const std::string text = ParamFileText(written);
    RocketData read;
    for (float* field : Reals(read)) *field = std::numeric_limits<float>::quiet_NaN();
    ReadParamText(text, read);
    const std::array<float*, 8> back = Reals(read);

    std::size_t start = 0;
    for (std::uint32_t f = 0; f < count; ++f) {
      const std::size_t end = text.find(' ', start);
      const std::string_view token = std::string_view(text).substr(start, end - start);
      start = end + 1;
      CheckOne(first + f, token, *back[f]);
    }
  }

  std::uint64_t checked() const { return checked_; }
  std::uint64_t mismatches() const { return mismatches_; }

 private:
  void CheckOne(std::uint32_t bits, std::string_view written, float read) {
    ++checked_;
    const float value = std::bit_cast<float>(bits);
    const Expected expected = Reference(value);
    std::string problems;
    const std::string shown = FormatFieldText(value);
    if (shown != expected.field) problems += " field text " + Quoted(shown) + ", want " + Quoted(expected.field) + ";";
    if (written != expected.file) problems += " file text " + Quoted(written) + ", want " + Quoted(expected.file) + ";";

    const std::uint32_t read_bits = std::bit_cast<std::uint32_t>(read);
    const std::optional<float> nearest = nearest_(written);
    if (!nearest) {
      problems += " file text " + Quoted(written) + " is no fixed-point number;";
    } else if (read_bits != std::bit_cast<std::uint32_t>(*nearest)) {
      problems += " reads back as " + Hex(read_bits) + ", not the nearest float " +
                  Hex(std::bit_cast<std::uint32_t>(*nearest)) + ";";
    }
    // From 16 on the six decimals hold every float exactly; an infinity is
    // written as a number beyond the floats.
    const bool exact_trip = std::isinf(value) || (std::isfinite(value) && std::fabs(value) >= 16);
    if (exact_trip && read_bits != bits) problems += " reads back as " + Hex(read_bits) + ", not bit for bit;";

    if (problems.empty()) return;
    if (++mismatches_ <= kShownMismatches) {
      std::printf("mismatch %s (%a):%s\n", Hex(bits).c_str(), static_cast<double>(value), problems.c_str());
    }
  }

  NearestFloat nearest_;
  std::uint64_t checked_ = 0;
  std::uint64_t mismatches_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto range = skarvel::exhaustive::ParseRange(argc, argv);
  if (!range) return 2;
  Checker checker;
  const std::uint64_t end = std::uint64_t{range->last} + 1;
  for (std::uint64_t bits = range->first; bits < end; bits += 8) {
    checker.CheckGroup(static_cast<std::uint32_t>(bits),
                       static_cast<std::uint32_t>(std::min<std::uint64_t>(8, end - bits)));
  }
  std::printf("checked %llu, mismatches %llu\n", static_cast<unsigned long long>(checker.checked()),
              static_cast<unsigned long long>(checker.mismatches()));
  return checker.mismatches() == 0 ? 0 : 1;
}
