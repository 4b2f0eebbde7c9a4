/*
 * Creates a root object with a block board beneath it, hands the board its setup, and attaches a
 * seeded presenter or, for headless runs, a view that draws nothing.
 */
#include "blocks/BlockTestScene.h"

namespace blocks {

namespace {
// Stands in for the view when a board runs without one.
class NoView : public BlockView {
 public:
  void Present(const BlockBoard&, const BlockEvents&, float) override {}
};
}  // namespace

BlockTestScene BuildBlockTestScene(engine::Engine& engine, const BlockSetup& setup, bool withView) {
  BlockTestScene scene;
  scene.root = engine.CreateObject("BlockBoard");
  engine::GameObject* boardObject = engine.CreateObject("BlockManager", &scene.root->transform());
  scene.board = boardObject->AddComponent<BlockManager>();
  scene.board->setup = setup;
  if (withView) {
    auto view = std::make_unique<BlockPresenter>(setup.seed ^ 0x9e3779b97f4a7c15ull);
    // The raw pointer is read before the move below empties the unique_ptr.
    scene.presenter = view.get();
    scene.board->SetView(std::move(view));
  } else {
    scene.board->SetView(std::make_unique<NoView>());
  }
  return scene;
}

}  // namespace blocks
