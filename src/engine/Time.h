#pragma once
// Frame time. The engine advances it once per frame, either by the measured real time (window)
// or by a fixed step (headless runs, tests), so game logic stays deterministic.
#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }  // scaled by timeScale
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // unscaled seconds since start
  // In fixed-step runs this advances by the fixed step too, so replays do not depend on the host.
  double realtimeSinceStartup() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }

  // Upper bound of one frame's step, so a stall (a debugger, a slow disk) does not teleport.
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

  // One frame's step of `realSeconds`, at most `maxStep`. A long step (the first frame after the
  // window slept) leaves the smoothed frame time alone: it is no frame rate.
  void Advance(float realSeconds, float maxStep = kMaxDeltaTime);

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
