/*
 * Drives swaps through three routes: SwapCells for finished gestures, SetPointer with a Step for
 * raw taps and drags, and SwapSuccess for the move rule alone. The checker board gives a start
 * without runs, and Paint then lays down just the colours a case needs. Pointer states take effect
 * in the following Step, so tests that use them step once after each one.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

TEST(Swap, RefusedSwapWobblesBackAndCostsNothing) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"11", "..1"});  // one move in the corner keeps the board from reshuffling
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  const std::string before = blocktest::Colours(b);
  blocktest::SwapCells(b, 3, 3, 4, 3);
  // Both blocks of the pair count as moving, even when the swap is going to be refused.
  EXPECT_EQ(b.swapTotal, 2);
  EXPECT_EQ(b.block(3, 3).status(), Status::Swap);
  blocktest::StepFrames(b, 10);
  EXPECT_GT(b.block(3, 3).blockPos().x, 0.0f);  // it leans toward the partner
  int frames = 0;
  while (b.swapTotal > 0 && frames++ < 60) b.Step(blocktest::kDt);
  // The ten frames stepped above are not in this count, and the cap of 60 ends the loop if the
  // wobble does not finish.
  EXPECT_LE(frames, 22);  // 0.35 s of wobble
  EXPECT_EQ(blocktest::Colours(b), before);
  EXPECT_EQ(hooks.Count("swap"), 0);
  EXPECT_EQ(b.swapTotal, 0);
  EXPECT_EQ(b.block(3, 3).blockPos(), engine::Vector3{});
}

TEST(Swap, MatchingSwapExchangesAndReleases) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  // Row 5: colour 1 at x = 0, 1 and under x = 2 (row 6 holds colour ... ) - paint a move.
  blocktest::Paint(b, {"", "", "", "", "", "113"});
  blocktest::Paint(b, {"", "", "", "", "", "", "..1"});
  // Row 5 now starts 1 1 3 with a 1 below the 3. Swapping (2,5) with (2,6) lifts that 1 and
  // completes 1 1 1 at x = 0 to 2.
  int releasesBefore = b.colorReleaseCounts()[1];
  blocktest::SwapCells(b, 2, 5, 2, 6);
  EXPECT_EQ(hooks.Count("swap"), 1);
  EXPECT_TRUE(b.lineFlag && b.userSwapFlag && b.blackHoleFlag);
  ASSERT_TRUE(blocktest::RunUntilRest(b));
  // At least three, since blocks that fall in afterwards may release more of the same colour.
  EXPECT_GE(b.colorReleaseCounts()[1], releasesBefore + 3);
  EXPECT_GE(hooks.Count("judge"), 1);
  EXPECT_GE(hooks.Count("combo"), 1);
}

TEST(Swap, TapThenTapNeighbour) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::Paint(b, {"", "", "", "", "", "113", "..1"});
  b.SetPointer({true, true, b.CellPosition(2, 5).XY()});
  b.Step(blocktest::kDt);
  // Both flags false means the finger is up: the first marks the press, the second that it is
  // still held.
  b.SetPointer({false, false, b.CellPosition(2, 5).XY()});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.catchBlock, b.CellIndex(2, 5));  // lifted: still caught, pulsing
  b.SetPointer({true, true, b.CellPosition(2, 6).XY()});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.catchBlock, -1);
  EXPECT_EQ(b.block(2, 5).blockColor, 1);  // exchanged
  EXPECT_EQ(b.swapTotal, 2);
}

TEST(Swap, TapTwoCellsAwayCatchesTheNewBlock) {
  BlockBoard b = blocktest::CheckerBoard();
  b.SetPointer({true, false, b.CellPosition(2, 5).XY()});
  b.Step(blocktest::kDt);
  // Column 4 is two away from column 2, so the pair are not neighbours and the second tap replaces
  // the catch without starting a swap.
  b.SetPointer({true, false, b.CellPosition(4, 5).XY()});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.catchBlock, b.CellIndex(4, 5));
  EXPECT_EQ(b.swapTotal, 0);
}

TEST(Swap, DiagonalDragChoosesTheVerticalNeighbour) {
  BlockBoard b = blocktest::CheckerBoard();
  engine::Vector2 from = b.CellPosition(4, 4).XY();
  b.SetPointer({true, true, from});
  b.Step(blocktest::kDt);
  // The drag is 6 in both directions, a tie, and the tie goes to the vertical neighbour.
  b.SetPointer({false, true, from + engine::Vector2{6, 6}});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.swapBlockPrev, b.CellIndex(4, 3));  // up on screen is row - 1
}

TEST(Swap, SwipeOffTheGridEndsTheAttempt) {
  BlockBoard b = blocktest::CheckerBoard();
  engine::Vector2 from = b.CellPosition(0, 4).XY();
  b.SetPointer({true, true, from});
  b.Step(blocktest::kDt);
  // Here 9 sideways beats 6 upward, so the partner would be column -1. With no such cell the catch
  // is dropped and no swap starts.
  b.SetPointer({false, true, from + engine::Vector2{-9, 6}});
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.catchBlock, -1);
  EXPECT_EQ(b.swapBlockPrev, -1);
  EXPECT_EQ(b.swapTotal, 0);
}

TEST(Swap, MoveRuleTable) {
  BlockBoard b = blocktest::CheckerBoard({"k\u6249\u9375\u6249", "3"});
  int slow = b.CellIndex(0, 0), door = b.CellIndex(1, 0), key = b.CellIndex(2, 0),
      door2 = b.CellIndex(3, 0), hinder = b.CellIndex(0, 1);
  int normalA = b.CellIndex(5, 5), normalB = b.CellIndex(6, 5);
  EXPECT_TRUE(b.SwapSuccess(slow, normalA)) << "swapPossibleAllFlag";
  EXPECT_FALSE(b.SwapSuccess(slow, door)) << "a kind without swapSuccess takes only its partners";
  // The pair is tried in both orders, because the rule must hold whichever of the two is caught
  // first.
  EXPECT_TRUE(b.SwapSuccess(key, door)) << "door and key are listed partners";
  EXPECT_TRUE(b.SwapSuccess(door2, key));
  EXPECT_FALSE(b.SwapSuccess(door, b.CellIndex(1, 1))) << "a door swaps only with its key";
  EXPECT_FALSE(b.SwapSuccess(hinder, b.CellIndex(1, 1)));
  EXPECT_FALSE(b.SwapSuccess(normalA, normalB)) << "no run forms";
  // The trial leaves both cells as they were.
  EXPECT_EQ(b.blocks[normalA].blockColor, (5 + 10) % 5);
}

TEST(Swap, DirectionLockAllowsOnlyItsAxis) {
  BlockBoard b = blocktest::Board({"", "", "", "", "    x"});
  blocktest::Paint(b, blocktest::Checker());
  blocktest::Paint(b, {"", "", "", "", "..1.1", "....1", "", ""});
  // Even angle step: partner in the same column only.
  int locked = b.CellIndex(4, 4);
  b.ChangeBlockColor(b.CellIndex(3, 4), 1);
  // Row 4 holds colour 1 at x = 2, 3 and 4, so a run is there for the taking; it is the sideways
  // direction that refuses the pair.
  EXPECT_FALSE(b.SwapSuccess(locked, b.CellIndex(3, 4)));
  blocktest::Paint(b, {"", "", "", "", "....2", "....1", "....1"});
  b.ChangeBlockColor(b.CellIndex(4, 3), 1);
  // The 1 from (4,3) drops into (4,4) above the ones in rows 5 and 6, which makes a vertical run
  // of three along the permitted axis.
  EXPECT_TRUE(b.SwapSuccess(locked, b.CellIndex(4, 3)));
}
