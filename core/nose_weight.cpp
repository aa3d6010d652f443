#include "nose_weight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "cp.h"
#include "field_text.h"
#include "fixed_text.h"
#include "program_texts.h"
#include "stability_margin.h"

namespace {

constexpr int kWeightDigits = 3;
// From this share of the rocket's mass on, the line says the weight is large.
constexpr double kLargeShare = 0.25;
// Each step up of the printed weight adds a thousandth of it or more: one
// step reaches any target that rounding alone kept it short of, and these
// few are ample.
constexpr int kWeightSteps = 8;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string Fixed(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

std::string Weighed(double value) {
  std::string text;
  AppendSignificantUp(text, value, kWeightDigits);
  return text;
}

// The mass with the weight in, to the printed weight's last digit: as
// exact as the weight's own text, without rounding it away.
std::string MassText(float mass, double weight, std::string_view weight_text) {
  constexpr std::size_t kMostDecimals = 20;
  const std::size_t point = weight_text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : weight_text.size() - point - 1;
  return Fixed(static_cast<double>(mass) + weight, static_cast<int>(std::min(decimals, kMostDecimals)));
}

// The CG of the rocket of `mass` with its CG at `cg` once `weight` is added
// at `place`, by the balance of moments.
double CGWith(float mass, float cg, double weight, float place) {
  return (static_cast<double>(mass) * cg + weight * place) / (static_cast<double>(mass) + weight);
}

// The printed CG: three decimals cut toward the nose from the float at or
// ahead of `cg`, so that reading the text back as a CG gives a float no
// further back.
std::string CGText(double cg) {
  float held = StoreFieldReal(cg);
  if (static_cast<double>(held) > cg) held = std::nextafter(held, -std::numeric_limits<float>::infinity());
  std::string text;
  AppendFixedTowardZero(text, held, kCPResultDecimals);
  return text;
}

// Why no weight can be given for these entries, or null.
const char* WhyNoEntries(std::optional<float> mass, std::optional<float> place, float target) {
  if (!mass) return kWeightNoMass;
  if (!(*mass > 0.0F) || !std::isfinite(*mass)) return kWeightBadMass;
  if (!place) return kWeightNoPlace;
  if (!std::isfinite(*place)) return kWeightBadPlace;
  if (*place < 0.0F) return kWeightPlaceAhead;
  if (!std::isfinite(target)) return kWeightBadTarget;
  if (target < 0.0F) return kWeightTargetBelowZero;
  return nullptr;
}

}  // namespace

NoseWeight ComputeNoseWeight(double cp, float radius, std::optional<float> cg, std::optional<float> mass,
                             std::optional<float> place, std::optional<float> target) {
  NoseWeight result;
  if (!cg) {
    result.line = kWeightNoCG;
    return result;
  }
  const std::optional<double> margin = StabilityMargin(cp, radius, cg);
  const float goal = target.value_or(kDefaultTargetMargin);
  const char* why = margin ? WhyNoEntries(mass, place, goal) : kWeightNoMargin;
  if (why != nullptr) {
    result.line = why;
    return result;
  }

  // The target as printed, and the margin judged against it as printed.
  const std::string goal_text = MarginText(goal);
  const double goal_value = ParseFieldText(goal_text);
  const std::string margin_text = MarginText(*margin);
  if (ParseFieldText(margin_text) >= goal_value) {
    result.line = std::string(kWeightReached) + margin_text + kWeightReachedTarget + goal_text + kWeightEnd;
    return result;
  }
  const double target_cg = cp - goal_value * (2.0 * static_cast<double>(radius));
  if (!(target_cg > 0.0)) {
    result.line = std::string(kWeightNoPlaceFor) + goal_text + kWeightAheadOfTip;
    return result;
  }
  if (static_cast<double>(*place) >= target_cg) {
    result.line = std::string(kWeightNoWeightAt) + Fixed(*place, kCPResultDecimals) + kWeightMustSitAhead +
                  Fixed(target_cg, kCPResultDecimals) + kWeightMoveForward;
    return result;
  }

  const double needed = static_cast<double>(*mass) * (*cg - target_cg) / (target_cg - *place);
  if (!(needed > 0.0) || !std::isfinite(needed)) {
    result.line = kWeightOutOfRange;
    return result;
  }
  // The printed weight, read back, must bring the margin to the target;
  // rounding up at the third digit nearly always does at once.
  std::string weight_text = Weighed(needed);
  for (int step = 0;; ++step) {
    const double weight = ParseFieldText(weight_text);
    if (!std::isfinite(weight)) break;
    const double new_cg = CGWith(*mass, *cg, weight, *place);
    const double new_margin = MarginOf(cp, radius, new_cg);
    if (new_margin >= goal_value) {
      result.weight = weight_text;
      result.cg = CGText(new_cg);
      result.margin = MarginText(new_margin);
      result.mass = MassText(*mass, weight, weight_text);
      result.line = std::string(kWeightAdd) + result.weight + kWeightAt + Fixed(*place, kCPResultDecimals) +
                    kWeightMoves + result.cg + kWeightMargin + result.margin + kWeightMass + result.mass + kWeightEnd;
      if (weight >= kLargeShare * static_cast<double>(*mass)) result.line += kWeightLarge;
      result.line += kWeightBalance;
      return result;
    }
    if (step == kWeightSteps) break;
    weight_text = Weighed(std::nextafter(weight, kInfinity));
  }
  result.line = kWeightOutOfRange;
  return result;
}
