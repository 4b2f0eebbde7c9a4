#pragma once
// The block board drawn with the UI toolkit: per cell its background tile, plate, piece picture
// and overlay, placed from the presenter's state after each step; the hint mark, the release
// and type-change flashes from the presenter's pools, and the boss gauges above the board.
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
  engine::UISprite* overlaySprite(int cell) const;
  engine::UISprite* hintSprite() const { return hint_.Get(); }
  // The face of the gauge at a place in the row; none when the row is shorter.
  engine::UISprite* gaugeFace(size_t place) const;

  static constexpr int kDepth = 10;  // the board's lowest depth; its pictures take a few above

 private:
  struct CellSprites {
    engine::Handle<engine::UISprite> background, plate, piece, overlay;
  };
  struct GaugeSprites {
    engine::Handle<engine::UISprite> face, fill;
  };
  void Build(const BlockBoard& logic);
  void PresentEffects(const BlockBoard& logic);
  void PresentGauges(const BlockBoard& logic);

  BlockPresenter state_;
  engine::Handle<engine::GameObject> board_, root_;
  std::vector<CellSprites> cells_;
  std::vector<engine::Handle<engine::UISprite>> flashes_;
  std::vector<GaugeSprites> gauges_;
  engine::Handle<engine::UISprite> hint_;
};

}  // namespace blocks
