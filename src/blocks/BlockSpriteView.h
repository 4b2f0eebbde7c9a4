#pragma once
// The block board drawn with the UI toolkit: per cell its background tile, plate, piece picture
// and overlay, placed from the presenter's state after each step; effects follow their pools.
// It only reads the logic, so a board plays the same with or without it.
#include <vector>

#include "blocks/BlockPresenter.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UISprite.h"

namespace blocks {

class BlockSpriteView : public BlockView {
 public:
  // Builds the pictures under a "Display" child of the board object on the first step.
  BlockSpriteView(engine::GameObject& board, uint64_t seed);
  void Present(const BlockBoard& logic, const BlockEvents& events, float dt) override;

  const BlockPresenter& state() const { return state_; }
  engine::UISprite* pieceSprite(int cell) const;

 private:
  struct CellSprites {
    engine::Handle<engine::UISprite> background, plate, piece, overlay;
  };
  void Build(const BlockBoard& logic);

  BlockPresenter state_;
  engine::Handle<engine::GameObject> board_;
  std::vector<CellSprites> cells_;
};

}  // namespace blocks
