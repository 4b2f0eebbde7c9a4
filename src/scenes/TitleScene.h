#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The title: logo, start button, language switch and the exit dialog on the back key.
void BuildTitle(engine::Engine& engine);
}  // namespace scenes
