#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float realSeconds) {
  float dt = std::clamp(realSeconds, 0.0f, kMaxDeltaTime);
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  // Exponential smoothing over roughly the last ten frames.
  smoothDeltaTime_ =
      frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.1f;
  time_ += deltaTime_;
  unscaledTime_ += dt;
  ++frameCount_;
}

}  // namespace engine
