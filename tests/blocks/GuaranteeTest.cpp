#include <gtest/gtest.h>

#include <string>

#include "BlockFixture.h"

using namespace blocks;

namespace {

// A fresh plain board (every cell Normal) of the given release length.
BlockBoard Fresh(uint64_t seed, int releaseCount) {
  engine::Log::SetConsole(false);
  BlockSetup s;
  s.seed = seed;
  s.blockReleaseCount = releaseCount;
  BlockBoard b;
  b.Create(s);
  return b;
}

// A board that holds no run of the release length (a fresh board must not release by itself).
bool HoldsReadyRun(const BlockBoard& b) {
  for (int cell = 0; cell < static_cast<int>(b.blocks.size()); ++cell)
    if (b.SameCheck(cell)) return true;
  return false;
}

}  // namespace

// The guarantee holds at every release length a 9 x 11 board can hold: a fresh board offers a
// move without a ready-made run, and after its first rest it has a hint to show.
TEST(Guarantee, EveryFreshBoardOffersAMoveAtEveryReleaseLength) {
  constexpr int kSeeds = 500;
  for (int length = 2; length <= 11; ++length) {
    int noMove = 0, readyRun = 0, stuck = 0, noHint = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      BlockBoard b = Fresh(seed, length);
      if (!b.SameCheckAll()) ++noMove;
      if (HoldsReadyRun(b)) ++readyRun;
      b.Step(blocktest::kDt);
      if (!b.SameCheckAll() && !b.stalemateFlag) ++stuck;
      if (b.hintBlockA < 0 || b.stalemateFlag) ++noHint;
    }
    EXPECT_EQ(noMove, 0) << "release length " << length << ": boards without a move";
    EXPECT_EQ(readyRun, 0) << "release length " << length << ": boards with a ready run";
    EXPECT_EQ(stuck, 0) << "release length " << length << ": no move and no stalemate after a rest";
    EXPECT_EQ(noHint, 0) << "release length " << length << ": boards without a hint";
  }
}

// Longer than either side of the board: no move can exist, so the board says so once.
TEST(Guarantee, RunLongerThanTheBoardIsAStalemate) {
  blocktest::RecordingHooks hooks;
  BlockSetup s;
  s.blockReleaseCount = 12;
  BlockBoard b;
  b.SetHooks(&hooks);
  b.Create(s);
  EXPECT_TRUE(b.stalemateFlag);
  EXPECT_EQ(hooks.Count("stalemate:バブルがなくなりました！"), 1);
  b.Step(blocktest::kDt);
  EXPECT_EQ(hooks.Count("stalemate:バブルがなくなりました！"), 1);
}

// Every offer the colouring makes is checked: a board whose offers lead nowhere still ends with
// a real move (the offers alone used to be taken on trust).
TEST(Guarantee, OffersThatMakeNoMoveAreNotTrusted) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    BlockBoard b = Fresh(seed, 5);
    blocktest::Paint(b, blocktest::Checker());
    // An offer that completes nothing: a lone cell given a colour of its own row's neighbours.
    b.reachBlockList = {b.CellIndex(4, 5)};
    b.reachColorList = {b.blocks[b.CellIndex(3, 5)].blockColor};
    ASSERT_FALSE(b.SameCheckAll());
    EXPECT_TRUE(b.SetReach()) << seed;
    EXPECT_TRUE(b.SameCheckAll()) << seed;
    EXPECT_FALSE(HoldsReadyRun(b)) << seed;
  }
}

// After a reshuffle the board searches again, so the rest that follows shows a hint.
TEST(Guarantee, ReshuffledBoardIsSearchedAgain) {
  for (int length : {3, 5, 7}) {
    BlockBoard b = Fresh(3, length);
    blocktest::Paint(b, blocktest::Checker());
    ASSERT_FALSE(b.SameCheckAll());
    b.Step(blocktest::kDt);
    EXPECT_TRUE(b.SameCheckAll()) << length;
    EXPECT_GE(b.hintBlockA, 0) << length;
    blocktest::StepFrames(b, 200);
    EXPECT_TRUE(b.hintShown) << length;
  }
}
