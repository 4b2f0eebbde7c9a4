/*
 * Hands each frame's time to the engine, as a sleep step if SleepAfterFrame granted a wait since
 * the previous frame.
 */
#include "engine/FrameLoop.h"

#include <algorithm>

namespace engine {

void FrameLoop::RunFrame(double sinceLast) {
  if (first_ || sinceLast <= 0)
    engine_.Frame(sinceLast > 0 ? static_cast<float>(sinceLast) : -1);
  else if (slept_)
    engine_.FrameAfterSleep(static_cast<float>(sinceLast));
  else
    engine_.Frame(static_cast<float>(sinceLast));
  first_ = false;
  slept_ = false;
}

double FrameLoop::SleepAfterFrame(double limit) {
  double idle = std::min(engine_.SecondsUntilDue(), limit);
  // Written negated so NaN also means no sleep; 0.01 s gives 0, 0.5 s is returned whole.
  if (!(idle > kFrameTime)) return 0;
  slept_ = true;
  return idle;
}

}  // namespace engine
