#pragma once
// The map page scenes loaded additively by the world map: the regular pages "StageMap1" ..
// and the old event map "StageMapOld".
#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace scenes {

// Page layout: the background's size in page units and where icon i (from 0) of a page sits.
inline constexpr float kMapWidth = 960;
inline constexpr float kMapHeight = 4400;
engine::Vector3 MapIconPosition(int index);

void BuildStageMap(engine::Engine& engine);
void BuildStageMapOld(engine::Engine& engine);

}  // namespace scenes
