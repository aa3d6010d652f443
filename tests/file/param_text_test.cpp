#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "example_rocket.h"
#include "file_reals.h"
#include "param_file.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// File order: the eight reals, then the fin count.
using skarvel::test::Reals;

TEST(ParamFileText, ExampleRocket) {
  const std::string text = ParamFileText(ExampleRocket());
  EXPECT_EQ(text, kExampleRocketText);
  EXPECT_EQ(text.size(), 75U);
}

TEST(ParamFileText, AllZero) {
  EXPECT_EQ(ParamFileText(RocketData{}), "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0");
  EXPECT_EQ(ParamFileText(RocketData{}).size(), 73U);
}

TEST(ParamFileText, RealAndIntegerTexts) {
  RocketData data;
  data.Cr = 0.1F;    // held as 0.100000001490116...
  data.Ct = 3.728F;  // held as 3.72799992561340...
  data.S = -1.75F;
  data.Theta = 30.0F;
  data.Radius = 0.0078125F;   // a tie: away from zero
  data.Xt = 123456.789F;      // held as 123456.7890625, a tie
  data.Zt = 0.9999996F;       // carries into the integer part
  data.NoseCp = -0.0000004F;  // rounds to zero, keeps its sign
  data.NumFins = -2147483647 - 1;
  EXPECT_EQ(ParamFileText(data),
            "0.100000 3.728000 -1.750000 30.000000 0.007813 123456.789063 1.000000 -0.000000 -2147483648");

  data = RocketData{};
  data.Cr = -0.0F;  // a stored negative zero has no sign
  data.Ct = 0.0000004F;
  data.S = -0.0078125F;
  data.Theta = 1e20F;
  data.NumFins = 2147483647;
  EXPECT_EQ(ParamFileText(data),
            "0.000000 0.000000 -0.007813 100000002004087730000.000000 0.000000 0.000000 0.000000 0.000000 "
            "2147483647");
}

TEST(ParamFileText, InfinityIsWrittenSoThatItReadsBack) {
  RocketData data;
  data.Cr = kInf;
  data.NoseCp = -kInf;
  const std::string text = ParamFileText(data);
  // 2^128 to 17 significant digits: the first magnitude beyond single precision.
  EXPECT_EQ(text,
            "340282366920938460000000000000000000000.000000 0.000000 0.000000 0.000000 0.000000 0.000000 "
            "0.000000 -340282366920938460000000000000000000000.000000 0");
  RocketData back;
  ReadParamText(text, back);
  EXPECT_EQ(back.Cr, kInf);
  EXPECT_EQ(back.NoseCp, -kInf);
}

// Written, then read back: what a second write makes of it.
TEST(ParamFileText, WrittenThenReadBack) {
  struct {
    const char* what;
    float value;
    const char* text;
    float back;
  } const cases[] = {
      {"more than six decimals: rounded", 1.23456789F, "1.234568", 1.234568F},
      {"at most six decimals: exact", 0.000001F, "0.000001", 0.000001F},
      {"from 16 on: exact whatever the decimals", 16.0F + 0x1p-19F, "16.000002", 16.0F + 0x1p-19F},
      {"tiny: zero", 0.0000004F, "0.000000", 0.0F},
      {"tiny negative: a negative zero", -0.0000004F, "-0.000000", -0.0F},
      {"which the next write leaves unsigned", -0.0F, "0.000000", 0.0F},
  };
  for (const auto& c : cases) {
    RocketData data;
    data.Zt = c.value;
    const std::string text = ParamFileText(data);
    EXPECT_EQ(text.substr(54, text.size() - 54 - 11), c.text) << c.what;
    RocketData back;
    back.Zt = 99.0F;
    ReadParamText(text, back);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.Zt), std::bit_cast<std::uint32_t>(c.back)) << c.what;
  }
}

// Reading starts from a record whose fields all differ, so a value landing in
// the wrong field, or a field changed that should be kept, shows.
RocketData Before() {
  RocketData data;
  float next = -101.0F;
  for (float* field : Reals(data)) *field = next--;
  data.NumFins = -109;
  return data;
}

constexpr float K = std::numeric_limits<float>::quiet_NaN();           // this real keeps its value
constexpr std::int64_t KF = std::numeric_limits<std::int64_t>::min();  // the fin count keeps its value

struct ReadCase {
  const char* what;
  std::string text;
  std::array<float, 8> reals;  // file order: Cr Ct S Theta Radius Xt Zt NoseCp
  std::int64_t fins;
};

