#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The boot scene: the run-long objects and the starter that asks for the title.
void BuildStart(engine::Engine& engine);
// The debug overlay (memory, frame rate, the last log lines) is shown: development runs.
void UseDebugOverlay(bool on);
}  // namespace scenes
