#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// Screens whose content comes with later parts of the game: a caption and the back key, so the
// scene flow can be walked.
void BuildRanking(engine::Engine& engine);
void BuildModeSelect(engine::Engine& engine);
}  // namespace scenes
