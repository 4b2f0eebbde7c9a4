/*
 * Turns key states into a touch placed on a circle around the shooter's position. The angle lasts
 * between shots, while the aiming flag decides whether a frame begins a touch or moves it. An aim
 * stays held after the turning keys are let go, until a shot or a pointer ends it.
 */
#include "bubble/KeyboardAim.h"

#include <algorithm>
#include <cmath>

#include "bubble/BoardMetrics.h"

namespace bubble {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Just inside the angles a touch may shoot at.
constexpr float kLowest = (metrics::kUnforgiveAngle + 0.01f) * kPi;
constexpr float kHighest = (1.0f - metrics::kUnforgiveAngle - 0.01f) * kPi;
// How far along the aim line the touch is put (well below the top of the firing area).
constexpr float kReach = 200.0f;

}  // namespace

KeyboardAim::Frame KeyboardAim::Step(const engine::Input& input, float dt, bool pointerHeld) {
  using engine::Key;
  Frame f;
  f.swap = input.GetKeyDown(Key::Down) || input.GetKeyDown(Key::Tab);
  // Dropping the aim makes the next key turn start with Began; the angle is kept.
  if (pointerHeld) {
    aiming_ = false;
    return f;
  }
  float turn = (input.GetKey(Key::Left) ? 1.0f : 0.0f) - (input.GetKey(Key::Right) ? 1.0f : 0.0f);
  bool pressed = input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::Right);
  bool shoot = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Up);
  if (turn == 0 && !shoot && !aiming_) return f;
  float step = 0;
  if (turn == 0 || pressed) {
    held_ = 0;
    step = turn * kNudge;
  } else {
    float t = std::min(dt, kLongestStep);
    held_ += t;
    // After half a second held the rate is 0.15 + 1.05 * 0.5 = 0.675 radians per second.
    float rate = kSlowRate + (kFastRate - kSlowRate) * std::min(1.0f, held_ / kRampSeconds);
    step = turn * rate * t;
  }
  angle_ = std::clamp(angle_ + step, kLowest, kHighest);
  engine::Vector2 at =
      metrics::kNextBubblePos + engine::Vector2{std::cos(angle_), std::sin(angle_)} * kReach;
  f.touch = true;
  // A shot without a prior turn sends Ended alone, at the last angle.
  if (shoot) {
    f.t = {true, engine::TouchPhase::Ended, at};
    aiming_ = false;
  } else {
    f.t = {true, aiming_ ? engine::TouchPhase::Moved : engine::TouchPhase::Began, at};
    aiming_ = true;
  }
  return f;
}

}  // namespace bubble
