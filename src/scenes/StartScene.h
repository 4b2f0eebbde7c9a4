#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The boot scene: the run-long objects and the starter that asks for the title.
void BuildStart(engine::Engine& engine);
}  // namespace scenes
