#include "bench_inputs.h"

#include <charconv>
#include <cstdint>

#include "field_text.h"

namespace {

constexpr int kRockets = 64;

// A small fixed generator: the inputs must not change between runs or builds.
class Generator {
 public:
  std::uint32_t Below(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
  }

 private:
  std::uint64_t state_ = 20240611;
};

struct Inputs {
  std::vector<RocketData> rockets;
  std::vector<double> values;
  std::vector<std::string> texts;
};

// A number from `low` to `high` hundredths (or other power), as typed.
std::string Typed(Generator& random, std::uint32_t low, std::uint32_t high, int decimals) {
  char digits[16];
  const std::uint32_t units = low + random.Below(high - low + 1);
  std::string text(digits, std::to_chars(digits, digits + sizeof digits, units).ptr);
  if (decimals > 0) {
    if (text.size() <= static_cast<std::size_t>(decimals)) {
      text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
    }
    text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return text;
}

Inputs MakeInputs() {
  Inputs inputs;
  Generator random;
  auto field = [&](float& target, std::string text) {
    target = StoreFieldReal(ParseFieldText(text));
    inputs.texts.push_back(std::move(text));
  };
  for (int i = 0; i < kRockets; ++i) {
    RocketData r;
    field(r.Cr, Typed(random, 100, 600, 2));
    field(r.Ct, Typed(random, 0, 300, 2));
    field(r.S, Typed(random, 80, 500, 2));
    field(r.Theta, Typed(random, 0, 550, 1));
    field(r.Radius, Typed(random, 300, 2000, 3));
    field(r.Xt, Typed(random, 0, 400, 2));
    field(r.Zt, Typed(random, 800, 6000, 2));
    const float nose = StoreFieldReal(ParseFieldText(Typed(random, 200, 1500, 2)));
    r.NoseCp = 0.466F * nose;
    inputs.texts.push_back(FormatFieldText(r.NoseCp));  // as the dialog shows it
    r.NumFins = static_cast<std::int32_t>(3 + random.Below(2));
    inputs.rockets.push_back(r);
    for (float v : {r.Cr, r.Ct, r.S, r.Theta, r.Radius, r.Xt, r.Zt, r.NoseCp}) inputs.values.push_back(v);
  }
  return inputs;
}

const Inputs& TheInputs() {
  static const Inputs inputs = MakeInputs();
  return inputs;
}

}  // namespace

const std::vector<RocketData>& BenchRockets() { return TheInputs().rockets; }
const std::vector<double>& BenchValues() { return TheInputs().values; }
const std::vector<std::string>& BenchTexts() { return TheInputs().texts; }
