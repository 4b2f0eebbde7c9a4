#pragma once
// The scene "BlockStage": one block stage (blocks::BlockStageNumber) played with the mouse;
// "BlockStageN" opens stage N.
namespace engine {
class Engine;
}

namespace scenes {
void BuildBlockStage(engine::Engine& e);
void RegisterBlockStages();
}  // namespace scenes
