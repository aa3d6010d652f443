#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "field_text.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// What the dialog reads of a field: its first ten characters.
std::string_view FirstTen(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(kFieldReadLimit - 1));
}

float StoredReal(std::string_view text) { return StoreFieldReal(ParseFieldText(FirstTen(text))); }
std::int32_t StoredFins(std::string_view text) { return StoreFinCount(ParseFieldText(FirstTen(text))); }

// The display of a real field: its single-precision value, exactly.
TEST(FormatFieldText, DisplayRule) {
  struct {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0."},                      // zero
      {-0.0, "0."},                     // either sign
      {4.0F, "4."},                     // trailing zeros go, the point stays
      {45.0F, "45."},                   //
      {1000.0F, "1000."},               //
      {10000.0F, "10000"},              // E = 5: no point, zeros kept
      {99999.0F, "99999"},              //
      {0.5F, "0.5"},                    //
      {0.1F, "0.1"},                    // held just above 0.1
      {12.5F, "12.5"},                  //
      {2.54F, "2.54"},                  //
      {0.466F, "0.466"},                //
      {3.14159F, "3.1416"},             // five significant digits
      {0.123456F, "0.12346"},           //
      {1234.5678F, "1234.6"},           //
      {1.03125F, "1.0313"},             // exact tie: away from zero
      {12344.5F, "12345"},              // tie at E = 5
      {99999.5F, "100000"},             // carry at E = 5: fixed, six digits
      {9.99996F, "10."},                // carry adds an integer digit, decimals stay
      {0.999996F, "1."},                // carry out of E = 0
      {100000.0F, "1.e+005"},           // exponent notation from 100000
      {123456.0F, "1.2346e+005"},       //
      {100005.0F, "1.0001e+005"},       // tie in exponent notation
      {0.05F, "5.e-002"},               // exponent notation below 0.1
      {0.0625F, "6.25e-002"},           //
      {0.0999996F, "1.e-001"},          // carry: the exponent goes up
      {0.099999994F, "1.e-001"},        // largest float below 0.1
      {0.00012345F, "1.2345e-004"},     //
      {3.4e38F, "3.4e+038"},            //
      {-4.0F, "-4."},                   // sign in front
      {-0.05F, "-5.e-002"},             //
      {-1.23456e-38F, "-1.2346e-038"},  // the longest text: 12 characters
      {std::numeric_limits<float>::max(), "3.4028e+038"},
      {std::numeric_limits<float>::denorm_min(), "1.4013e-045"},
      {kInf, "1.#INF"},                //
      {-kInf, "-1.#INF"},              //
      {2147483647.0, "2.1475e+009"},   // the largest fin count
      {1234567936.0F, "1.2346e+009"},  //
      {1410065407.0, "1.4101e+009"},   //
      // Doubles: the first rounding to 17 significant digits decides.
      {23.3995, "23.4"},     // 23.39949999999999974...: up at the 17th digit
      {1452.55, "1452.6"},   // 1452.54999999999995...
      {23.3995F, "23.399"},  // the float is 23.3994998931...
      {std::numeric_limits<double>::max(), "1.7977e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.9407e-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFieldText(c.value), c.text) << c.text;
    EXPECT_LE(FormatFieldText(c.value).size(), 12U) << c.text;  // the dialog's 16-character buffer
  }
}

TEST(StoreFieldReal, ReadingRuleForRealFields) {
  struct {
    const char* text;
    float stored;
  } const cases[] = {
      {"12.5", 12.5F},        //
      {"12.5abc", 12.5F},     // the rest is ignored
      {"  7", 7.0F},          // leading white space
      {"\t\n\v\f\r7", 7.0F},  // all six white-space characters
      {"", 0.0F},             // no number: 0
      {"abc", 0.0F},          //
      {".", 0.0F},            // a point alone is no number
      {"-", 0.0F},            // nor is a sign
      {"+-1", 0.0F},          //
      {"\xA0"
       "7",
       0.0F},                                               // a byte above 0x7F is not white space
      {".5", 0.5F},                                         //
      {"5.", 5.0F},                                         //
      {"-.5", -0.5F},                                       //
      {"+5", 5.0F},                                         //
      {"1,5", 1.0F},                                        // a comma ends the number
      {"1.2.3", 1.2F},                                      // a second point ends it too
      {"1.5e3", 1500.0F},                                   //
      {"1E2", 100.0F},                                      //
      {"2d1", 20.0F},                                       // d and D are exponent letters
      {"1D2", 100.0F},                                      //
      {"5.e1", 50.0F},                                      //
      {"1e-1", 0.1F},                                       //
      {"1e", 1.0F},                                         // a letter without exponent digits is not taken
      {"1e+", 1.0F},                                        //
      {"1e+-2", 1.0F},                                      //
      {"1e 2", 1.0F},                                       //
      {"e5", 0.0F},                                         // no mantissa digit
      {".e5", 0.0F},                                        //
      {"0x1A", 0.0F},                                       // no hexadecimal
      {"inf", 0.0F},                                        // no words
      {"1.#INF", 1.0F},                                     // an infinity's text reads as its beginning
      {"-1.#INF", -1.0F},                                   //
      {"12345678901", 1234567936.0F},                       // only ten characters: 1234567890
      {"0.00000000001", 0.0F},                              // "0.00000000"
      {"1e39", kInfF},                                      // beyond single precision
      {"-1e39", -kInfF},                                    //
      {"1e-50", 0.0F},                                      // below it
      {"3.4028e38", 3.4028e38F},                            //
      {"3.4029e38", kInfF},                                 // just beyond the largest float
      {"1e-45", std::numeric_limits<float>::denorm_min()},  // nearest subnormal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StoredReal(c.text)), std::bit_cast<std::uint32_t>(c.stored))
        << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::signbit(StoredReal("-0")));  // a negative zero is kept
}

TEST(ParseFieldText, DoubleValue) {
  const std::string long_one = "1" + std::string(400, '0') + "e-400";
  struct {
    std::string_view text;
    double value;
  } const cases[] = {
      {"12345678901", 12345678901.0},                                 // the function itself reads everything
      {"1e-50", 1e-50},                                               // not yet rounded to single precision
      {"2d1", 20.0},                                                  //
      {"1e400", kInf},                                                // beyond double precision
      {"-1e400", -kInf},                                              //
      {"1e-400", 0.0},                                                //
      {"1e99999999999999999999", kInf},                               // an exponent too long for any integer
      {"1e-99999999999999999999", 0.0},                               //
      {"0e99999999999999999999", 0.0},                                //
      {"4.9e-324", 0x1p-1074},                                        // nearest subnormal
      {long_one, 1.0},                                                // 401 mantissa digits
      {"9007199254740993", 9007199254740992.0},                       // tie: to even
      {"9007199254740993.00000000000000000001", 9007199254740994.0},  // just past it
      {"0.1", 0.1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFieldText(c.text), c.value) << c.text;
  EXPECT_TRUE(std::signbit(ParseFieldText("-0")));
  EXPECT_TRUE(std::signbit(ParseFieldText("-1e-400")));
}

TEST(StoreFieldReal, NearestFloatTiesToEven) {
  struct {
    const char* what;
    double value;
    float stored;
  } const cases[] = {
      {"1 + 2^-24: tie to even, down", 1.0 + 0x1p-24, 1.0F},
      {"1 + 3 * 2^-24: tie to even, up", 1.0 + 0x3p-24, 1.0F + 0x1p-22F},
      {"just above the tie", 1.0 + 0x1p-24 + 0x1p-52, 1.0F + 0x1p-23F},
      {"0.1", 0.1, 0.1F},
      {"largest float", 0x1.fffffep127, 0x1.fffffep127F},
      {"below the midpoint to 2^128", 0x1.fffffefffffffp127, 0x1.fffffep127F},
      {"the midpoint to 2^128: infinity", 0x1.ffffffp127, kInfF},
      {"beyond single precision", 1e39, kInfF},
      {"negative, beyond", -1e39, -kInfF},
      {"infinity", kInf, kInfF},
      {"half the smallest subnormal: tie to zero", 0x1p-150, 0.0F},
      {"1.5 smallest subnormals: tie to two", 0x3p-150, 0x1p-148F},
      {"a quarter of it, negative", -0x1p-151, -0.0F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StoreFieldReal(c.value)), std::bit_cast<std::uint32_t>(c.stored)) << c.what;
  }
}

TEST(StoreFinCount, TruncatedAndWrapped) {
  struct {
    const char* text;
    std::int32_t stored;
  } const cases[] = {
      {"4", 4},                         //
      {"3.9", 3},                       // toward zero
      {"-2.7", -2},                     //
      {"-0.9", 0},                      //
      {"9999999999", 1410065407},       // modulo 2^32
      {"4294967295", -1},               //
      {"2147483648", -2147483647 - 1},  // into the negative half
      {"4294967296", 0},                //
      {"1e19", 0},                      // beyond 2^63
      {"1e39", 0},                      //
      {"abc", 0},                       //
      {"1.#INF", 1},                    // an infinity's text reads as 1
  };
  for (const auto& c : cases) EXPECT_EQ(StoredFins(c.text), c.stored) << c.text;
}

TEST(StoreFinCount, RangeBoundaries) {
  struct {
    const char* what;
    double value;
    std::int32_t stored;
  } const cases[] = {
      {"infinity", kInf, 0},
      {"negative infinity", -kInf, 0},
      {"2^63", 0x1p63, 0},
      {"-2^63", -0x1p63, 0},
      {"largest double below 2^63", 0x1.fffffffffffffp62, -1024},  // 2^63 - 1024
      {"and its negative", -0x1.fffffffffffffp62, 1024},
      {"2^32 + 5.5", 4294967301.5, 5},
      {"-2^31", -2147483648.0, -2147483647 - 1},
      {"-2^31 - 1", -2147483649.0, 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreFinCount(c.value), c.stored) << c.what;
}

}  // namespace
