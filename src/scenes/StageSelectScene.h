#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The world map "StageSelect000": the header, the back key, the map screen manager with the
// ready window, its item slots, the play lock, the announcements and the world buttons; the
// page of stage icons comes as its own additive scene.
void BuildStageSelect(engine::Engine& engine);
}  // namespace scenes
