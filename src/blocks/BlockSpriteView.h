#pragma once
// The block board drawn with the UI toolkit: per cell its background tile, plate, piece picture
// and overlay, placed from the presenter's state after each step; the markings of the movers
// (a tile under the piece, arrows on its edges toward the shift), the direction locks (a mark
// turning to the allowed axis), the cages, the lock doors' area pictures, the black holes
// drifting over the board, the hint mark, the boss gauges above it (made like a hidden template
// gauge), and the step's effects taken from the board's pools (BlockEffects.h).
// It only reads the logic, so a board plays the same with or without it.
#include <string>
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
  // The mover marking, its arrows and the direction lock of a cell; none when hidden.
  engine::UISprite* lineSprite(int cell) const;
  engine::UISprite* lineArrow(int cell, bool x) const;
  engine::UISprite* lock2Sprite(int cell) const;
  engine::UISprite* cageSprite(int cell) const;
  // The area picture over a cell, of whichever door holds it; none when no door does.
  engine::UISprite* lockFieldSprite(int cell) const;
  // The picture of a black hole; none past the board's holes.
  engine::UISprite* blackHoleSprite(size_t hole) const;
  engine::UISprite* hintSprite() const { return hint_.Get(); }
  // The face of the gauge at a place in the row; none when the row is shorter.
  engine::UISprite* gaugeFace(size_t place) const;
  engine::UISprite* gaugeBar(size_t place) const;
  // The template every gauge is made like; hidden from the start.
  engine::GameObject* bossGaugeOriginal() const { return bossGaugeOriginal_.Get(); }
  void InitBossGauge();

  static constexpr int kDepth = 10;  // the board's lowest depth; its pictures take a few above
  // The pictures the board's own gimmicks wear (its kinds' pictures come from the kind table).
  // A ring's marking has a colour of its own (the board's ring name is a bubble's picture in the
  // one art catalogue).
  static constexpr const char* kLineMarking = "block_line";
  static constexpr const char* kRingMarking = "block_ring";
  static constexpr const char* kLineArrow = "direction_1";
  static constexpr const char* kLock2Mark = "block_lock_2";

 private:
  struct CellSprites {
    engine::Handle<engine::UISprite> background, plate, line, piece, overlay, lineX, lineY, lock2,
        cage, field;
    float lock2Angle = 0;
  };
  struct GaugeSprites {
    engine::Handle<engine::GameObject> node;
    engine::Handle<engine::UISprite> face, fill;
  };
  void Build(const BlockBoard& logic);
  void PresentEffects(const BlockBoard& logic, const BlockEvents& events);
  void PresentGauges(const BlockBoard& logic);
  void PresentMarks(const BlockBoard& logic);
  void PresentBlackHoles(const BlockBoard& logic);
  void PresentLockFields(const BlockBoard& logic);
  GaugeSprites MakeGauge(const std::string& name, int size) const;

  BlockPresenter state_;
  engine::Handle<engine::GameObject> board_, root_;
  std::vector<CellSprites> cells_;
  std::vector<GaugeSprites> gauges_;
  engine::Handle<engine::GameObject> bossGaugeOriginal_, gaugeRow_;
  std::vector<const std::string*> fieldNames_;  // per cell, this frame
  std::vector<engine::Handle<engine::UISprite>> blackHoles_;
  engine::Handle<engine::UISprite> hint_;
};

}  // namespace blocks
