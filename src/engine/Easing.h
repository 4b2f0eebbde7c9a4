#pragma once
// The easing curves of the tween library. Each maps progress t in [0, 1] to eased progress
// (0 at t = 0, 1 at t = 1; back, elastic and spring overshoot in between). The names are the
// ones the argument tables carry ("easeOutExpo", "linear", "spring", ...).
#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
};

// A tween that names no easing eases out exponentially.
inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

float Ease(EaseType type, float t);
// Start + (end - start) x eased progress.
inline float EaseValue(EaseType type, float start, float end, float t) {
  return start + (end - start) * Ease(type, t);
}

// Case-insensitive; "easeOutExpo" and "easeoutexpo" both parse. Unknown names answer none.
std::optional<EaseType> ParseEaseType(std::string_view name);
std::string_view EaseTypeName(EaseType type);

}  // namespace engine
