#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "cosine.h"
#include "cp.h"
#include "rocket_data.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rocket data in the dialog's order: Cr, Ct, S, Theta, Radius, NumFins, Xt,
// Zt, NoseCp.
RocketData Rocket(float cr, float ct, float s, float theta, float radius, int fins, float xt, float zt, float nose_cp) {
  return RocketData{cr, ct, s, theta, radius, fins, xt, zt, nose_cp};
}

// The typical rocket that most cases vary.
RocketData Typical() { return Rocket(2.5F, 1.0F, 2.0F, 20.6F, 0.488F, 3, 1.5F, 15.5F, 1.864F); }

RocketData With(RocketData data, float RocketData::*field, float value) {
  data.*field = value;
  return data;
}

RocketData WithFins(RocketData data, int fins) {
  data.NumFins = fins;
  return data;
}

std::string Shows(const char* number) { return std::string(number) + " units from the tip of the nose."; }

struct TextCase {
  const char* what;
  RocketData data;
  const char* shows;  // the number in the result text, padding included
};

TEST(ComputeCP, ResultTexts) {
  const TextCase cases[] = {
      {"typical rocket", Typical(), "14.750"},
      {"rounding points decide the third decimal", Rocket(1.67F, 1.36F, 1.59F, 6.0F, 0.852F, 4, 1.04F, 26.22F, 4.56F),
       "20.068"},
      {"no fins: the nose alone", WithFins(Typical(), 0), "1.864"},
      {"zero span: the nose alone", With(Typical(), &RocketData::S, 0.0F), "1.864"},
      {"sweep of 90 degrees: the cosine is tiny, not zero", With(Typical(), &RocketData::Theta, 90.0F), "1.864"},
      {"the angle constant is 3.1415927, not pi", Rocket(9.8F, 3.0F, 11.6F, 90.0F, 0.4F, 6, 3.3F, 60.7F, 3.89F),
       "3.892"},
      {"negative sweep", With(Typical(), &RocketData::Theta, -20.6F), "14.750"},
      {"sweep 159.4: negative cosine", With(Typical(), &RocketData::Theta, 159.4F), "14.750"},
      {"sweep 200.6", With(Typical(), &RocketData::Theta, 200.6F), "14.750"},
      {"sweep 380.6: beyond a full turn", With(Typical(), &RocketData::Theta, 380.6F), "14.750"},
      {"triangular fins", With(Typical(), &RocketData::Ct, 0.0F), "14.478"},
      {"negative fin count", WithFins(Typical(), -3), "19.090"},
      {"all zero: 0/0", RocketData{}, "  nan"},
      {"after New with a fin count: still 0/0", WithFins(RocketData{}, 4), "  nan"},
      {"no fins, but no body radius either", With(WithFins(Typical(), 0), &RocketData::Radius, 0.0F), "  nan"},
      {"no fins, but chords that cancel",
       With(With(WithFins(Typical(), 0), &RocketData::Cr, 1.0F), &RocketData::Ct, -1.0F), "  nan"},
      {"no body radius", With(Typical(), &RocketData::Radius, 0.0F), "  nan"},
      {"no chords", With(With(Typical(), &RocketData::Cr, 0.0F), &RocketData::Ct, 0.0F), "  nan"},
      {"chords that cancel", With(With(Typical(), &RocketData::Cr, 1.0F), &RocketData::Ct, -1.0F), "  nan"},
      {"2 + CNf = 0", Rocket(1.0F, 1.0F, 1.5F, 0.0F, 1.5F, -6, 0.0F, 10.0F, 2.0F), " -inf"},
      {"2 + CNf = 0 over a zero numerator", Rocket(1.0F, 1.0F, 1.5F, 0.0F, 1.5F, -6, 0.0F, 10.0F, 10.25F), "  nan"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FormatCPResult(ComputeCP(c.data)), Shows(c.shows)) << c.what;
  }
}

