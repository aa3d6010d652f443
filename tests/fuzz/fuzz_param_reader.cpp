// Any bytes as a parameter file: reading never fails, what was read writes
// in the one strict form, and reading that back keeps every value (to six
// decimals below 16, bit for bit from 16 on), so a second round changes
// nothing.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "file_reals.h"
#include "fuzz_check.h"
#include "param_file.h"

namespace {

using skarvel::test::Reals;

// What the fields hold before the read; the fields the input does not supply
// keep these, so they pass through the writer too.
RocketData Before() {
  RocketData data;
  data.Cr = -0.0F;
  data.Ct = std::numeric_limits<float>::infinity();
  data.S = 1e-7F;
  data.Theta = -0.0000004F;
  data.Radius = 0.0078125F;
  data.NumFins = -2147483647 - 1;
  data.Xt = std::numeric_limits<float>::max();
  data.Zt = std::numeric_limits<float>::denorm_min();
  data.NoseCp = 123456.789F;
  return data;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -?digits.dddddd, or for the last field -?digits.
bool IsWrittenNumber(std::string_view text, bool real) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const std::size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == first) return false;
  if (!real) return i == text.size();
  if (i >= text.size() || text[i] != '.') return false;
  const std::size_t point = i++;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == text.size() && i - point == 7;
}

// The written text with a negative zero's sign dropped, as the next round
// drops it.
std::string WithoutNegativeZeros(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + start, end - start);
    if (!out.empty()) out += ' ';
    out += part == "-0.000000" ? std::string_view("0.000000") : part;
    start = end + 1;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  RocketData first = Before();
  ReadParamText(std::string_view(reinterpret_cast<const char*>(bytes), size), first);

  // Nothing read is ever not-a-number.
  for (float* field : Reals(first)) FUZZ_CHECK(!std::isnan(*field));

  const std::string written = ParamFileText(first);
  std::size_t start = 0;
  for (int field = 0; field < 9; ++field) {
    const std::size_t end = field < 8 ? written.find(' ', start) : written.size();
    FUZZ_CHECK(end != std::string::npos);
    FUZZ_CHECK(IsWrittenNumber(std::string_view(written).substr(start, end - start), field < 8));
    start = end + 1;
  }

  RocketData second;
  for (float* field : Reals(second)) *field = std::numeric_limits<float>::quiet_NaN();
  second.NumFins = first.NumFins ^ 1;
  ReadParamText(written, second);
  FUZZ_CHECK(second.NumFins == first.NumFins);
  const auto before = Reals(first);
  const auto after = Reals(second);
  for (std::size_t i = 0; i < 8; ++i) {
    const float value = *before[i];
    const float back = *after[i];
    FUZZ_CHECK(!std::isnan(back));  // all nine were read
    if (!(std::fabs(value) < 16.0F)) {
      FUZZ_CHECK(back == value);  // from 16 on, infinities included: exact
    } else {
      FUZZ_CHECK(std::fabs(static_cast<double>(back) - static_cast<double>(value)) <= 1e-6);
    }
  }

  // The text of what was read back is the text written, but for the sign of
  // a zero, and it stays so.
  const std::string again = ParamFileText(second);
  FUZZ_CHECK(again == WithoutNegativeZeros(written));
  RocketData third;
  ReadParamText(again, third);
  FUZZ_CHECK(ParamFileText(third) == again);
  return 0;
}
