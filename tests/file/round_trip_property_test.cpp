// Random rockets written and read back. Prints its seed, the same every run
// unless SKARVEL_TEST_SEED sets another.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "exact_reference.h"
#include "file_reals.h"
#include "param_file.h"
#include "seeded_random.h"

namespace {

static_assert(std::numeric_limits<long double>::digits >= 64, "the nearness check needs 64-bit long double");

using skarvel::test::Reals;

enum class Kind { kLarge, kSixDecimals, kOther };

class Random : public skarvel::test::SeededRandom {
 public:
  // A value of the kind asked for, and what the round trip promises for it.
  float Value(Kind kind) {
    const bool negative = Below(2) == 1;
    float value = 0;
    switch (kind) {
      case Kind::kLarge:  // 16 or more, any float up to the infinities
        do {
          value = std::bit_cast<float>(static_cast<std::uint32_t>(Bits()) & 0x7FFFFFFFU);
        } while (std::isnan(value) || value < 16.0F);
        break;
      case Kind::kSixDecimals: {  // as typed: at most six decimals
        const std::string digits = std::to_string(Below(std::uint64_t{1} << Between(1, 40)));
        const std::string padded = std::string(7, '0') + digits;
        const std::string text = padded.substr(0, padded.size() - 6) + "." + padded.substr(padded.size() - 6);
        std::from_chars(text.data(), text.data() + text.size(), value);
        break;
      }
      case Kind::kOther:  // below 16 with any bits
        value = std::ldexp(1.0F + static_cast<float>(Below(1U << 23)) * 0x1p-23F, Between(-30, 3));
        break;
    }
    // A zero is written unsigned, so only a positive one comes back bit for bit.
    return negative && value != 0 ? -value : value;
  }
};

// Whether `read` is the float nearest to the six-decimal text: no neighbour
// lies closer. With |value| < 16 the distances are exact in 64 bits.
bool IsNearest(float read, const std::string& text) {
  std::uint64_t millionths = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') millionths = millionths * 10 + static_cast<std::uint64_t>(c - '0');
  }
  const long double scaled = static_cast<long double>(millionths) * (text[0] == '-' ? -1 : 1);
  const auto distance = [&](float candidate) {
    return std::fabs(static_cast<long double>(candidate) * 1000000.0L - scaled);
  };
  const float inf = std::numeric_limits<float>::infinity();
  return distance(read) <= distance(std::nextafter(read, inf)) &&
         distance(read) <= distance(std::nextafter(read, -inf));
}

TEST(RoundTripProperty, WrittenThenRead) {
  Random random;
  int failures = 0;
  for (int i = 0; i < 10000 && failures < 5; ++i) {
    RocketData written;
    std::array<Kind, 8> kinds{};
    std::array<float*, 8> fields = Reals(written);
    std::string expected_text;
    for (std::size_t f = 0; f < 8; ++f) {
      kinds[f] = static_cast<Kind>(random.Below(3));
      *fields[f] = random.Value(kinds[f]);
    }
    written.NumFins = static_cast<std::int32_t>(static_cast<std::uint32_t>(random.Below(std::uint64_t{1} << 32)));

    const std::string text = ParamFileText(written);
    RocketData read;
    for (float* field : Reals(read)) *field = std::numeric_limits<float>::quiet_NaN();
    read.NumFins = written.NumFins ^ 1;
    ReadParamText(text, read);

    // The writer's fields, each checked against the exact reference.
    std::array<std::string, 9> parts;
    std::size_t start = 0;
    for (std::size_t f = 0; f < 9; ++f) {
      const std::size_t end = f < 8 ? text.find(' ', start) : text.size();
      parts[f] = text.substr(start, end - start);
      start = end + 1;
    }
    std::string problem;
    const std::array<float*, 8> back = Reals(read);
    for (std::size_t f = 0; f < 8 && problem.empty(); ++f) {
      const float value = *fields[f];
      const float got = *back[f];
      if (std::isfinite(value) && parts[f] != reference::Fixed(value, 6)) {
        problem = "written as " + parts[f] + ", not " + reference::Fixed(value, 6);
      } else if (kinds[f] != Kind::kOther || std::fabs(value) >= 16) {
        if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(value)) problem = "not bit for bit";
      } else if (!IsNearest(got, parts[f]) || (got == 0 && std::signbit(got) != (parts[f][0] == '-'))) {
        problem = "not the nearest float to the text";
      }
      if (!problem.empty()) problem = "field " + std::to_string(f + 1) + " (" + parts[f] + "): " + problem;
    }
    if (problem.empty() && read.NumFins != written.NumFins) problem = "fin count " + parts[8];
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << random.seed() << ", " << text << ": " << problem;
    }
  }
}

}  // namespace
