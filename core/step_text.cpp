#include "step_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "fixed_text.h"
#include "seventeen_digits.h"

namespace {

constexpr int kDigits = 17;
// The decimal exponents (of the first digit) written in fixed notation.
constexpr int kLowestFixed = -5;
constexpr int kHighestFixed = kDigits - 1;

// A value that is no finite number, as AppendFixed writes it.
std::string NotFiniteText(double value) {
  std::string text;
  AppendFixed(text, value, 0);
  return text;
}

}  // namespace

std::string ShortestText(float value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return {text, written.ptr};
}

std::string SeventeenDigitText(double value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0.0) return text + '0';
  const SeventeenDigits seventeen = Round17(std::fabs(value));
  const std::string_view digits(seventeen.digits, kDigits);
  const int power = seventeen.exponent - 1;
  if (power >= kLowestFixed && power <= kHighestFixed) {
    if (power < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-power - 1), '0');
      text += digits;
    } else {
      const std::size_t whole = static_cast<std::size_t>(power) + 1;
      text += digits.substr(0, whole);
      if (whole < digits.size()) {
        text += '.';
        text += digits.substr(whole);
      }
    }
    return text;
  }
  text += digits.front();
  text += '.';
  text += digits.substr(1);
  text += power < 0 ? "e-" : "e+";
  const int shown = std::abs(power);
  if (shown < 10) text += '0';
  char exponent[8];
  text.append(exponent, std::to_chars(exponent, exponent + sizeof exponent, shown).ptr);
  return text;
}
