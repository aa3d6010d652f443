// The exact digits from GMP integers: a double is m * 2^q with m an integer
// below 2^53, so its digits are those of m << q, or of m * 5^-q with the point
// -q places from the right.
#include <gmp.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "exact_reference.h"

static_assert(sizeof(unsigned long) >= sizeof(std::uint64_t), "mpz_set_ui takes a 53-bit mantissa");

namespace reference {
namespace {

class Integer {
 public:
  Integer() { mpz_init(value_); }
  ~Integer() { mpz_clear(value_); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
  mpz_ptr get() { return value_; }
  mpz_srcptr get() const { return value_; }

 private:
  mpz_t value_;
};

// 5^k up to the smallest double's 2^-1074, 10^k up to the digits of m * 5^1074.
constexpr std::size_t kFives = 1075;
constexpr std::size_t kTens = 800;

class Powers {
 public:
  Powers() : fives_(kFives), tens_(kTens) {
    mpz_set_ui(fives_[0].get(), 1);
    mpz_set_ui(tens_[0].get(), 1);
    for (std::size_t k = 1; k < kFives; ++k) mpz_mul_ui(fives_[k].get(), fives_[k - 1].get(), 5);
    for (std::size_t k = 1; k < kTens; ++k) mpz_mul_ui(tens_[k].get(), tens_[k - 1].get(), 10);
  }
  mpz_srcptr Five(int k) const { return fives_.at(static_cast<std::size_t>(k)).get(); }
  mpz_srcptr Ten(int k) const { return tens_.at(static_cast<std::size_t>(k)).get(); }

 private:
  std::vector<Integer> fives_;
  std::vector<Integer> tens_;
};

const Powers& Table() {
  static const Powers powers;
  return powers;
}

}  // namespace

ExactDigits Leading(double magnitude, int count) {
  const Powers& powers = Table();
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  // Odd, so that q is at least -1074 even for a subnormal magnitude.
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  const int q = binary_exponent - 53 + zeros;

  // One integer per thread, kept for its storage.
  thread_local Integer digits;
  mpz_set_ui(digits.get(), mantissa);
  int places = 0;  // digits right of the point
  if (q >= 0) {
    mpz_mul_2exp(digits.get(), digits.get(), static_cast<mp_bitcnt_t>(q));
  } else {
    mpz_mul(digits.get(), digits.get(), powers.Five(-q));
    places = -q;
  }
  // mpz_sizeinbase may say one digit too many.
  auto length = static_cast<int>(mpz_sizeinbase(digits.get(), 10));
  if (mpz_cmp(digits.get(), powers.Ten(length - 1)) < 0) --length;
  if (length > count) mpz_tdiv_q(digits.get(), digits.get(), powers.Ten(length - count));

  ExactDigits exact;
  exact.digits.resize(mpz_sizeinbase(digits.get(), 10) + 2);
  mpz_get_str(exact.digits.data(), 10, digits.get());
  exact.digits.resize(exact.digits.find('\0'));
  while (exact.digits.back() == '0') exact.digits.pop_back();
  exact.exponent = length - places;
  return exact;
}

}  // namespace reference
