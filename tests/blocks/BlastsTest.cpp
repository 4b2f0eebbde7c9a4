/*
 * Each test builds a small board, plants one special block through its layout or SetType, triggers
 * it directly with ReleaseTweenStart or by a pointer swap, then reads the board's flags, counters
 * and events. Most start from the painted board without runs, so a release seen there comes from
 * the special block and not from a chance match. Tests that swap finish the move with RunSwaps
 * before they check anything.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

namespace {

int CountEvents(BlockBoard& b, EffectType t) {
  int n = 0;
  for (const auto& e : b.events()) n += e.type == t ? 1 : 0;
  return n;
}

// Stops on the frame the last swap ends, so callers see its immediate outcome before later steps
// move the board on. The cap of 60 frames, one second, keeps a stuck swap from hanging the test.
void RunSwaps(BlockBoard& b) {
  for (int i = 0; i < 60 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
}

}  // namespace

TEST(Specials, RowClearStopsAtAStone) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", ".....\u77F3"});
  int line = b.CellIndex(2, 5);
  b.SetType(line, LineXRelease);
  b.ReleaseTweenStart(line);
  for (int x : {0, 1, 3, 4}) EXPECT_TRUE(b.block(x, 5).releaseFlag) << x;
  EXPECT_TRUE(b.block(5, 5).releaseFlag) << "the stone takes the hit";
  for (int x : {6, 7, 8}) EXPECT_FALSE(b.block(x, 5).releaseFlag) << x;
  // Five cells besides the line block are hit, x = 0, 1, 3, 4 and the stone at 5, which gives 300
  // + 100 = 400.
  EXPECT_EQ(b.releaseScore, 300 + 5 * 20);
  EXPECT_EQ(CountEvents(b, EffectType::LineX), 1);
}

TEST(Specials, BombClearsItsSquareAndMarksIt) {
  BlockBoard b = blocktest::CheckerBoard();
  int bomb = b.CellIndex(0, 0);
  b.SetType(bomb, Bomb);
  b.ReleaseTweenStart(bomb);
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
    EXPECT_TRUE(b.block(x, y).releaseFlag);
    EXPECT_TRUE(b.block(x, y).bombReleaseFlag);
  }
  EXPECT_FALSE(b.block(2, 0).releaseFlag);
  // In the corner just three neighbours of the square lie on the board; with the bomb itself that
  // makes four.
  EXPECT_EQ(b.releaseTotal, 4);
}

TEST(Specials, RandomReleaseTakesUpToSevenOrdinaryBlocks) {
  std::vector<std::string> rows(11, "ggggggggg");
  rows[0] = "&0000gggg";
  BlockBoard b = blocktest::Board(rows);
  // Events left over from building the board would spoil the count below.
  b.events().clear();
  b.ReleaseTweenStart(b.CellIndex(0, 0));
  for (int x = 1; x <= 4; ++x) EXPECT_TRUE(b.block(x, 0).releaseFlag);
  // The four '0' cells are all there is to take, fewer than the limit of seven; the events number
  // one more than those cells.
  EXPECT_EQ(CountEvents(b, EffectType::TimeBomb), 5);
}

TEST(Specials, LifeTakesHitsBeforeTheRelease) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", "....q"});
  int enemy = b.CellIndex(4, 5);
  ASSERT_EQ(b.blocks[enemy].lifePoint, 3);
  int falls = b.fallTotal;
  b.ReleaseTweenStart(enemy, true, true);
  EXPECT_EQ(b.blocks[enemy].lifePoint, 2);
  EXPECT_FALSE(b.blocks[enemy].releaseFlag);
  EXPECT_EQ(b.fallTotal, falls + 1);
  // A hit lifts the piece into a fall, so a third of a second passes before the next one. Life
  // goes 3, 2, 1, and the third hit releases it.
  for (int i = 0; i < 20; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.fallTotal, falls);  // it landed again where it is
  b.ReleaseTweenStart(enemy, true, true);
  for (int i = 0; i < 20; ++i) b.Step(blocktest::kDt);
  b.ReleaseTweenStart(enemy, true, true);
  EXPECT_TRUE(b.blocks[enemy].releaseFlag);
}

TEST(Specials, TypeChangeOnAMovingPieceIsKept) {
  BlockBoard b = blocktest::CheckerBoard();
  int c = b.CellIndex(3, 3);
  b.SetStatus(c, Status::Fall);
  b.TypeChangeTweenStart(c, Bomb);
  // The new type waits here while the piece is falling, and no release is counted yet.
  EXPECT_EQ(b.blocks[c].changeTypeTemp, Bomb);
  EXPECT_FALSE(b.blocks[c].releaseFlag);
  EXPECT_EQ(b.releaseTotal, 0);
}

TEST(Specials, SameColourSwappedWithNormalClearsThatColour) {
  BlockBoard b = blocktest::CheckerBoard();
  int rainbow = b.CellIndex(4, 4);
  b.SetType(rainbow, SameColorRelease);
  // Read before the swap, which moves the partner to (4, 4). Its colour is (5 + 2 * 4) % 5 = 3,
  // painted on 20 cells: two in each row but one in rows 2 and 7.
  const int partnerColour = b.block(5, 4).blockColor;
  blocktest::SwapCells(b, 4, 4, 5, 4);
  RunSwaps(b);
  int released = 0, ofColour = 0;
  for (const Block& p : b.blocks) {
    if (p.type == Normal && p.blockColor == partnerColour) {
      ++ofColour;
      released += p.releaseFlag ? 1 : 0;
    }
  }
  // The swap ended this frame; the batch ends in the next one.
  EXPECT_EQ(released, ofColour);
  EXPECT_GT(ofColour, 15);
  EXPECT_TRUE(b.block(5, 4).releaseFlag);
}

TEST(Specials, TwoLineBlocksBecomeCrossClearers) {
  BlockBoard b = blocktest::CheckerBoard();
  b.SetType(b.CellIndex(4, 4), LineXRelease);
  b.SetType(b.CellIndex(5, 4), LineYRelease);
  blocktest::SwapCells(b, 4, 4, 5, 4);
  RunSwaps(b);
  EXPECT_TRUE(b.changeFlag);
  EXPECT_EQ(b.block(4, 4).changeType, AutoReleaseCrossRelease);
  EXPECT_EQ(b.block(5, 4).changeType, AutoReleaseCrossRelease);
}

TEST(Specials, SlowBlockSlowsTheGame) {
  BlockBoard b = blocktest::CheckerBoard();
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  b.SetType(b.CellIndex(4, 4), Slow);
  blocktest::SwapCells(b, 4, 4, 5, 4);
  RunSwaps(b);
  ASSERT_FALSE(hooks.scales.empty());
  EXPECT_FLOAT_EQ(hooks.scales[0], 0.2f);
  EXPECT_FLOAT_EQ(b.slowTime, 2);
  // Two scaled seconds are ten real ones.
  int frames = 0;
  while (b.slowTimer > 0 && frames < 2000) {
    // Each step advances 1/300 s of scaled time, so the 2 s run out after about 600 frames.
    b.Step(blocktest::kDt * b.timeScale);
    ++frames;
  }
  EXPECT_NEAR(frames, 600, 3);
  EXPECT_FLOAT_EQ(hooks.scales.back(), 1);
}

TEST(Specials, CollectionTargetLeavesAtTheBottom) {
  BlockBoard b = blocktest::CheckerBoard({"", "", "", "", "", "", "", "", "", "", "a"});
  ASSERT_EQ(b.clearBlockATotal, 1);
  // Requests the judge by hand, so a single step is enough to collect the target in the bottom
  // row.
  b.judgeFlag = true;
  b.Step(blocktest::kDt);
  EXPECT_EQ(b.clearBlockATotal, 0);
  EXPECT_EQ(b.clearBlockExist, 0);
  EXPECT_NE(b.block(0, 10).type, Clear);
}
