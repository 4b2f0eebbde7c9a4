/*
 * Turns an easing type and a progress into eased progress, and converts between types and their
 * names. Ease clamps the progress and picks a curve. A family is written once as an "in" curve,
 * from which Out and InOut make the other two; bounce alone starts from its "out" curve.
 * ParseEaseType and EaseTypeName share kNames, whose positions are the enum's values. Nothing here
 * keeps state between calls.
 */
#include "engine/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The "in" curves; out and in-out are derived from them.
float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float InQuint(float t) {
  return t * t * t * t * t;
}
float InSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
  // At t = 0 the power is still 2^-10, about 0.001, so zero is answered outright and the curve
  // starts exactly at 0.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
  // The floor at 0 keeps the root real should t * t come out above 1.
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
  constexpr float s = 1.70158f;
  // Negative until t = s / (s + 1), about 0.63: at t = 0.5 it gives 0.25 * (1.35 - 1.70), about
  // -0.09.
  return t * t * ((s + 1) * t - s);
}
// Four parabolas that meet at height 1, because n is d squared: t = 1 / d gives 1, and just past
// it t becomes -0.5 / d, giving 0.25 + 0.75 = 1 again.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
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
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}
float InElastic(float t) {
  // The formula gives about -0.0005 at t = 0, so both ends are answered exactly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float p = 0.3f, s = p / 4;
  float u = t - 1;
  return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
}
// Overshoots on the way: t = 0.5 gives about 1.05.
float Spring(float t) {
  float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
            (1 + 1.2f * (1 - t));
  return t >= 1 ? 1 : v;
}

using Curve = float (*)(float);
// Turns the curve half a turn about (0.5, 0.5): InQuad at t = 0.25 becomes 1 - 0.5625 = 0.4375.
float Out(Curve in, float t) {
  return 1 - in(1 - t);
}
// Two half-size copies that meet at 0.5: with InQuad, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float InOut(Curve in, float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Must stay in the order of EaseType, since both lookups convert between position and enum value
// by a plain cast.
constexpr std::array<std::string_view, 32> kNames = {
    "easeInQuad",      "easeOutQuad",     "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",     "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",     "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",          "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",      "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

float Ease(EaseType type, float t) {
  // The curves count on this range; OutBounce, for one, keeps growing past t = 1.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (type) {
    case EaseType::linear:
      return t;
    case EaseType::spring:
      return Spring(t);
    case EaseType::easeInQuad:
      return InQuad(t);
    case EaseType::easeOutQuad:
      return Out(InQuad, t);
    case EaseType::easeInOutQuad:
      return InOut(InQuad, t);
    case EaseType::easeInCubic:
      return InCubic(t);
    case EaseType::easeOutCubic:
      return Out(InCubic, t);
    case EaseType::easeInOutCubic:
      return InOut(InCubic, t);
    case EaseType::easeInQuart:
      return InQuart(t);
    case EaseType::easeOutQuart:
      return Out(InQuart, t);
    case EaseType::easeInOutQuart:
      return InOut(InQuart, t);
    case EaseType::easeInQuint:
      return InQuint(t);
    case EaseType::easeOutQuint:
      return Out(InQuint, t);
    case EaseType::easeInOutQuint:
      return InOut(InQuint, t);
    case EaseType::easeInSine:
      return InSine(t);
    case EaseType::easeOutSine:
      return Out(InSine, t);
    case EaseType::easeInOutSine:
      return InOut(InSine, t);
    case EaseType::easeInExpo:
      return InExpo(t);
    case EaseType::easeOutExpo:
      return Out(InExpo, t);
    case EaseType::easeInOutExpo:
      return InOut(InExpo, t);
    case EaseType::easeInCirc:
      return InCirc(t);
    case EaseType::easeOutCirc:
      return Out(InCirc, t);
    case EaseType::easeInOutCirc:
      return InOut(InCirc, t);
    case EaseType::easeInBounce:
      return InBounce(t);
    case EaseType::easeOutBounce:
      return OutBounce(t);
    case EaseType::easeInOutBounce:
      return InOut(InBounce, t);
    case EaseType::easeInBack:
      return InBack(t);
    case EaseType::easeOutBack:
      return Out(InBack, t);
    case EaseType::easeInOutBack:
      return InOut(InBack, t);
    case EaseType::easeInElastic:
      return InElastic(t);
    case EaseType::easeOutElastic:
      return Out(InElastic, t);
    case EaseType::easeInOutElastic:
      return InOut(InElastic, t);
  }
  // Reached for a value that is none of the enumerators; it eases linearly.
  return t;
}

std::optional<EaseType> ParseEaseType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (SameIgnoringCase(kNames[i], name)) return static_cast<EaseType>(i);
  }
  return std::nullopt;
}

std::string_view EaseTypeName(EaseType type) {
  return kNames[static_cast<size_t>(type)];
}

}  // namespace engine
