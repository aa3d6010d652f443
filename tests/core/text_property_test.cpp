// Random values against the slow exact references. Each test prints its
// seed; set SKARVEL_TEST_SEED to replay one.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "exact_reference.h"
#include "field_text.h"
#include "fixed_text.h"
#include "seeded_random.h"

namespace {

class Random : public skarvel::test::SeededRandom {
 public:
  bool Coin() { return (Bits() & 1U) != 0; }
  double Sign() { return Coin() ? -1.0 : 1.0; }

  // Any finite double or float, every bit pattern equally likely.
  double AnyDouble() {
    for (;;) {
      const double value = std::bit_cast<double>(Bits());
      if (std::isfinite(value)) return value;
    }
  }
  float AnyFloat() {
    for (;;) {
      const float value = std::bit_cast<float>(static_cast<std::uint32_t>(Bits()));
      if (std::isfinite(value)) return value;
    }
  }
  // Magnitudes spread evenly over the binary exponents low to high.
  double Spread(int low, int high) {
    const double fraction = 1.0 + static_cast<double>(Bits() >> 12) * 0x1p-52;
    return Sign() * std::ldexp(fraction, Between(low, high));
  }
  // An odd integer of up to `bits` bits, its length itself random.
  std::uint64_t Odd(int bits) {
    const int length = Between(1, bits);
    return (Bits() & ((std::uint64_t{1} << length) - 1)) | 1U;
  }
  std::string Digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + Below(10));
    return text;
  }
  // What follows a run of nines: at, just below or just above the half, or
  // anything.
  std::string Tail() {
    switch (Below(4)) {
      case 0: return "5";
      case 1: return "4999999999" + Digits(Between(0, 8));
      case 2: return "5000000000" + Digits(Between(0, 8)) + "1";
      default: return Digits(Between(1, 20));
    }
  }
};

template <class T>
T Nearest(const std::string& text) {
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Fixed(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

// Counts mismatches and reports the first few, so one fault does not flood
// the log.
class Mismatches {
 public:
  explicit Mismatches(const Random& random) : seed_(random.seed()) {}
  ~Mismatches() { EXPECT_EQ(count_, 0) << "mismatches with seed " << seed_; }
  void Check(const std::string& got, const std::string& want, double value) {
    if (got == want) return;
    if (++count_ <= 5) {
      ADD_FAILURE() << "value " << std::hexfloat << value << std::defaultfloat << ": got " << got << ", want " << want;
    }
  }

 private:
  std::uint64_t seed_;
  int count_ = 0;
};

TEST(ExactReference, KnownExpansions) {
  const reference::ExactDigits tenth = reference::Exact(0.1);
  EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(tenth.exponent, 0);
  const reference::ExactDigits smallest = reference::Exact(0x1p-1074);
  EXPECT_EQ(smallest.digits.size(), 751U);
  EXPECT_EQ(smallest.digits.substr(0, 10), "4940656458");
  EXPECT_EQ(smallest.exponent, -323);
  EXPECT_EQ(reference::Exact(1e20F).digits, "100000002004087734272");
  EXPECT_EQ(reference::Fixed(123456.789F, 6), "123456.789063");
  EXPECT_EQ(reference::Fixed(0.9999996F, 6), "1.000000");
  EXPECT_EQ(reference::Fixed(-0.0000004F, 6), "-0.000000");
  EXPECT_EQ(reference::Fixed(1e20F, 6), "100000002004087730000.000000");
  EXPECT_EQ(reference::Fixed(999.9995, 3), "1000.000");
  EXPECT_EQ(reference::Field(99999.5F), "100000");
  EXPECT_EQ(reference::Field(9.99996F), "10.");
  EXPECT_EQ(reference::Field(0.0999996F), "1.e-001");
  EXPECT_EQ(reference::Field(-1.23456e-38F), "-1.2346e-038");
  EXPECT_EQ(reference::Field(23.3995), "23.4");
}

void CheckFixed(Mismatches& mismatches, double value) {
  mismatches.Check(Fixed(value, 6), reference::Fixed(value, 6), value);
  mismatches.Check(Fixed(value, 3), reference::Fixed(value, 3), value);
}

TEST(AppendFixedProperty, RandomValues) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 20000; ++i) {
    CheckFixed(mismatches, random.AnyDouble());
    CheckFixed(mismatches, random.AnyFloat());
    CheckFixed(mismatches, random.Spread(-30, 70));  // where the decimals matter
    CheckFixed(mismatches, static_cast<float>(random.Spread(-30, 70)));
  }
}