void CheckRead(const ReadCase& c) {
  RocketData data = Before();
  ReadParamText(c.text, data);
  RocketData before = Before();
  const auto got = Reals(data);
  const auto old = Reals(before);
  for (std::size_t i = 0; i < 8; ++i) {
    const float want = std::isnan(c.reals[i]) ? *old[i] : c.reals[i];
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*got[i]), std::bit_cast<std::uint32_t>(want))
        << c.what << ": position " << i + 1 << " holds " << *got[i] << ", want " << want;
  }
  EXPECT_EQ(data.NumFins, c.fins == KF ? before.NumFins : c.fins) << c.what << ": the fin count";
}

TEST(ReadParamText, WhatIsReadAndWhatIsKept) {
  const ReadCase cases[] = {
      {"the example", kExampleRocketText, {2.5F, 1.25F, 2, 15, 0.49F, 1.1F, 14.75F, 2.1F}, 3},
      {"five numbers: the rest keep their values", "3 1.75 2.25 30 0.49", {3, 1.75F, 2.25F, 30, 0.49F, K, K, K}, KF},
      {"a word in the third position", "1 2 abc 4", {1, 2, K, K, K, K, K, K}, KF},
      {"empty", "", {K, K, K, K, K, K, K, K}, KF},
      {"white space only", " \t\r\n\v\f ", {K, K, K, K, K, K, K, K}, KF},
      {"all six white-space bytes separate", "1\t2\n3\v4\f5\r6 7\r\n8\n\n9", {1, 2, 3, 4, 5, 6, 7, 8}, 9},
      {"commas", "1,2,3", {1, K, K, K, K, K, K, K}, KF},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1 2 3",
       {K, K, K, K, K, K, K, K},
       KF},
      {"a byte above 0x7F is no white space",
       "1\xA0"
       "2",
       {1, K, K, K, K, K, K, K},
       KF},
      {"nor is NUL", std::string("1\0 2", 4), {1, K, K, K, K, K, K, K}, KF},
      {"a letter right after a number", "1x 2", {1, K, K, K, K, K, K, K}, KF},
      {"exponent forms",
       "2.5E1 2.5e 1e39 -1e39 1e-50 -0 1e-40 .5",
       {25, 2.5F, kInf, -kInf, 0, -0.0F, 1e-40F, 0.5F},
       KF},
      {"more forms", "5. -.5 +7 0.000 00012 1E+2 1e-2 3", {5, -0.5F, 7, 0, 12, 100, 0.01F, 3}, KF},
      {"an exponent letter without digits counts as 0", "2.5e 3 2.5e+ 4 2.5e-x", {2.5F, 3, 2.5F, 4, 2.5F, K, K, K}, KF},
      {"a second exponent letter stops", "1e5e5", {1e5F, K, K, K, K, K, K, K}, KF},
      {"the exponent needs a mantissa digit", "1 e5", {1, K, K, K, K, K, K, K}, KF},
      {"lone minus stops reading", "1 - 2", {1, K, K, K, K, K, K, K}, KF},
      {"lone point stops reading", "1 . 2", {1, K, K, K, K, K, K, K}, KF},
      {"sign and point alone", "1 -. 2", {1, K, K, K, K, K, K, K}, KF},
      {"no words for infinity", "inf nan", {K, K, K, K, K, K, K, K}, KF},
      {"0x1A ends the input", "1 2\x1A 3 4", {1, 2, K, K, K, K, K, K}, KF},
      {"0x1A ends a number",
       "12\x1A"
       "34 5",
       {12, K, K, K, K, K, K, K},
       KF},
      {"0x1A first",
       "\x1A"
       "1 2",
       {K, K, K, K, K, K, K, K},
       KF},
      {"numbers need no space: a sign starts the next", "1.5-2.5", {1.5F, -2.5F, K, K, K, K, K, K}, KF},
      {"a second point starts the next", "1.2.3", {1.2F, 0.3F, K, K, K, K, K, K}, KF},
      {"two points in a row", "5..5+2", {5, 0.5F, 2, K, K, K, K, K}, KF},
      {"the fin count after a real without space", "1 2 3 4 5 6 7 8-9", {1, 2, 3, 4, 5, 6, 7, 8}, -9},
      {"more than nine numbers", "1 2 3 4 5 6 7 8 9 10 11", {1, 2, 3, 4, 5, 6, 7, 8}, 9},
      {"text after the ninth", "1 2 3 4 5 6 7 8 9abc", {1, 2, 3, 4, 5, 6, 7, 8}, 9},
  };
  for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadParamText, FinCount) {
  const std::string eight = "1 2 3 4 5 6 7 8 ";
  const std::array<float, 8> reals = {1, 2, 3, 4, 5, 6, 7, 8};
  const ReadCase cases[] = {
      {"a point ends the integer", eight + "4.5", reals, 4},
      {"plus sign", eight + "+3", reals, 3},
      {"minus sign", eight + "-2", reals, -2},
      {"an exponent is not read", eight + "3e2", reals, 3},
      {"no hexadecimal", eight + "0x10", reals, 0},
      {"leading zeros", eight + "007", reals, 7},
      {"modulo 2^32", eight + "4294967299", reals, 3},
      {"into the negative half", eight + "2147483648", reals, -2147483647 - 1},
      {"negative wraps too", eight + "-4294967297", reals, -1},
      {"twenty digits", eight + "99999999999999999999", reals, 1661992959},
      {"lone sign", eight + "+", reals, KF},
      {"no digit", eight + ".5", reals, KF},
  };
  for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadParamText, NineLines) {
  const std::array<float, 8> reals = {2.5F, 1.25F, 2, 15, 0.49F, 1.1F, 14.75F, 2.1F};
  const std::string lf = "2.5\n1.25\n2\n15\n0.49\n1.1\n14.75\n2.1\n3";
  const std::string crlf = "2.5\r\n1.25\r\n2\r\n15\r\n0.49\r\n1.1\r\n14.75\r\n2.1\r\n3";
  const ReadCase cases[] = {
      {"line feeds", lf, reals, 3},
      {"line feeds, final line end", lf + "\n", reals, 3},
      {"CR LF", crlf, reals, 3},
      {"CR LF, final line end", crlf + "\r\n", reals, 3},
  };
  for (const ReadCase& c : cases) CheckRead(c);
}

