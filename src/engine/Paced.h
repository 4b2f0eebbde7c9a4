#pragma once
// A small motion (a breath, a pulse, a glow) needs only so many pictures a second. Its clock runs
// on with every frame, but what it shows follows the clock in steps of 1/rate: the window's loop
// sleeps between the steps, and a run of every frame shows the same pictures as one that sleeps.
#include <cmath>

namespace engine {

// The time the picture stands for: `t` down to its step.
inline float PacedTime(float t, float rate) {
  return std::floor(t * rate) / rate;
}

// Seconds from `t` until the picture's next step.
inline double PacedDueIn(float t, float rate) {
  return (std::floor(double{t} * rate) + 1) / rate - t;
}

}  // namespace engine
