// What the file's reader and the dialog's reader each take of a text, side by
// side: one scanner, with the rules where the two differ. How many characters
// a scan consumes decides where the next field of a file begins.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decimal_scan.h"
#include "field_text.h"
#include "param_scan.h"

namespace {

// What a scan found (nothing without a digit) and how far it went.
template <class T>
struct Scanned {
  std::optional<T> value;
  std::size_t consumed = 0;
};

// Reads as the file's own cursors do: it cannot go back or hand its text
// back, so the scan copies the mantissa.
class FileLikeCursor {
 public:
  explicit FileLikeCursor(std::string_view text) : in_(text) {}
  int Peek() const { return in_.Peek(); }
  void Next() { in_.Next(); }
  std::size_t Position() const { return in_.Position(); }

 private:
  StringCursor in_;
};
static_assert(DecimalCursor<FileLikeCursor> && !RewindableCursor<FileLikeCursor>);

Scanned<float> FileReal(std::string_view text) {
  FileLikeCursor in(text);
  float value = 0;
  const bool found = ScanParamReal(in, value);
  return {found ? std::optional<float>(value) : std::nullopt, in.Position()};
}

Scanned<std::int32_t> FileFinCount(std::string_view text) {
  FileLikeCursor in(text);
  std::int32_t value = 0;
  const bool found = ScanParamInt(in, value);
  return {found ? std::optional<std::int32_t>(value) : std::nullopt, in.Position()};
}

Scanned<double> DialogReal(std::string_view text) {
  StringCursor in(text);
  const DecimalScan scan = ScanDecimal<kFieldSyntax>(in, {});
  return {scan.digit ? std::optional<double>(ToDouble(scan.number)) : std::nullopt, in.Position()};
}

constexpr std::nullopt_t kNone = std::nullopt;

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

TEST(ScanDecimal, WhatTheFileAndTheDialogTake) {
  struct {
    std::string text;
    Scanned<float> file;
    Scanned<double> dialog;
  } const cases[] = {
      // An exponent letter without digits: consumed by the file, left by the dialog.
      {"2.5e", {2.5F, 4}, {2.5, 3}},
      {"2.5e+", {2.5F, 5}, {2.5, 3}},
      {"2.5E-x", {2.5F, 5}, {2.5, 3}},
      {"2.5e 1", {2.5F, 4}, {2.5, 3}},
      // d and D are exponent letters in the dialog only.
      {"1d5", {1.0F, 1}, {1e5, 3}},
      {"1D+2x", {1.0F, 1}, {100.0, 4}},
      {"1d", {1.0F, 1}, {1.0, 1}},
      // A sign or point without a digit: consumed by the file, left by the dialog.
      {"-", {kNone, 1}, {kNone, 0}},
      {"+x", {kNone, 1}, {kNone, 0}},
      {".", {kNone, 1}, {kNone, 0}},
      {"-.", {kNone, 2}, {kNone, 0}},
      {"-.e5", {kNone, 2}, {kNone, 0}},
      {"+-1", {kNone, 1}, {kNone, 0}},
      // Nothing that starts a number.
      {"", {kNone, 0}, {kNone, 0}},
      {"e5", {kNone, 0}, {kNone, 0}},
      // Alike in both.
      {"-.5e1x", {-5.0F, 5}, {-5.0, 5}},
      {"1e+5,", {1e5F, 4}, {1e5, 4}},
      {"1.2.3", {1.2F, 3}, {1.2, 3}},
      {"5..5", {5.0F, 2}, {5.0, 2}},
      {"1e5e5", {1e5F, 3}, {1e5, 3}},
      {"7\x1A", {7.0F, 1}, {7.0, 1}},
      // The file cuts a real 349 characters after the sign; the dialog does not.
      {Zeros(348) + "12", {1.0F, 349}, {12.0, 350}},
      {"-" + Zeros(348) + "12", {-1.0F, 350}, {-12.0, 351}},
      {"1e" + Zeros(347) + "29", {1.0F, 349}, {1e29, 351}},
      {Zeros(348) + "e5", {0.0F, 349}, {0.0, 350}},
  };
  for (const auto& c : cases) {
    const std::string shown =
        c.text.size() < 20 ? c.text : c.text.substr(0, 6) + "... (" + std::to_string(c.text.size()) + ")";
    const Scanned<float> file = FileReal(c.text);
    EXPECT_EQ(file.value, c.file.value) << '"' << shown << "\" in a file";
    EXPECT_EQ(file.consumed, c.file.consumed) << '"' << shown << "\" in a file";
    const Scanned<double> dialog = DialogReal(c.text);
    EXPECT_EQ(dialog.value, c.dialog.value) << '"' << shown << "\" in the dialog";
    EXPECT_EQ(dialog.consumed, c.dialog.consumed) << '"' << shown << "\" in the dialog";
    // The dialog's reading is this scan; without a number it gives 0.
    EXPECT_EQ(ParseFieldText(c.text), c.dialog.value.value_or(0.0)) << '"' << shown << '"';
  }
}

// The file's fin count: [+-] digits, nothing more. The dialog reads the fin
// count as a real (tests/core/field_text_test.cpp).
TEST(ScanDecimal, TheFileFinCount) {
  struct {
    const char* text;
    Scanned<std::int32_t> file;
  } const cases[] = {
      {"4.5", {4, 1}},            // a point ends it
      {"3e2", {3, 1}},            // no exponent
      {"0x10", {0, 1}},           //
      {"+7", {7, 2}},             //
      {"-4294967297", {-1, 11}},  // modulo 2^32, then the sign
      {"+", {kNone, 1}},          // a lone sign is consumed
      {"-x", {kNone, 1}},         //
      {".5", {kNone, 0}},         // a point does not start it
      {"", {kNone, 0}},           //
  };
  for (const auto& c : cases) {
    const Scanned<std::int32_t> file = FileFinCount(c.text);
    EXPECT_EQ(file.value, c.file.value) << '"' << c.text << '"';
    EXPECT_EQ(file.consumed, c.file.consumed) << '"' << c.text << '"';
  }
}

}  // namespace
