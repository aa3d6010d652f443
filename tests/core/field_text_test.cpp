#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "case_data.h"
#include "field_text.h"

namespace {

// What the dialog reads of a field: its first ten characters.
std::string_view FirstTen(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(kFieldReadLimit - 1));
}

float StoredReal(std::string_view text) { return StoreFieldReal(ParseFieldText(FirstTen(text))); }
std::int32_t StoredFins(std::string_view text) { return StoreFinCount(ParseFieldText(FirstTen(text))); }

using skarvel::test::CaseData;
using skarvel::test::CaseFloat;
using skarvel::test::CaseNumber;
using skarvel::test::CaseText;

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The display of a value: a real field's single-precision value exactly, or
// any double (tests/data/field_cases.json).
TEST(FormatFieldText, DisplayRule) {
  for (const auto& c : CaseData("field_cases.json").at("display")) {
    const double value = c.contains("float") ? CaseFloat(c.at("float")) : CaseNumber(c.at("double"));
    const std::string text = c.at("text");
    EXPECT_EQ(FormatFieldText(value), text) << text;
    EXPECT_LE(FormatFieldText(value).size(), 12U) << text;  // the dialog's 16-character buffer
  }
}

// What a real field stores of a typed text, bit for bit (a negative zero
// is kept).
TEST(StoreFieldReal, ReadingRuleForRealFields) {
  for (const auto& c : CaseData("field_cases.json").at("stored_real")) {
    const std::string text = CaseText(c.at("text"));
    EXPECT_EQ(Bits(StoredReal(text)), Bits(CaseFloat(c.at("stored")))) << '"' << text << '"';
  }
}

// The whole text, read as a double, bit for bit.
TEST(ParseFieldText, DoubleValue) {
  for (const auto& c : CaseData("field_cases.json").at("parse")) {
    const std::string text = CaseText(c.at("text"));
    EXPECT_EQ(Bits(ParseFieldText(text)), Bits(CaseNumber(c.at("value")))) << text;
  }
}

TEST(StoreFieldReal, NearestFloatTiesToEven) {
  for (const auto& c : CaseData("field_cases.json").at("real_from_double")) {
    EXPECT_EQ(Bits(StoreFieldReal(CaseNumber(c.at("value")))), Bits(CaseFloat(c.at("stored")))) << c.at("what");
  }
}

TEST(StoreFinCount, TruncatedAndWrapped) {
  for (const auto& c : CaseData("field_cases.json").at("stored_fin_count")) {
    const std::string text = CaseText(c.at("text"));
    EXPECT_EQ(StoredFins(text), c.at("stored").get<std::int32_t>()) << text;
  }
}

TEST(StoreFinCount, RangeBoundaries) {
  for (const auto& c : CaseData("field_cases.json").at("fin_count_from_double")) {
    EXPECT_EQ(StoreFinCount(CaseNumber(c.at("value"))), c.at("stored").get<std::int32_t>()) << c.at("what");
  }
}

}  // namespace
