#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

TEST(Hint, BoardWithoutMoveReshufflesIntoOne) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BlockBoard b = blocktest::Board({}, seed);
    blocktest::Paint(b, blocktest::Checker());
    ASSERT_FALSE(b.SameCheckAll());
    b.events().clear();
    b.Step(blocktest::kDt);
    EXPECT_TRUE(b.SameCheckAll()) << seed;
    EXPECT_FALSE(b.stalemateFlag);
    int flashes = 0;
    for (const auto& e : b.events()) flashes += e.type == EffectType::TypeChange ? 1 : 0;
    EXPECT_EQ(flashes, 99);
    EXPECT_FALSE(b.cantSameCheckFlag);  // searched for this rest: no hint until something moves
    EXPECT_EQ(b.hintBlockA, -1);
  }
}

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
