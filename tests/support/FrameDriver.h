#pragma once
// Steps an engine until a condition holds (or a real-time deadline passes), letting network
// transfers progress between frames. For tests that wait on a server.
#include <functional>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Http.h"

namespace testsupport {

inline bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                           double seconds = 5) {
  double end = engine::Clock::Monotonic() + seconds;
  while (!done()) {
    if (engine::Clock::Monotonic() > end) return false;
    engine::HttpClient::Shared().Wait(2);
    engine.Frame();
  }
  return true;
}

}  // namespace testsupport
