#pragma once
// A small scene holding one bare block board, for tests and benchmarks (the game's own is
// "BlockStage"); this builder is not registered as a scene.
#include "blocks/BlockManager.h"
#include "engine/Engine.h"

namespace blocks {

struct BlockTestScene {
  engine::GameObject* root = nullptr;
  BlockManager* board = nullptr;
  BlockPresenter* presenter = nullptr;  // none when built without a view
};

// The board object "BlockManager" under a root "BlockBoard"; the board builds itself on its
// first frame. Without `withView` the board runs headless with no presentation at all.
BlockTestScene BuildBlockTestScene(engine::Engine& engine, const BlockSetup& setup,
                                   bool withView = true);

}  // namespace blocks
