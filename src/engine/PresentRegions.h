#pragma once
// What a software frame sends to X: each changed region goes out as a picture of its own, so
// regions that overlap (a drag's moved window and the strip it uncovered, drawn inside it) would
// send the same pixels twice.

#include <vector>

#include "engine/Renderer.h"

namespace engine {

// Leaves out the empty regions and those inside another; when the rest cover no less than the
// box around them, that box alone. Never more pixels than the regions given.
std::vector<ScreenRect> RegionsToSend(const std::vector<ScreenRect>& changed);

}  // namespace engine
