/*
 * Checks what happens after pieces are released: the column collapses, new pieces enter at the
 * top, and neighbours of the released cells are hit. Most tests mark cells through Release and
 * then end the batch themselves with ReleaseFinish, which moves the contents to their new cells at
 * once; Step only plays the fall. The totals of falling and releasing pieces must return to 0 for
 * the board to rest, and two tests guard just that.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

namespace {

// Starts a release without any match. The batch stays open until ReleaseFinish, so several cells
// can be released together.
void Release(BlockBoard& b, int x, int y) {
  b.ReleaseTweenStart(b.CellIndex(x, y), false, true);
}

}  // namespace

TEST(Release, ColumnCollapsesAndRefillsFromTheTop) {
  BlockBoard b = blocktest::CheckerBoard();
  std::vector<int> before;
  for (int y = 0; y < 11; ++y) before.push_back(b.block(3, y).blockColor);
  Release(b, 3, 5);
  Release(b, 3, 6);
  int falls = b.fallTotal;
  b.ReleaseFinish();
  // Five pieces from rows 0 to 4 drop two rows, and two new ones fill rows 0 and 1, which makes 7.
  EXPECT_EQ(b.fallTotal, falls + 7);
  for (int y = 2; y <= 6; ++y) EXPECT_EQ(b.block(3, y).blockColor, before[y - 2]) << y;
  for (int y = 0; y <= 6; ++y) {
    EXPECT_EQ(b.block(3, y).status(), Status::Fall) << y;
    // The piece already belongs to its new cell; the positive offset draws it above, where it came
    // from.
    EXPECT_GT(b.block(3, y).blockPos().y, 0.0f) << y;
  }
  for (int y = 7; y < 11; ++y) {
    EXPECT_EQ(b.block(3, y).blockColor, before[y]);
    EXPECT_EQ(b.block(3, y).status(), Status::Wait);
  }
  EXPECT_TRUE(b.judgeFlag);
  EXPECT_EQ(b.releaseTotal, 0);
  // Everything lands, keeping its spacing on the way down.
  for (int i = 0; i < 120 && b.fallTotal > 0; ++i) {
    b.Step(blocktest::kDt);
    // An upper piece with a smaller offset than the one below it would overlap it on the way down.
    for (int y = 0; y < 6; ++y)
      EXPECT_GE(b.block(3, y).blockPos().y, b.block(3, y + 1).blockPos().y);
  }
  EXPECT_EQ(b.fallTotal, 0);
}

// The wall keeps its place and the piece above it skips over, from (3, 3) to (3, 5).
TEST(Release, BlocksFallPastAWall) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "...g"});
  int above = b.block(3, 3).blockColor;
  Release(b, 3, 5);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(3, 4).type, Wall);
  EXPECT_EQ(b.block(3, 5).blockColor, above);
  EXPECT_EQ(b.block(3, 5).type, Normal);
}

// Unlike a wall, a stone blocks its column, so nothing can drop straight into (3, 5). The cell
// turns Empty until a later sweep brings a piece in from the side.
TEST(Release, UnderAFixedBlockTheCellStaysEmptyAndASlideFillsIt) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "...\u77F3"});
  Release(b, 3, 5);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(3, 5).type, Empty);
  EXPECT_FALSE(b.block(3, 5).releaseFlag);
  // The next sweeps slide a neighbour down into the hole and refill from above.
  for (int i = 0; i < 200; ++i) b.Step(blocktest::kDt);
  EXPECT_NE(b.block(3, 5).type, Empty);
  EXPECT_EQ(b.block(3, 4).type, Stone);
}

// The block at (4, 5) is hit from both sides, but one batch takes a single life, so it becomes a
// Hinder and is not destroyed.
TEST(Release, SideHitTakesOneLifePerBatchAndChangesKind) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", "....d"});
  Release(b, 3, 5);
  Release(b, 5, 5);
  // Read before ReleaseFinish, which sets the score back to 0; two pieces at 20 give 40.
  int score = b.releaseScore;
  b.ReleaseFinish();
  EXPECT_EQ(b.block(4, 5).type, Hinder);  // Hinder2 at life 0 turns into a Hinder
  EXPECT_FALSE(b.block(4, 5).releaseFlag);
  EXPECT_EQ(score, 40);
  EXPECT_EQ(b.releaseScore, 0);
}

TEST(Release, SproutBlooms) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", "....\u82BD"});
  EXPECT_EQ(b.flowerNeed, 1);
  Release(b, 3, 5);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(4, 5).type, Flower);
  EXPECT_EQ(b.flowerCurrent, 1);
}

// The two keys owed go to the first two of three refilled cells, and keyCreateNum drops to 0. In
// the second part one target is already on the board and the maximum is 1, so none of the eight
// new pieces may be a target, although two are still wanted.
TEST(Release, KeysAndTargetsComeWithTheRefill) {
  BlockBoard b = blocktest::CheckerBoard();
  b.keyCreateNum = 2;
  Release(b, 0, 0);
  Release(b, 1, 0);
  Release(b, 2, 0);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(0, 0).type, LockDoorKey);
  EXPECT_EQ(b.block(1, 0).type, LockDoorKey);
  EXPECT_NE(b.block(2, 0).type, LockDoorKey);
  EXPECT_EQ(b.keyCreateNum, 0);

  BlockBoard t = blocktest::CheckerBoard({"a"});
  t.clearBlockATotal = 2;
  t.clearBlockExistMax = 1;
  for (int x = 1; x < 9; ++x) Release(t, x, 0);
  t.ReleaseFinish();
  for (int x = 1; x < 9; ++x) EXPECT_NE(t.block(x, 0).type, Clear) << x;
}

// The queue holds two rows of nine, so entries 0 and 9 belong to column 0. The first refill takes
// the 3, the 1 moves up to entry 0, and a 9, meaning a random colour, fills the gap behind it.
TEST(Release, TutorialQueueFeedsItsColumn) {
  BlockBoard b = blocktest::CheckerBoard();
  b.tutorialIndex = 0;
  b.tutorialNextColor.assign(18, 9);
  b.tutorialNextColor[0] = 3;
  b.tutorialNextColor[9] = 1;
  Release(b, 0, 10);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(0, 0).blockColor, 3);
  EXPECT_EQ(b.tutorialNextColor[0], 1);
  EXPECT_EQ(b.tutorialNextColor[9], 9);
  for (int i = 0; i < 60; ++i) b.Step(blocktest::kDt);
  Release(b, 0, 10);
  b.ReleaseFinish();
  EXPECT_EQ(b.block(0, 0).blockColor, 1);
}

// Both counters are set to values that no piece will ever bring down. The board has to clear them
// by itself, a stuck fall within 1205 steps and a stuck release within 185, or it would never rest
// again.
TEST(Release, WatchdogsUnjamTheBoard) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"11", "..1"});
  b.fallTotal = 1;  // a fall that never reports its end
  b.judgeFlag = true;
  for (int i = 0; i < 20 * 60 + 5; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.fallTotal, 0);
  EXPECT_FALSE(b.judgeFlag);

  b.releaseTotal = 2;  // a release that never counts itself finished
  b.releaseFinish = 1;
  for (int i = 0; i < 3 * 60 + 5; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.releaseTotal, 0);
}

TEST(Release, EnemyOutOfARandomBoxCountsAndLeavesTheCountAtZero) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", "....j"});
  // Narrowed to one kind, so that the outcome is certain.
  b.blockAttributeList[RandomBox].releaseChangeType = {Enemy1};
  ASSERT_EQ(b.enemyTotal, 0);
  Release(b, 3, 5);
  b.ReleaseFinish();
  ASSERT_EQ(b.block(4, 5).type, Enemy1);
  EXPECT_EQ(b.enemyTotal, 1);
  // Lets the first fall end before the enemy is released in its turn.
  for (int i = 0; i < 120; ++i) b.Step(blocktest::kDt);
  b.ReleaseTweenStart(b.CellIndex(4, 5), false, true);
  b.ReleaseFinish();
  EXPECT_EQ(b.enemyTotal, 0);
}

// The ten pieces in the air are pulled down one more row while already counted, so only the new
// one at the top adds to the total: 10 + 1 = 11. Counting them again would give 21.
TEST(Release, PullingAFallingBlockCountsItOnce) {
  BlockBoard b = blocktest::CheckerBoard();
  Release(b, 3, 9);
  b.ReleaseFinish();  // rows 0 to 9 of column 3 fall
  int falling = b.fallTotal;
  ASSERT_EQ(falling, 10);
  // A second release below them while they are still in the air.
  Release(b, 3, 10);
  b.blocks[b.CellIndex(3, 10)].releaseFlag = true;
  b.ReleaseFinish();
  EXPECT_EQ(b.fallTotal, 11);  // only the new block from the top is added
  for (int i = 0; i < 200 && b.fallTotal > 0; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.fallTotal, 0);
  for (const Block& p : b.blocks) EXPECT_EQ(p.status(), Status::Wait);
}