TEST(ComputeCP, ValuesToTheGivenDigits) {
  EXPECT_NEAR(ComputeCP(Typical()), 14.750036, 0.5e-6);
  // 20.068499863...: any other rounding points land elsewhere.
  const double precise = ComputeCP(Rocket(1.67F, 1.36F, 1.59F, 6.0F, 0.852F, 4, 1.04F, 26.22F, 4.56F));
  EXPECT_GE(precise, 20.068499863);
  EXPECT_LT(precise, 20.068499864);
  EXPECT_NEAR(ComputeCP(With(Typical(), &RocketData::Theta, 90.0F)), 1.8640090, 0.5e-7);
  // Without fins the result is the nose's centre of pressure as stored.
  EXPECT_EQ(ComputeCP(WithFins(Typical(), 0)), static_cast<double>(1.864F));
  EXPECT_EQ(ComputeCP(With(Typical(), &RocketData::S, 0.0F)), static_cast<double>(1.864F));
  EXPECT_EQ(ComputeCP(Rocket(1.0F, 1.0F, 1.5F, 0.0F, 1.5F, -6, 0.0F, 10.0F, 2.0F)), -kInf);
}

TEST(Cosine, CorrectlyRoundedOnEveryPlatform) {
  struct {
    const char* what;
    double x;
    double cos;
  } const cases[] = {
      {"Theta 20.6 in radians", 0x1.702aafdd7a8f3p-2, 0x1.df4331e60a792p-1},
      {"Theta 90 in radians: just past pi/2", 0x1.921fb5a7ed197p+0, -0x1.8ea91fae59d9cp-26},
      {"Theta 159.4 in radians", 0x1.641a5ed5c677cp+1, -0x1.df43314479543p-1},
      {"one", 1.0, 0x1.14a280fb5068cp-1},
      {"huge argument: full reduction", 1e22, 0x1.0be2cef01c8f4p-1},
      {"Theta 3e38 in radians", 0x1.f83510e040feep+121, -0x1.ab6e3b32f5c2ep-1},
  };
  for (const auto& c : cases) EXPECT_EQ(Cosine(c.x), c.cos) << c.what;
  EXPECT_TRUE(std::isnan(Cosine(kInf)));
}

TEST(FormatCPResult, ThreeDecimalsRightAlignedInFive) {
  struct {
    double cp;
    const char* shows;
  } const cases[] = {
      {1.0625, "1.063"},    // exact tie: away from zero
      {-1.0625, "-1.063"},  // and so for a negative tie
      {1.5, "1.500"},       // zeros fill the three decimals
      {12.3456, "12.346"},  //
      {-0.5, "-0.500"},     //
      {1234.5678, "1234.568"},
      {0.0, "0.000"},          // already five wide: no padding
      {-0.0004, "-0.000"},     // rounds to zero, keeps its sign
      {999.9995, "1000.000"},  // held just above the tie: carries into a new digit
      {1.0005, "1.000"},       // held just below the tie
      // The largest magnitude a result can have: 17 significant digits, 84
      // characters in all.
      {-9.999999999999999e46, "-99999999999999984000000000000000000000000000000.000"},
      {kNaN, "  nan"},
      {-kNaN, "  nan"},  // 0/0 on x86 yields a NaN with the sign bit set
      {kInf, "  inf"},
      {-kInf, " -inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCPResult(c.cp), Shows(c.shows)) << c.shows;
  EXPECT_EQ(FormatCPResult(-9.999999999999999e46).size(), 84U);
  EXPECT_STREQ(kCPResultCaption, "Cp of Rocket is...");
}

TEST(ResetRocketData, ClearsEightFieldsAndKeepsTheFinCount) {
  RocketData data = Rocket(2.5F, -1.0F, 2.0F, 120.0F, 0.488F, 4, 1.5F, 15.5F, -1.864F);
  ResetRocketData(data);
  RocketData expected{};
  expected.NumFins = 4;
  EXPECT_EQ(std::memcmp(&data, &expected, sizeof data), 0);  // +0.0 everywhere, not -0.0
  ResetRocketData(data);
  EXPECT_EQ(std::memcmp(&data, &expected, sizeof data), 0);  // a second reset changes nothing

  RocketData negative_zeros = Rocket(-0.0F, -0.0F, -0.0F, -0.0F, -0.0F, -7, -0.0F, -0.0F, -0.0F);
  ResetRocketData(negative_zeros);
  expected.NumFins = -7;
  EXPECT_EQ(std::memcmp(&negative_zeros, &expected, sizeof expected), 0);
}

TEST(RocketRecord, AllZeroWhenDefaultInitialised) {
  const RocketData zero{};
  const RocketData fresh;
  EXPECT_EQ(std::memcmp(&fresh, &zero, sizeof zero), 0);
}

}  // namespace
