#pragma once
// A whole play of a block stage through the scene "BlockStage", headless: a seeded player takes
// one of the moves that release the most at once, the stage play counts the moves and the
// score. Every rest is checked against the one-move guarantee.
#include <cstdint>

#include "SimPlayer.h"

namespace sim {

struct BlockStageResult : SimResult {
  int stars = 0;
  int bonus = 0;
  int releaseLength = 0;
  int reshuffles = 0;  // rests without a move that recoloured the board
  int stuck = 0;       // rests with neither a move nor the stalemate: the guarantee broken
  bool stalemate = false;
};

// `releaseLength` 0 keeps the stage's own.
BlockStageResult PlayBlockStage(int stage, uint64_t seed, int releaseLength = 0,
                                long frameLimit = 60000);

}  // namespace sim
