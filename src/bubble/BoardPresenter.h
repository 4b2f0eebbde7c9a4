#pragma once
// The board's presentation, kept apart from its rules: it reads the logic's state and the
// events of each step and plays the pops and falls of the display copies, the shooter's
// slides and the launcher display (Archery). It owns its own random stream (the pop spin), so the
// game's draws are the same with and without a window. Drawing itself (sprites, particles,
// sounds) hangs off this state once the UI toolkit and tweens are in.
#include <array>
#include <string>
#include <vector>

#include "bubble/Archery.h"
#include "bubble/BoardLogic.h"
#include "engine/Random.h"

namespace bubble {

class BoardView {
 public:
  virtual ~BoardView() = default;
  // Called after every board step with that step's events.
  virtual void Present(const BoardLogic& logic, const BoardEvents& events, float dt,
                       double timeSinceStart) = 0;
  // Whether something it shows still moves by itself (a pop, a fall, a swap, the launcher's
  // picture): the board's owner keeps the frames coming meanwhile.
  virtual bool Moving() const { return true; }
};

// One cell's display copy: what its pop or fall shows at the moment.
struct DisplayCopy {
  bool shown = false;
  Status status = Status::Wait;
  int kind = 0;
  bool overlayShown = false;     // a target bubble's mark falls with it
  engine::Vector2 position;      // the cell's position
  engine::Vector2 spriteOffset;  // the picture's local offset (a fall moves it down)
  float scale = 1.0f;
  float rotation = 0.0f;  // degrees
  bool soundFlag = false;
  float elapsed = 0, duration = 0;
  float fromRotation = 0, toRotation = 0, fromY = 0, toY = 0;
};

class BoardPresenter : public BoardView {
 public:
  explicit BoardPresenter(uint64_t seed = 1);
  void Present(const BoardLogic& logic, const BoardEvents& events, float dt,
               double timeSinceStart) override;

  const DisplayCopy& fallBubble(int x, int y) const { return fallBubbles_[CellIndex(x, y)]; }
  const Archery& archery() const { return archery_; }
  // Pulse of guide dot i (a scale factor of the bubble sprite).
  float RayDotScale(int i) const;
  // Particle effects started in the last step: cells and the loaded bubble's star effect.
  const std::vector<BoardEvent>& particles() const { return particles_; }
  float swapSlide() const { return swapElapsed_ < metrics::kSwapTime ? swapElapsed_ : -1.0f; }
  bool Moving() const override;

  engine::Random random;

 private:
  void StartPop(DisplayCopy& copy, const BoardEvent& e);
  void StartFall(DisplayCopy& copy, const BoardEvent& e);
  void Advance(DisplayCopy& copy, int index, float dt);

  std::array<DisplayCopy, metrics::kCells> fallBubbles_{};
  Archery archery_;
  float swapElapsed_ = metrics::kSwapTime;
  double time_ = 0;
  std::vector<BoardEvent> particles_;
};

}  // namespace bubble
