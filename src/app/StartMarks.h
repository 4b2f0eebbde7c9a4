#pragma once
// The moments of the start, for the launch benchmark: with FIZZMELT_START_MARKS naming a file
// (the benchmark passes a pipe), each moment is written to it as a line "NAME SECONDS", seconds on
// CLOCK_MONOTONIC, the clock the process that started the game reads too. Without it nothing is
// written and nothing watches. An environment variable rather than a flag: it measures the game,
// a player never sets it.
#include "engine/Engine.h"
#include "engine/GameWindow.h"

namespace app {

bool StartMarksOn();
void MarkStart(const char* name);

// Writes "first_picture" once the window has shown its first frame and "title_stable" once the
// scene loader has faded the first screen in (the title, or the screen --scene opens), then stops
// watching.
class StartWatch {
 public:
  StartWatch(engine::Engine& engine, engine::GameWindow& window);
  ~StartWatch();
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

 private:
  void AfterRender();

  engine::Engine& engine_;
  engine::GameWindow& window_;
  engine::Engine::HookId hook_ = 0;
  bool shown_ = false;
};

}  // namespace app
