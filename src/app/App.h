#pragma once
#include "engine/Settings.h"

namespace app {

// Runs the game from its settings: headless for a fixed number of frames, or in the window.
int Run(const engine::Settings& settings);

}  // namespace app
