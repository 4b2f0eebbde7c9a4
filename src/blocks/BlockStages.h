#pragma once
// The block board's own stages: a layout, the move limit, the release length and the score that
// clears it. The scene "BlockStage" plays them in a window and fizzmelt-blocksim headless.
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/BlockSetup.h"

namespace blocks {

struct BlockStage {
  std::string name;
  std::vector<std::string> rows;  // layout characters (UTF-8) from the top, padded with '0'
  int moves = 20;
  int releaseCount = 3;
  int target = 1000;   // the score that clears the stage
  std::string nameJa;  // the name a Japanese player reads
  // The normal world's stage whose tutorial colour tables the board starts from (0: none).
  int tutorialStage = 0;
};

const std::vector<BlockStage>& BlockStages();

// The board setup of stage `number` (from 1) with its seed; false when there is no such stage.
bool BlockStageSetup(int number, uint64_t seed, BlockSetup& out);

// The stage the scene "BlockStage" opens next (from 1).
int BlockStageNumber();
void SetBlockStageNumber(int number);

// Stars for a clear: three with a third of the moves left, two with a sixth, one otherwise.
int BlockStageStars(const BlockStage& stage, int movesLeft);

}  // namespace blocks
