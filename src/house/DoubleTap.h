#pragma once
// The double tap of the house's floor and furniture: a first tap arms it, a second one within
// the forgiveness time fires, and an armed tap lapses after that time.
struct DoubleTap {
  static constexpr float DoubleTouchForgiveTime = 0.5f;
  bool touchFlag = false;
  float noneTouchTime = 0;

  void Init(bool armed) {
    touchFlag = armed;
    noneTouchTime = 0;
  }
  // The clock, each frame.
  void Step(float dt) {
    if (!touchFlag) return;
    noneTouchTime += dt;
    if (noneTouchTime >= DoubleTouchForgiveTime) Init(false);
  }
  // A tap: true when it is the second one within the time (which disarms it).
  bool Tap() {
    bool second = touchFlag;
    touchFlag = !second;
    noneTouchTime = 0;
    return second;
  }
};
