/*
 * Checks what the judge makes of runs of equal colour: which cells release, which one becomes a
 * special piece, and the score. Most tests paint a run on the checker, set the last swapped pair
 * by hand and call Judge directly, so nothing moves or falls. The last test goes through a real
 * swap and Step, from the match to the board at rest.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

namespace {

// Leaves out a matched piece that turns into a special (changeType not 0), so a run of four with a
// special counts 3.
int Released(const BlockBoard& b) {
  int n = 0;
  for (const Block& p : b.blocks) n += p.releaseFlag && p.changeType == 0 ? 1 : 0;
  return n;
}

}  // namespace

TEST(Judge, RowOfThreeReleasesWithoutSpecial) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "", "", "", "111"});
  // Stands in for a real swap: the judge reads this pair to choose the cell for a special.
  b.catchBlockPrev = b.CellIndex(1, 5);
  b.swapBlockPrev = b.CellIndex(1, 4);
  b.Judge();
  EXPECT_EQ(Released(b), 3);
  EXPECT_EQ(b.releaseTotal, 3);
  EXPECT_EQ(b.releaseScore, 60);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(b.block(x, 5).changeType, 0);
}

// The three released pieces give 20 each and the special adds 60, so the score is 120. A row makes
// the piece that clears a column, and a column the one that clears a row.
TEST(Judge, RowOfFourMakesAColumnClearerAtTheSwappedCell) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "", "", "", "1111"});
  b.catchBlockPrev = b.CellIndex(2, 5);
  b.swapBlockPrev = b.CellIndex(2, 4);
  b.Judge();
  EXPECT_EQ(b.block(2, 5).changeType, LineYRelease);
  EXPECT_EQ(Released(b), 3);
  EXPECT_EQ(b.releaseScore, 3 * 20 + 60);
}

TEST(Judge, ColumnOfFourMakesARowClearer) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "....0", "....0", "....0", "....0"});
  b.catchBlockPrev = b.CellIndex(4, 3);
  b.swapBlockPrev = b.CellIndex(3, 3);
  b.Judge();
  EXPECT_EQ(b.block(4, 3).changeType, LineXRelease);
  EXPECT_EQ(Released(b), 3);
}

// Neither swapped cell lies in the run, which covers rows 2 to 6, so the special goes to its top
// cell (4, 2) and the other four release.
TEST(Judge, ColumnOfFiveAwayFromTheSwapMakesSameColourAtTheTop) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "....0", "....0", "....0", "....0", "....0"});
  b.catchBlockPrev = b.CellIndex(0, 0);
  b.swapBlockPrev = b.CellIndex(1, 0);
  b.Judge();
  EXPECT_EQ(b.block(4, 2).changeType, SameColorRelease);
  EXPECT_EQ(Released(b), 4);
}

// The row (2..4, 5) and the column (2, 5..7) share one cell, five cells in all. The shared cell
// becomes the bomb wherever the swap was, and four release.
TEST(Judge, CrossingRunsMakeABombAtTheCorner) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "", "", "", "..444", "..4", "..4"});
  b.catchBlockPrev = b.CellIndex(0, 0);
  b.swapBlockPrev = b.CellIndex(1, 0);
  b.Judge();
  EXPECT_EQ(b.block(2, 5).changeType, Bomb);
  EXPECT_EQ(Released(b), 4);
}

TEST(Judge, NoPreviousSwapNoLengthSpecial) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "", "", "", "1111"});
  b.Judge();
  EXPECT_EQ(Released(b), 4);
}

TEST(Judge, FullTurnReleasesCollapsesAndCounts) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  blocktest::Paint(b, {"", "", "", "", "", "113", "..1"});
  std::vector<int> released;
  // Reads the score inside the callback, because the end of the batch sets releaseScore back to 0
  // before Step returns.
  b.blockReleaseFuncs.push_back([&] { released.push_back(b.releaseScore); });
  blocktest::SwapCells(b, 2, 5, 2, 6);
  // Run until the judge starts the releases: the batch ends in the same frame.
  for (int i = 0; i < 30 && released.empty(); ++i) b.Step(blocktest::kDt);
  ASSERT_FALSE(released.empty());
  EXPECT_EQ(released[0], 60);
  EXPECT_EQ(b.comboCount, 1);
  EXPECT_GT(b.fallTotal, 0);
  EXPECT_EQ(b.releaseTotal, 0);
  ASSERT_TRUE(blocktest::RunUntilRest(b));
  // At least one and not exactly one, since falling pieces may match again.
  EXPECT_GE(hooks.Count("combo"), 1);
  for (const Block& p : b.blocks) {
    EXPECT_EQ(p.status(), Status::Wait);
    EXPECT_FALSE(p.releaseFlag);
    EXPECT_EQ(p.blockPos(), engine::Vector3{});
  }
}
