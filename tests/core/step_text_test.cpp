// The working's number texts: a float in the shortest text that reads back
// as it, a double with 17 significant digits.
#include "step_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename Number>
struct Case {
  Number value;
  const char* text;
};

TEST(ShortestText, ReadsBackAsTheFloat) {
  const Case<float> cases[] = {
      {1.1428572F, "1.1428572"},          // the typical rocket's a
      {0.1F, "0.1"},                      // held as 0.100000001490116...
      {16.607141F, "16.607141"},          //
      {1.0F, "1"},                        //
      {-2.0F, "-2"},                      //
      {10.25F, "10.25"},                  //
      {1e20F, "1e+20"},                   // shorter than its 21 digits
      {1.0231355e-06F, "1.0231355e-06"},  //
      {0x1p-149F, "1e-45"},               // the smallest subnormal
      {3.4028235e38F, "3.4028235e+38"},   // the largest float
      {-0.0F, "-0"},                      // the sign as held
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "nan"},  // as AppendFixed writes it: no sign
  };
  for (const Case<float>& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
}

TEST(SeventeenDigitText, SeventeenSignificantDigits) {
  const Case<double> cases[] = {
      {50.389681313638832, "50.389681313638832"},         // the typical rocket's n
      {0.3595378378801250, "0.35953783788012500"},        // trailing zeros kept
      {4.5, "4.5000000000000000"},                        //
      {1234567890123456.25, "1234567890123456.3"},        // a tie at the 18th digit: half up, not to even
      {1234567890123456.75, "1234567890123456.8"},        //
      {0.1, "0.10000000000000001"},                       // held as 0.1000000000000000055...
      {1e-5, "0.000010000000000000001"},                  // the last fixed form
      {9.9999999999999991e-6, "9.9999999999999991e-06"},  // below it, the exponent form
      {99999999999999984.0, "99999999999999984"},         // the last fixed form: no point left
      {1e17, "1.0000000000000000e+17"},                   //
      {-2.3205103333142417e-08, "-2.3205103333142417e-08"},
      {0x1p-1074, "4.9406564584124654e-324"},  //
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.99999999999999999, "1.0000000000000000"},  // the double nearest is 1
      {0.0, "0"},                                   //
      {-0.0, "-0"},                                 //
      {kInf, "inf"},                                //
      {-kInf, "-inf"},                              //
      {kNaN, "nan"},                                //
  };
  for (const Case<double>& c : cases) EXPECT_EQ(SeventeenDigitText(c.value), c.text) << c.text;
}

}  // namespace
