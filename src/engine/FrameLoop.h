#pragma once
// The window's frame loop without the window: which kind of frame comes next and how long the
// loop may sleep after one. Frames run at up to 60 per second; after a frame nothing is due
// (Engine::SecondsUntilDue), the loop waits that long, and the frame after the wait takes the
// whole wait as its step (Engine::FrameAfterSleep), so whatever counts frame time keeps the
// real time. The window runs it on its real clock; a test runs it on a clock it moves itself.
#include "engine/Engine.h"

namespace engine {

class FrameLoop {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;
  explicit FrameLoop(Engine& engine) : engine_(engine) {}

  // Runs the next frame, `sinceLast` seconds after the previous one began (0: the engine's fixed
  // frame time, as for the window's first frame, which has no previous one).
  void RunFrame(double sinceLast);
  // How long the loop may sleep from the start of the frame just run, up to `limit`: 0 when the
  // next frame follows at the frame rate. A positive answer makes the next frame the one after a
  // sleep, whether the wait ran to its end or input came first.
  double SleepAfterFrame(double limit = Component::kNever);
  // The window was minimised or in the background: no sleep is owed to the next frame.
  void Interrupted() { slept_ = false; }

 private:
  Engine& engine_;
  bool first_ = true;
  bool slept_ = false;
};

}  // namespace engine
