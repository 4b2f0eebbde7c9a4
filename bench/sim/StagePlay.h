#pragma once
// A whole play of the scene "Stage" headless: the stage play manager counts the moves, scores
// the clear and its leftover-move bonus, and the seeded player drives the board. The player
// gives up at a continue offer.
#include <cstdint>

#include "SimPlayer.h"
#include "bubble/BoardSetup.h"

namespace sim {

struct StageResult : SimResult {
  int stars = 0;  // 0 after a game over
  int bonus = 0;  // leftover-move points of the clear
};

StageResult PlayStage(const bubble::BoardSetup& setup, uint64_t seed, int maxShots = 400);

}  // namespace sim
