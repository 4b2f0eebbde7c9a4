#pragma once
// The block board drawn with the UI toolkit: per cell its background tile, plate, piece picture
// and overlay, placed from the presenter's state after each step; the markings of the movers
// (a tile under the piece, arrows on its edges toward the shift), the direction locks (a mark
// turning to the allowed axis), the cages, the lock doors' area pictures, the black holes
// drifting over the board, the hint mark, the boss gauges above it (made like a hidden template
// gauge; a beaten boss's gauge shrinks away while the others slide together), the life bars of
// pieces that take several hits, the pieces' particles (the burst, the resting glow, the big
// burst and the plate's), and the step's effects taken from the board's pools (BlockEffects.h).
// It only reads the logic, so a board plays the same with or without it.
#include <string>
#include <vector>

#include "blocks/BlockPresenter.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"
#include "engine/UISprite.h"
#include "foundation/BreathMoveColor.h"

namespace blocks {

class BlockSpriteView : public BlockView {
 public:
  // Builds the pictures under a "Display" child of the board object on the first step.
  BlockSpriteView(engine::GameObject& board, uint64_t seed);
  void Present(const BlockBoard& logic, const BlockEvents& events, float dt) override;
  double SecondsUntilChange(const BlockBoard& logic) const override;

  const BlockPresenter& state() const { return state_; }
  engine::UISprite* pieceSprite(int cell) const;
  engine::UISprite* overlaySprite(int cell) const;
  // The mover marking, its arrows and the direction lock of a cell; none when hidden.
  engine::UISprite* lineSprite(int cell) const;
  engine::UISprite* lineArrow(int cell, bool x) const;
  engine::UISprite* lock2Sprite(int cell) const;
  engine::UISprite* cageSprite(int cell) const;
  // The life bar of a piece that takes several hits and its filling; none when hidden.
  engine::UISprite* lifeSprite(int cell) const;
  engine::UISprite* lifeValueSprite(int cell) const;
  // The piece's burst, its resting glow, its big burst and its plate's burst.
  engine::ParticleEmitter* particle(int cell) const;
  engine::ParticleEmitter* bonusParticle(int cell) const;
  engine::ParticleEmitter* bigParticle(int cell) const;
  engine::ParticleEmitter* plateExplosion(int cell) const;
  // The colour pulse of a shown arrow.
  BreathMoveColor* arrowPulse(int cell, bool x) const;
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
  static constexpr const char* kLifeFrame = "block_life_frame";
  static constexpr const char* kLifeBar = "block_life_bar";
  // A beaten boss's gauge shrinks away over this time while the others slide together.
  static constexpr float kGaugeLeaveTime = 2;

 private:
  struct CellSprites {
    engine::Handle<engine::UISprite> background, plate, line, piece, overlay, lineX, lineY, lock2,
        cage, field, life, lifeValue;
    engine::Handle<engine::GameObject> lifeFill;  // scaled in x from the bar's left edge
    engine::Handle<engine::ParticleEmitter> particle, bonusParticle, bigParticle, plateExplosion;
    engine::Handle<BreathMoveColor> pulseX, pulseY;
    float lock2Angle = 0;
  };
  struct GaugeSprites {
    engine::Handle<engine::GameObject> node;
    engine::Handle<engine::UISprite> face, fill;
    bool inRow = false;
    engine::Vector3 place;  // where the row put it last
  };
  void Build(const BlockBoard& logic);
  void PresentEffects(const BlockBoard& logic, const BlockEvents& events);
  void PresentGauges(const BlockBoard& logic);
  void PresentMarks(const BlockBoard& logic);
  void PresentBlackHoles(const BlockBoard& logic);
  void PresentLockFields(const BlockBoard& logic);
  void PresentParticles(const BlockBoard& logic);
  void PlayParticle(const BlockBoard& logic, const BlockEvent& e);
  void Wake(engine::ParticleEmitter* p);
  void Play(engine::ParticleEmitter* p, const std::string& material);
  void PresentLife(size_t cell, const PieceDisplay& d);
  // Shows or hides an arrow; a newly shown one takes the board's pulse phase.
  void ShowArrow(CellSprites& c, bool x, const std::string& name);
  GaugeSprites MakeGauge(const std::string& name, int size) const;

  BlockPresenter state_;
  engine::Handle<engine::GameObject> board_, root_;
  std::vector<CellSprites> cells_;
  std::vector<GaugeSprites> gauges_;  // by the board's gauge store index
  std::vector<int> row_;              // the gauges in the row, last frame
  engine::Handle<engine::GameObject> bossGaugeOriginal_, gaugeRow_;
  std::vector<const std::string*> fieldNames_;  // per cell, this frame
  std::vector<engine::Handle<engine::UISprite>> blackHoles_;
  engine::Handle<engine::UISprite> hint_;
  std::vector<engine::Handle<engine::ParticleEmitter>> awake_;  // switched on to play
};

}  // namespace blocks
