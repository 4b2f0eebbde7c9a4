#pragma once
// The desktop's second way to aim: Left and Right turn the aim (held, at a steady rate), Space or
// Up shoots along it, Down or Tab swaps the next bubble. The keys drive the same aim as a touch:
// they become a touch on the aim line, held while turning and let go to shoot.
#include "bubble/BoardLogic.h"
#include "engine/Input.h"

namespace bubble {

class KeyboardAim {
 public:
  static constexpr float kTurnRate = 1.2f;  // radians per second

  struct Frame {
    bool touch = false;  // the keys give this frame's touch
    BoardTouch t;
    bool swap = false;
  };
  // The keys' part of this frame; nothing while the mouse or a finger holds the board.
  Frame Step(const engine::Input& input, float dt, bool pointerHeld);
  float angle() const { return angle_; }

 private:
  float angle_ = 1.5707964f;  // straight up
  bool aiming_ = false;
};

}  // namespace bubble
