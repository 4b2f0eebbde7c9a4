#pragma once
// What a block board is built from: the stage's layout and tutorial tables, the scene's tuning
// values and the seed of its random stream. The component fills it from the world model.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/BlockKinds.h"

namespace blocks {

struct BlockSetup {
  // One character per cell in reading order (UTF-8); empty: no stage, every cell Normal.
  std::string layout;
  bool hasStage = false;  // a stage number was given (layout and tutorial are read)
  std::optional<std::vector<int>> tutorialFirstColor;  // one code per cell
  std::optional<std::vector<int>> tutorialNextColor;   // rows of blockTotalX, 9 = none
  int tutorialIndex = -1;
  bool endless = false;  // an endless-event play: the board becomes 9 x 9
  int blockTotalX = 9, blockTotalY = 11;
  float blockOffsetX = 10, blockOffsetY = 10;
  int blockReleaseCount = 5;
  int blockColorTotal = 5;
  int addTimeBlockProbability = 0;
  float addTimeBlockBonus = 20;
  float hintTime = 3;
  int clearBlockATotal = 0, clearBlockBTotal = 0, clearBlockCTotal = 0;
  int clearBlockExistMax = 0;
  BlockArt art;
  uint64_t seed = 1;
};

// The wallet the start items are paid from.
class BlockWallet {
 public:
  virtual ~BlockWallet() = default;
  virtual void PayStartItem(int type) = 0;
};

}  // namespace blocks