TEST(AppendFixedProperty, ExactTies) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 20000; ++i) {
    // Odd multiples of 2^-7 lie halfway at the sixth decimal, of 2^-4 at the
    // third; doubles and floats both.
    const double sign = random.Sign();
    const auto wide = static_cast<double>(random.Odd(53));
    const auto narrow = static_cast<double>(random.Odd(24));
    for (const double tie : {sign * std::ldexp(wide, -7), sign * std::ldexp(narrow, -7)}) {
      mismatches.Check(Fixed(tie, 6), reference::Fixed(tie, 6), tie);
    }
    for (const double tie : {sign * std::ldexp(wide, -4), sign * std::ldexp(narrow, -4)}) {
      mismatches.Check(Fixed(tie, 3), reference::Fixed(tie, 3), tie);
    }
  }
}

TEST(AppendFixedProperty, RunsOfNines) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 20000; ++i) {
    for (const int decimals : {6, 3}) {
      // Random leading digits, nines up to the last decimal, then a tail near
      // the half: the carry must run through all of them.
      const int whole = random.Between(0, 17);
      const int nines = random.Between(1, whole + decimals);
      const int prefix = whole + decimals - nines;
      std::string digits = random.Digits(prefix) + std::string(static_cast<std::size_t>(nines), '9');
      const std::string text = (random.Coin() ? "-0" : "0") + digits.substr(0, static_cast<std::size_t>(whole)) + "." +
                               digits.substr(static_cast<std::size_t>(whole)) + random.Tail();
      const double wide = Nearest<double>(text);
      const double narrow = Nearest<float>(text);
      mismatches.Check(Fixed(wide, decimals), reference::Fixed(wide, decimals), wide);
      mismatches.Check(Fixed(narrow, decimals), reference::Fixed(narrow, decimals), narrow);
    }
  }
}

void CheckField(Mismatches& mismatches, double value) {
  mismatches.Check(FormatFieldText(value), reference::Field(value), value);
}

TEST(FormatFieldTextProperty, RandomValues) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 20000; ++i) {
    CheckField(mismatches, random.AnyDouble());
    CheckField(mismatches, random.AnyFloat());
    CheckField(mismatches, random.Spread(-30, 40));  // both notations and their switch points
    CheckField(mismatches, static_cast<float>(random.Spread(-30, 40)));
    CheckField(mismatches, static_cast<double>(static_cast<std::int32_t>(random.Bits())));  // fin counts
  }
}

TEST(FormatFieldTextProperty, ExactTies) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 20000; ++i) {
    // Five digits D then a 5, times 10^(E - 6): for E <= 5 it is the dyadic
    // number (2D + 1) / 5^(5 - E) * 2^(E - 6) whenever 5^(5 - E) divides
    // 2D + 1; for E > 5 an integer.
    const int e = random.Between(-2, 20);
    double tie = 0;
    if (e <= 5) {
      std::uint64_t power = 1;
      for (int k = 0; k < 5 - e; ++k) power *= 5;
      // Odd multiples of the power of five between 2 * 10000 + 1 and 2 * 99999 + 1.
      const std::uint64_t low = (20001 + power - 1) / power;
      const std::uint64_t high = 199999 / power;
      if (high < low) continue;
      std::uint64_t factor = low + random.Below(high - low + 1);
      if (factor % 2 == 0) factor = factor + 1 <= high ? factor + 1 : factor - 1;
      if (factor < low) continue;
      tie = std::ldexp(static_cast<double>(factor), e - 6);
    } else {
      std::uint64_t whole = (10000 + random.Below(90000)) * 10 + 5;
      for (int k = 0; k < e - 6; ++k) whole *= 10;
      if (whole >= (std::uint64_t{1} << 53)) continue;  // exact below 2^53
      tie = static_cast<double>(whole);
    }
    tie *= random.Sign();
    CheckField(mismatches, tie);
    if (static_cast<double>(static_cast<float>(tie)) == tie) CheckField(mismatches, static_cast<float>(tie));
  }
}

