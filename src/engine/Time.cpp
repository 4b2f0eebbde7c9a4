#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float realSeconds, float maxStep) {
  float dt = std::clamp(realSeconds, 0.0f, std::max(maxStep, 0.0f));
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  // Exponential smoothing over roughly the last ten frames.
  if (frameCount_ == 0)
    smoothDeltaTime_ = deltaTime_;
  else if (dt <= kMaxDeltaTime)
    smoothDeltaTime_ += (deltaTime_ - smoothDeltaTime_) * 0.1f;
  time_ += deltaTime_;
  unscaledTime_ += dt;
  ++frameCount_;
}

}  // namespace engine
