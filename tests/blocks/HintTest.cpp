/*
 * Checks how a resting board finds a possible move, when it shows the hint, and how a board
 * without a move gets one. Every test starts from the checker, which holds no move, and some paint
 * a small pattern with a single move over it. Step drives the search, the reshuffle and the hint's
 * timing, while SetReach, Judge and ResetTweenStart are also called directly.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"
#include "blocks/BlockPresenter.h"

using namespace blocks;

// The failed search, the recolouring and the second search all fit into one Step, so the new hint
// is already set when it returns.
TEST(Hint, BoardWithoutMoveReshufflesIntoOne) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BlockBoard b = blocktest::Board({}, seed);
    blocktest::Paint(b, blocktest::Checker());
    ASSERT_FALSE(b.SameCheckAll());
    // Drops the events left by the setup, so that only flashes of the next step count towards the
    // 99, one per cell of the 9 x 11 board.
    b.events().clear();
    b.Step(blocktest::kDt);
    EXPECT_TRUE(b.SameCheckAll()) << seed;
    EXPECT_FALSE(b.stalemateFlag);
    int flashes = 0;
    for (const auto& e : b.events()) flashes += e.type == EffectType::TypeChange ? 1 : 0;
    EXPECT_EQ(flashes, 99);
    EXPECT_FALSE(b.cantSameCheckFlag);
    EXPECT_GE(b.hintBlockA, 0);  // the fresh colours were searched too
  }
}

// Raising the 1 at (2, 1) to (2, 0) completes 111 in the top row; the pair is stored with the
// lower cell first.
TEST(Hint, OnlyMoveBetweenTheTopRowsIsFound) {
  BlockBoard b = blocktest::Board({});
  blocktest::Paint(b, blocktest::Checker());
  blocktest::Paint(b, {"11.", "..1"});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.hintBlockA, b.CellIndex(2, 1));
  EXPECT_EQ(b.hintBlockB, b.CellIndex(2, 0));
}

TEST(Hint, ShowsAfterRestAndHidesOnMovement) {
  BlockBoard b = blocktest::Board({});
  blocktest::Paint(b, blocktest::Checker());
  blocktest::Paint(b, {"11.", "..1"});
  blocktest::StepFrames(b, 170);
  EXPECT_FALSE(b.hintShown);
  blocktest::StepFrames(b, 20);
  EXPECT_TRUE(b.hintShown);
  // A nonzero swapTotal stands for a piece in motion. The next step drops the hint and raises
  // cantSameCheckFlag, which asks for a new search.
  b.swapTotal = 1;
  b.Step(blocktest::kDt);
  EXPECT_FALSE(b.hintShown);
  EXPECT_EQ(b.hintBlockA, -1);
  EXPECT_TRUE(b.cantSameCheckFlag);
}

TEST(Hint, GuaranteeBuildsAMoveAroundANormalBlock) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BlockBoard b = blocktest::Board({}, seed);
    blocktest::Paint(b, blocktest::Checker());
    // With both offer lists empty, SetReach has no prepared move to try and must build one from
    // the board as it stands.
    b.reachBlockList.clear();
    b.reachColorList.clear();
    ASSERT_TRUE(b.SetReach());
    EXPECT_TRUE(b.SameCheckAll()) << seed;
    // It made a move without making a ready run.
    b.catchBlockPrev = b.swapBlockPrev = -1;
    b.Judge();
    EXPECT_EQ(b.releaseTotal, 0) << seed;
  }
}

TEST(Hint, MarkSitsBetweenThePairAndTurnsForAHorizontalPair) {
  BlockBoard b = blocktest::Board({});
  blocktest::Paint(b, blocktest::Checker());
  blocktest::Paint(b, {"11.", "..1"});
  BlockPresenter view(2);
  for (int i = 0; i < 200; ++i) {
    b.Step(blocktest::kDt);
    view.Present(b, b.events(), blocktest::kDt);
    b.events().clear();
  }
  ASSERT_TRUE(view.hintMark().shown);
  EXPECT_FLOAT_EQ(view.hintMark().rotation, 0);  // (2, 1) under (2, 0)
  EXPECT_FLOAT_EQ(view.hintMark().position.x, b.CellPosition(2, 0).x);
  EXPECT_FLOAT_EQ(view.hintMark().position.y,
                  (b.CellPosition(2, 0).y + b.CellPosition(2, 1).y) / 2);
}

TEST(Hint, ResetAnimationRecoloursWhenTheLastPieceEnds) {
  BlockBoard b = blocktest::Board({}, 6);
  blocktest::Paint(b, blocktest::Checker());
  blocktest::Paint(b, {"11.", "..1"});
  const std::string before = blocktest::Colours(b);
  // Must equal the number of pieces started below: the recolouring waits until the count is back
  // at 0, between steps 119 and 121.
  b.resetBlockCount = 2;
  b.ResetTweenStart(b.CellIndex(0, 5));
  b.ResetTweenStart(b.CellIndex(1, 5));
  blocktest::StepFrames(b, 119);
  EXPECT_EQ(blocktest::Colours(b), before);
  blocktest::StepFrames(b, 2);
  EXPECT_EQ(b.resetBlockCount, 0);
  EXPECT_NE(blocktest::Colours(b), before);
  ASSERT_TRUE(blocktest::RunUntilRest(b));
  EXPECT_EQ(b.fallTotal, 0);
}