TEST(FormatFieldTextProperty, RunsOfNines) {
  Random random;
  Mismatches mismatches(random);
  for (int i = 0; i < 40000; ++i) {
    // Five significant digits ending in nines, then a tail near the half,
    // at exponents around both notation switches.
    const int nines = random.Between(1, 5);
    const std::string digits = random.Digits(5 - nines) + std::string(static_cast<std::size_t>(nines), '9');
    const std::string text = (random.Coin() ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + random.Tail() +
                             "e" + std::to_string(random.Between(-8, 12));
    const double wide = Nearest<double>(text);
    CheckField(mismatches, wide);
    CheckField(mismatches, Nearest<float>(text));
  }
}

// Shown, then read back and stored as the dialog does: the value keeps five
// significant digits, and showing and storing again changes nothing.
TEST(FieldRoundTripProperty, RealsKeepFiveSignificantDigits) {
  Random random;
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 5; ++i) {
    const float value = i % 2 == 0 ? random.AnyFloat() : static_cast<float>(random.Spread(-30, 40));
    if (value == 0) continue;
    const std::string text = FormatFieldText(value);
    const float stored = StoreFieldReal(ParseFieldText(text));
    // Half a unit in the fifth significant digit, then half a unit of the
    // float that holds the result.
    const int e = reference::Exact(std::fabs(static_cast<double>(value))).exponent;
    const float away = std::nextafter(stored, std::copysign(std::numeric_limits<float>::infinity(), stored));
    const double ulp = std::fabs(static_cast<double>(away) - static_cast<double>(stored));
    const double bound = 0.5 * std::pow(10.0, e - 5) * (1 + 1e-9) + ulp;
    const double error = std::fabs(static_cast<double>(stored) - static_cast<double>(value));
    const float again = StoreFieldReal(ParseFieldText(FormatFieldText(stored)));
    if (error > bound || std::bit_cast<std::uint32_t>(again) != std::bit_cast<std::uint32_t>(stored)) {
      ++failures;
      ADD_FAILURE() << "seed " << random.seed() << ": " << std::hexfloat << value << " shows " << text << ", stores "
                    << stored << ", then " << again;
    }
  }
}

TEST(FieldRoundTripProperty, FinCountsKeepFiveSignificantDigits) {
  Random random;
  int failures = 0;
  for (int i = 0; i < 60000 && failures < 5; ++i) {
    // Counts below 2147450000 in magnitude never round out of 32 bits.
    constexpr std::int64_t kLimit = 2147449999;
    const auto count = static_cast<std::int32_t>(static_cast<std::int64_t>(random.Below(2 * kLimit + 1)) - kLimit);
    const std::string text = FormatFieldText(count);
    const std::int32_t stored = StoreFinCount(ParseFieldText(text));
    const int e = count == 0 ? 0 : reference::Exact(std::fabs(static_cast<double>(count))).exponent;
    const double bound = e <= 5 ? 0.0 : 0.5 * std::pow(10.0, e - 5);  // up to 99999 it is exact
    const double error = std::fabs(static_cast<double>(stored) - static_cast<double>(count));
    if (error > bound || StoreFinCount(ParseFieldText(FormatFieldText(stored))) != stored) {
      ++failures;
      ADD_FAILURE() << "seed " << random.seed() << ": " << count << " shows " << text << ", stores " << stored;
    }
  }
}

}  // namespace
