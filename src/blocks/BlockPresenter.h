#pragma once
// The block board's presentation, kept apart from its rules: it reads the logic's pieces and the
// events of each step and keeps what each cell shows (pictures, offsets, idle animation, the
// caught pulse and the hint) and the pooled effects that play. It owns its own random stream
// (the idle animation), so the board's draws are the same with and without a window.
#include <string>
#include <vector>

#include "blocks/BlockBoard.h"
#include "engine/Random.h"

namespace blocks {

class BlockView {
 public:
  virtual ~BlockView() = default;
  virtual void Present(const BlockBoard& logic, const BlockEvents& events, float dt) = 0;
};

// What one cell shows at the moment.
struct PieceDisplay {
  std::string spriteName;  // the main picture; empty when the kind has none
  engine::Color tint = engine::Color::White();
  std::string overlayName;  // overlay (special mark, count-down digits, cover); empty: hidden
  std::string plateName;    // empty: no plate
  bool background = true;
  std::string backgroundName;
  engine::Vector3 offset;  // the sprite's offset from the cell (the logic's blockPos)
  engine::Vector3 scale{1, 1, 1};
  float rotation = 0;  // degrees
  bool lifeShown = false;
  float lifeFill = 1;
  // Idle animation: type 0 rests, 1 rocks, 2 wobbles, 3 squashes.
  int waitAnimationType = -1;
  float waitAnimationTimer = 0;
};

// One effect playing from a pool; pools grow on demand and reuse finished entries.
struct ActiveEffect {
  EffectType type = EffectType::Release;
  int x = 0, y = 0;
  int kind = 0, color = 0;
  float elapsed = 0, duration = 0;
  bool active = false;
};

class BlockPresenter : public BlockView {
 public:
  explicit BlockPresenter(uint64_t seed = 1);
  void Present(const BlockBoard& logic, const BlockEvents& events, float dt) override;

  const std::vector<PieceDisplay>& pieces() const { return pieces_; }
  const std::vector<ActiveEffect>& effects() const { return effects_; }
  int ActiveEffectCount() const;
  static float EffectDuration(EffectType type);

  engine::Random random;

 private:
  void Refresh(const BlockBoard& logic, int cell, PieceDisplay& d, float dt);
  void Play(const BlockEvent& e);

  std::vector<PieceDisplay> pieces_;
  std::vector<ActiveEffect> effects_;
};

}  // namespace blocks
