#pragma once
// A seeded player for headless play: before each shot it tries a fan of angles on copies of
// the board and takes the one whose outcome looks best.
#include <cstdint>

#include "bubble/BoardLogic.h"
#include "bubble/PlayRules.h"
#include "engine/Random.h"

namespace sim {

struct SimResult {
  bubble::PlayResult result = bubble::PlayResult::None;
  int shots = 0;
  int score = 0;
  long frames = 0;
};

class SimPlayer {
 public:
  explicit SimPlayer(uint64_t seed) : random_(seed ^ 0x5bd1e995u) {}
  // The direction to fire next on this board.
  engine::Vector2 ChooseDirection(const bubble::BoardLogic& board);

  static constexpr int kCandidates = 64;

 private:
  double Evaluate(const bubble::BoardLogic& before, bubble::BoardLogic& probe) const;
  double Shape(const bubble::BoardLogic& board, engine::Vector2 end) const;
  engine::Random random_;
};

// Plays one board to its end: clear, game over, or the shot limit (a game over).
SimResult PlayBoard(const bubble::BoardSetup& setup, uint64_t seed, int maxShots = 400);

}  // namespace sim
