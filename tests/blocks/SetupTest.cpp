/*
 * Checks what a board looks like right after Create: no finished run, a move to play where runs of
 * three count, centred cells, the endless size, and what a second CreateBlocks keeps. The last two
 * tests fill the board with walls to reach the edge cases, start items without room and a board
 * without a move. Start items wait in a static list, so they are set before Create, which uses
 * them up.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

namespace {

// The longest straight line of one colour among pieces of colour kinds.
int LongestRun(const BlockBoard& b) {
  // Each cell counts as the start of a run to the right and down, so a run is measured in full
  // from its first cell. Kinds are not looked at.
  int best = 0;
  for (int y = 0; y < b.blockTotalY; ++y)
    for (int x = 0; x < b.blockTotalX; ++x) {
      int c = b.block(x, y).blockColor;
      int n = 1;
      while (x + n < b.blockTotalX && b.block(x + n, y).blockColor == c) ++n;
      best = std::max(best, n);
      n = 1;
      while (y + n < b.blockTotalY && b.block(x, y + n).blockColor == c) ++n;
      best = std::max(best, n);
    }
  return best;
}

// Records the item types in the order they are paid for, so a test can see which items really
// found a place.
struct CountingWallet : BlockWallet {
  std::vector<int> paid;
  void PayStartItem(int type) override { paid.push_back(type); }
};

}  // namespace

TEST(Setup, FreshBoardsHoldNoReadyRunAndAMove) {
  for (int releaseCount : {3, 4, 5})
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      BlockBoard b = blocktest::Board({}, seed, releaseCount);
      ASSERT_EQ(b.blocks.size(), 99u);
      // With a release count of 4 a run of three may stand, but not one of four.
      EXPECT_LT(LongestRun(b), releaseCount) << "seed " << seed;
      // The one-move guarantee builds runs of three.
      if (releaseCount == 3) {
        EXPECT_TRUE(b.SameCheckAll()) << "seed " << seed;
      }
      EXPECT_EQ(b.plateTotal, 0);
      for (const Block& p : b.blocks) {
        EXPECT_EQ(p.type, Normal);
        EXPECT_GE(p.blockColor, 0);
        EXPECT_LT(p.blockColor, 5);
      }
    }
}

TEST(Setup, CellPositionsAreCentredOnTheBoard) {
  BlockBoard b = blocktest::Board({});
  // Cells lie 10 apart around the middle column 4 and row 5: (0 - 4) * 10 = -40 and (5 - 0) * 10 =
  // 50. Rows count downward while y grows upward.
  EXPECT_EQ(b.CellPosition(0, 0), (engine::Vector3{-40, 50, 0}));
  EXPECT_EQ(b.CellPosition(8, 10), (engine::Vector3{40, -50, 0}));
}

TEST(Setup, EndlessBoardIsNineByNine) {
  BlockSetup s = blocktest::Setup({});
  s.endless = true;
  BlockBoard b;
  ASSERT_TRUE(b.Create(s));
  EXPECT_EQ(b.blockTotalX, 9);
  EXPECT_EQ(b.blockTotalY, 9);
  EXPECT_EQ(b.blocks.size(), 81u);
}

TEST(Setup, SecondCreationKeepsKindsAndRecoloursOnlyColourKinds) {
  BlockBoard b = blocktest::Board({"gai", "q"}, 3);
  const std::string before = blocktest::Colours(b);
  b.CreateBlocks();
  EXPECT_EQ(b.block(0, 0).type, Wall);
  EXPECT_EQ(b.block(1, 0).type, Clear);
  EXPECT_EQ(b.block(1, 0).blockColor, 0);
  EXPECT_EQ(b.block(2, 0).type, Enemy1);
  EXPECT_EQ(b.block(0, 1).type, ColorEnemy);
  EXPECT_EQ(b.blockAttributeList.size(), static_cast<size_t>(Total));
  EXPECT_NE(blocktest::Colours(b), before);
  EXPECT_EQ(b.clearBlockATotal, 1);  // counters are left alone
}

TEST(Setup, StartItemsNeedAFreeNormalCell) {
  std::vector<std::string> rows(11, "ggggggggg");
  // Two free cells are left for three start items, so the third is neither placed nor paid.
  rows[0] = "00ggggggg";
  BlockSetup s = blocktest::Setup(rows);
  BlockBoard::startCreateBlocks = {Bomb, Slow, CrossRelease};
  CountingWallet wallet;
  BlockBoard b;
  b.SetWallet(&wallet);
  ASSERT_TRUE(b.Create(s));
  EXPECT_EQ(wallet.paid, (std::vector<int>{Bomb, Slow}));
  EXPECT_TRUE(BlockBoard::startCreateBlocks.empty());
}

TEST(Setup, MissingMoveEndsInStalemateOnce) {
  // Only walls and one hinder: no offer, no Normal block.
  std::vector<std::string> rows(11, "ggggggggg");
  blocktest::RecordingHooks hooks;
  BlockBoard b;
  b.SetHooks(&hooks);
  b.japanese = false;
  ASSERT_TRUE(b.Create(blocktest::Setup(rows)));
  EXPECT_TRUE(b.stalemateFlag);
  EXPECT_EQ(hooks.Count("stalemate:Bubble is no longer!"), 1);
  // Asking again still finds no move, but the hook count stays at one: the stalemate is announced
  // on the first failure only.
  EXPECT_FALSE(b.SetReach());
  EXPECT_EQ(hooks.Count("stalemate:Bubble is no longer!"), 1);
  // No touch is taken any more.
  b.SetPointer({true, true, b.CellPosition(0, 0).XY()});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.catchBlock, -1);
}
