/*
 * Computes easing curves: Evaluate maps progress from 0 to 1 onto an eased fraction, and the
 * functions at the end convert curves to and from their names. Most families are written once as
 * an "in" curve, from which the out lambda and InOut derive the other two by mirroring. Results
 * may leave the 0 to 1 range for the spring, punch, back and elastic curves, so callers must not
 * rely on it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "EnumNames.h"
#include "engine/Math.h"

namespace engine {
namespace {

constexpr float kPi = math::kPi;

// Four parabolas of equal steepness, each shifted so that it meets the next at height 1. At t =
// 2/d the second piece has t = 0.5/d, giving 0.25 + 0.75 = 1. The added constants are the low
// points of the later bounces.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Both halves of an in-out curve from its in curve.
template <class In>
float InOut(float t, In in) {
  // With a square curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 0.875. The halves
  // join at 0.5 only if in(1) is 1.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// Indexed by the enumerator's value, so a new Ease needs its name at the same position here.
constexpr std::array<std::string_view, 33> kEaseNames = {
    "linear", "spring", "punch",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "easeInElastic", "easeOutElastic", "easeInOutElastic"};

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kBack = 1.70158f;
  const auto poly = [](int n) { return [n](float x) { return Power(x, n); }; };
  // The formula gives 2^-10 at 0, so the start is pinned to exactly 0.
  const auto expoIn = [](float x) { return x <= 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); };
  const auto circIn = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
  // Dips below zero before rising: with s = 1.70158 it is about -0.088 at x = 0.5, and it still
  // reaches 1 at x = 1.
  const auto backIn = [](float s) { return [s](float x) { return x * x * ((s + 1.0f) * x - s); }; };
  const auto elasticIn = [](float x) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * (2.0f * kPi / 3.0f));
  };
  // Runs the in curve backwards and upside down: a square at t = 0.25 gives 1 - 0.5625 = 0.4375.
  const auto out = [t](auto in) { return 1.0f - in(1.0f - t); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::Spring: {
      // The remaining share u fades both the swing and the overshoot, so the curve ends exactly at
      // 1.
      const float u = 1.0f - t;
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1.0f + 1.2f * u);
    }
    case Ease::Punch:
      // This curve starts and ends at 0, unlike the others: a fading sine with a period of 0.3, so
      // the value swings and returns to where it began.
      if (t <= 0.0f || t >= 1.0f) return 0.0f;
      return std::exp2(-10.0f * t) * std::sin(t * 2.0f * kPi / 0.3f);
    case Ease::EaseInQuad: return poly(2)(t);
    case Ease::EaseOutQuad: return out(poly(2));
    case Ease::EaseInOutQuad: return InOut(t, poly(2));
    case Ease::EaseInCubic: return poly(3)(t);
    case Ease::EaseOutCubic: return out(poly(3));
    case Ease::EaseInOutCubic: return InOut(t, poly(3));
    case Ease::EaseInQuart: return poly(4)(t);
    case Ease::EaseOutQuart: return out(poly(4));
    case Ease::EaseInOutQuart: return InOut(t, poly(4));
    case Ease::EaseInQuint: return poly(5)(t);
    case Ease::EaseOutQuint: return out(poly(5));
    case Ease::EaseInOutQuint: return InOut(t, poly(5));
    case Ease::EaseInSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::EaseOutSine: return std::sin(t * kPi * 0.5f);
    case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::EaseInExpo: return expoIn(t);
    case Ease::EaseOutExpo: return out(expoIn);
    case Ease::EaseInOutExpo: return InOut(t, expoIn);
    case Ease::EaseInCirc: return circIn(t);
    case Ease::EaseOutCirc: return out(circIn);
    case Ease::EaseInOutCirc: return InOut(t, circIn);
    case Ease::EaseInBack: return backIn(kBack)(t);
    case Ease::EaseOutBack: return out(backIn(kBack));
    // InOut halves the dip, so a larger overshoot makes up for part of it.
    case Ease::EaseInOutBack: return InOut(t, backIn(kBack * 1.525f));
    case Ease::EaseInBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::EaseOutBounce: return BounceOut(t);
    case Ease::EaseInOutBounce: return InOut(t, [](float x) { return 1.0f - BounceOut(1.0f - x); });
    case Ease::EaseInElastic: return elasticIn(t);
    case Ease::EaseOutElastic: return out(elasticIn);
    // Has its own, slower sine and is not built with InOut. At t = 0.5 the sine is -1, and both
    // branches give 0.5.
    case Ease::EaseInOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      constexpr float c = 2.0f * kPi / 4.5f;
      const float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
    }
  }
  // Reached for a value that is no enumerator, which is treated as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) { return FromName<Ease>(kEaseNames, name); }
std::string_view EaseName(Ease ease) { return NameOf(kEaseNames, static_cast<size_t>(ease)); }
void Field(FieldVisitor& v, std::string_view name, Ease& ease) { VisitByName(v, name, ease, kEaseNames); }

}  // namespace engine
