#pragma once
// The desktop's second way to aim: Left and Right turn the aim (a press nudges it a little, a
// held key turns slowly at first and faster the longer it is held, so fine aim is possible), Space
// or Up shoots along it, Down or Tab swaps the next bubble. The keys drive the same aim as a touch:
// they become a touch on the aim line, held while turning and let go to shoot.
#include "bubble/BoardLogic.h"
#include "engine/Input.h"

namespace bubble {

class KeyboardAim {
 public:
  static constexpr float kNudge = 0.006f;    // radians a single press turns (about 1/3 degree)
  static constexpr float kSlowRate = 0.15f;  // radians per second as a hold begins
  static constexpr float kFastRate = 1.2f;   // radians per second once held kRampSeconds
  static constexpr float kRampSeconds = 1.0f;
  static constexpr float kLongestStep = 1.0f / 30;  // a long frame does not jump the aim

  struct Frame {
    bool touch = false;  // the keys give this frame's touch
    BoardTouch t;
    bool swap = false;
  };
  // The keys' part of this frame; nothing while the mouse or a finger holds the board.
  Frame Step(const engine::Input& input, float dt, bool pointerHeld);
  float angle() const { return angle_; }
  bool aiming() const { return aiming_; }

 private:
  float angle_ = 1.5707964f;  // straight up
  bool aiming_ = false;
  float held_ = 0;  // seconds the turning key has been held
};

}  // namespace bubble
