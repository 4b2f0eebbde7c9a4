#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

namespace {
std::vector<int> RowColours(const BlockBoard& b, int y) {
  std::vector<int> out;
  for (int x = 0; x < b.blockTotalX; ++x) out.push_back(b.block(x, y).blockColor);
  return out;
}
}  // namespace

TEST(Movers, RowShiftsLeftAndWraps) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "\u2190"});
  auto before = RowColours(b, 5);
  b.lineFlag = true;
  b.LineMove();
  auto after = RowColours(b, 5);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(after[x], before[x + 1]);
  EXPECT_EQ(after[8], before[0]);
  EXPECT_FALSE(b.block(0, 5).lineXFlag);  // no arrow where the content leaves
  EXPECT_TRUE(b.block(1, 5).lineXFlag && b.block(1, 5).lineXMirror);
  // Every piece animates once from its new content's old cell.
  EXPECT_EQ(b.swapTotal, 9);
  for (int i = 0; i < 30 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.swapTotal, 0);
}

TEST(Movers, WallStaysAndContentsJumpIt) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "\u2190...g"});
  auto before = RowColours(b, 5);
  b.lineFlag = true;
  b.LineMove();
  auto after = RowColours(b, 5);
  EXPECT_EQ(b.block(4, 5).type, Wall);
  EXPECT_EQ(after[3], before[5]);
  EXPECT_EQ(after[8], before[0]);
}

TEST(Movers, ConflictingMoversAreNotRegistered) {
  BlockBoard b =
      blocktest::Board({"", "", "", "\u2190..\u2190", "", "    \u25A0", "", "", "\u25A0"});
  EXPECT_EQ(b.lineBlockList.size(), 1u);
  // The ring at (4, 5) reaches row 3 +- 1? No: rows 4 to 6; the row mover at row 3 is outside.
  EXPECT_EQ(b.squareBlockList.size(), 2u);  // centres 3 apart with radii 1 and 1
  BlockBoard c = blocktest::Board({"", "", "", "", "", "    \u25A0", "", "    \u25A0"});
  EXPECT_EQ(c.squareBlockList.size(), 1u);  // 2 apart
}

TEST(Movers, RingTurnsClockwise) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "    \u25A0"});
  int tl = b.block(3, 4).blockColor, tm = b.block(4, 4).blockColor, ml = b.block(3, 5).blockColor;
  b.lineFlag = true;
  b.LineMove();
  EXPECT_EQ(b.block(4, 4).blockColor, tl);  // the top row moves right
  EXPECT_EQ(b.block(3, 4).blockColor, ml);  // the left column moves up
  EXPECT_EQ(b.block(5, 4).blockColor, tm);
}

// While a row shifts, the content that wraps around the whole row is drawn under the ones that
// step one cell, the markings riding with their pieces; at rest every piece is back at the
// template's depths.
TEST(Movers, WrappingContentPassesUnderTheOthers) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "\u2190"});
  b.lineFlag = true;
  b.LineMove();
  const Block& wraps = b.block(8, 5);
  const int d = b.blockBase.lineSpriteDepth;
  EXPECT_EQ(std::vector<int>({wraps.spriteDepth, wraps.hideSpriteDepth, wraps.lineSpriteDepth}),
            std::vector<int>({d, d + 1, d + 2}));
  for (int x = 0; x < 8; ++x) {
    const Block& steps = b.block(x, 5);
    EXPECT_EQ(std::vector<int>({steps.spriteDepth, steps.hideSpriteDepth, steps.lineSpriteDepth}),
              std::vector<int>({d + 3, d + 4, d + 5}))
        << x;
    EXPECT_GT(steps.lineSpriteDepth, wraps.lineSpriteDepth);
    EXPECT_TRUE(steps.swapLine) << x;
  }
  for (int i = 0; i < 30 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
  for (int x = 0; x < 9; ++x) {
    const Block& rest = b.block(x, 5);
    EXPECT_EQ(rest.spriteDepth, b.blockBase.spriteDepth) << x;
    EXPECT_EQ(rest.hideSpriteDepth, b.blockBase.hideSpriteDepth) << x;
    EXPECT_EQ(rest.lineSpriteDepth, b.blockBase.lineSpriteDepth) << x;
    EXPECT_FALSE(rest.swapLine) << x;
  }
}