// At most 349 characters after the sign go into one real; the rest starts
// the next field.
TEST(ReadParamText, LongRunsAreCut) {
  const auto zeros = [](std::size_t n) { return std::string(n, '0'); };
  const ReadCase cases[] = {
      {"400 digits: 349, then 51", zeros(346) + "123" + zeros(49) + "45", {123, 45, K, K, K, K, K, K}, KF},
      {"the sign does not count", "+" + zeros(346) + "123" + "45", {123, 45, K, K, K, K, K, K}, KF},
      {"negative", "-" + zeros(346) + "123" + "45 6", {-123, 45, 6, K, K, K, K, K}, KF},
      {"the point counts", zeros(347) + ".1" + "25", {0.1F, 25, K, K, K, K, K, K}, KF},
      {"cut right after the point", zeros(348) + ".25", {0, 25, K, K, K, K, K, K}, KF},
      {"exponent characters count", "1e" + zeros(347) + "29", {1, 29, K, K, K, K, K, K}, KF},
      {"an exponent sign counts", "1e-" + zeros(346) + "5", {1, 5, K, K, K, K, K, K}, KF},
      {"the cut leaves a lone point", zeros(349) + ".x", {0, K, K, K, K, K, K, K}, KF},
      {"exactly 349 are one number", zeros(348) + "7 8", {7, 8, K, K, K, K, K, K}, KF},
      {"many digits beyond single precision", "1" + zeros(348) + " 2", {kInf, 2, K, K, K, K, K, K}, KF},
  };
  for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadParamText, TinyAndHugeDecimals) {
  const auto zeros = [](std::size_t n) { return std::string(n, '0'); };
  const ReadCase cases[] = {
      {"a huge exponent", "1e99999999999999999999 -1e99999999999999999999", {kInf, -kInf, K, K, K, K, K, K}, KF},
      {"a huge negative exponent",
       "1e-99999999999999999999 -1e-99999999999999999999",
       {0, -0.0F, K, K, K, K, K, K},
       KF},
      {"zero with a huge exponent", "0e99999999999999999999", {0, K, K, K, K, K, K, K}, KF},
      {"many digits, then a negative exponent", "1" + zeros(340) + "e-340", {1, K, K, K, K, K, K, K}, KF},
      {"the smallest subnormal", "1.4e-45 8e-46 7e-46", {0x1p-149F, 0x1p-149F, 0, K, K, K, K, K}, KF},
      {"the largest float and beyond",
       "340282356779733661637539395458142568447 340282356779733661637539395458142568448",
       {0x1.fffffep127F, kInf, K, K, K, K, K, K},
       KF},
      {"a tie between floats goes to even", "16777217 16777219", {16777216, 16777220, K, K, K, K, K, K}, KF},
  };
  for (const ReadCase& c : cases) CheckRead(c);
}

}  // namespace
