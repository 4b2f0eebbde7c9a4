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
  // Seconds until what is drawn changes while the board itself rests: 0 for every frame, the
  // pulse's step while only small pulses move.
  virtual double SecondsUntilChange(const BlockBoard& /*logic*/) const { return 0; }
};

// What one cell shows at the moment.
struct PieceDisplay {
  std::string spriteName;  // the main picture; empty when the kind has none
  engine::Color tint = engine::Color::White();
  std::string overlayName;  // overlay (special mark, count-down digits, cover); empty: hidden
  int overlayCount = -1;    // the count-down the digits show
  std::string plateName;    // empty: no plate
  std::string cageName;     // the cage over the piece by its level; empty: no cage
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
  // The reset's turn, drawn when it starts.
  bool resetting = false;
  float resetTurn = 0;
  // Something of the above changed in the last step (a new cell counts as changed).
  bool changed = true;
};

// One pooled effect. It is drawn opaque while `alpha` is 1 or more, fades out until 0 and
// goes back to its pool once `alpha` reaches -10.
struct ActiveEffect {
  EffectType type = EffectType::Release;
  int x = 0, y = 0;
  int kind = 0, color = 0;
  std::string spriteName;
  float alpha = 0, alphaMoveSpeed = 0;
  float elapsed = 0;
  bool active = false;
  float TintAlpha() const { return alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
};

class BlockPresenter : public BlockView {
 public:
  explicit BlockPresenter(uint64_t seed = 1);
  void Present(const BlockBoard& logic, const BlockEvents& events, float dt) override;
  double SecondsUntilChange(const BlockBoard& logic) const override;
  // A small pulse (the hint, a resting piece's idle turn or squash) is drawn this often.
  static constexpr double kPulseStep = 1.0 / 15;

  const std::vector<PieceDisplay>& pieces() const { return pieces_; }
  // Every pooled effect of every kind, switched on or off.
  const std::vector<ActiveEffect>& effects() const { return effects_; }
  int ActiveEffectCount() const;
  int PoolSize(EffectType type) const;
  // A type-change flash is still playing (the board's rest test may ask).
  bool TypeChangeActive() const;

  // The hint mark between the hinted pair: upright for a vertical pair, turned 90 degrees for a
  // horizontal one, pulsing in alpha.
  struct HintMark {
    bool shown = false;
    engine::Vector3 position;
    float rotation = 0;
    float alpha = 1;
  };
  const HintMark& hintMark() const { return hintMark_; }

  engine::Random random;

 private:
  void Refresh(const BlockBoard& logic, int cell, PieceDisplay& d, float dt);
  bool UpdatePlateSprite(const BlockBoard& logic, int cell, PieceDisplay& d);
  void Play(const BlockBoard& logic, const BlockEvent& e);
  void FillPools();

  std::vector<PieceDisplay> pieces_;
  std::vector<ActiveEffect> effects_;
  HintMark hintMark_;
};

}  // namespace blocks
