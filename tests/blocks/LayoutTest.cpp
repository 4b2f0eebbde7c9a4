/*
 * Checks how the layout text becomes a board. Each UTF-8 character describes one cell, row by row
 * from the top left, and sets its kind, plate, colour, lock or cage; some also raise a board
 * counter or register a mover. Create decodes the text while it builds the board, and the tests
 * read the cells and counters afterwards. Tutorial colour codes and broken or short texts are
 * covered too.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"
#include "blocks/BlockLayout.h"

using namespace blocks;

namespace {

// One character and the state it must leave in its cell and on the board.
struct Case {
  const char* utf8;
  int type;
  int plateLife;
  int plateTotal;
  int extra;  // the counter the character raises (see `counter`), or -1 for the colour check
  // Points to the BlockBoard member to compare with extra; when null, no counter is compared.
  int BlockBoard::*counter;
};

}  // namespace

TEST(Layout, EachCharacterPutsItsKindPlateAndCounter) {
  // plateTotal counts cells with a plate and not layers: "2" has plate life 2 but adds 1. Loop
  // plates have life 1 and stay out of plateTotal, being counted in loopPlateTotal. The circled
  // digits add their own value, 1 or 5, to blackHoleNum.
  const Case cases[] = {
      {"0", Normal, 0, 0, 0, nullptr},
      {"1", Normal, 1, 1, 0, nullptr},
      {"2", Normal, 2, 1, 0, nullptr},
      {"3", Hinder, 0, 0, 0, nullptr},
      {"5", Hinder, 2, 1, 0, nullptr},
      {"7", Lock, 1, 1, 0, nullptr},
      {"a", Clear, 0, 0, 1, &BlockBoard::clearBlockATotal},
      {"b", Clear, 0, 0, 1, &BlockBoard::clearBlockBExist},
      {"c", Clear, 0, 0, 1, &BlockBoard::clearBlockExist},
      {"e", Hinder2, 1, 1, 0, nullptr},
      {"g", Wall, 0, 0, 0, nullptr},
      {"h", SameColorReleaseBox, 0, 0, 0, nullptr},
      {"i", Enemy1, 0, 0, 1, &BlockBoard::enemyTotal},
      {"j", RandomBox, 0, 0, 0, nullptr},
      {"k", Slow, 0, 0, 0, nullptr},
      {"l", SpecialBlockToHinder, 0, 0, 0, nullptr},
      {"m", AutoColorChangeBlock, 0, 0, 0, nullptr},
      {"n", Enemy2, 0, 0, 1, &BlockBoard::enemyTotal},
      {"q", ColorEnemy, 0, 0, 1, &BlockBoard::enemyTotal},
      {"w", ColorEnemyBoss5, 0, 0, 1, &BlockBoard::enemyTotal},
      {"z", EatBlock, 0, 0, 0, nullptr},
      {" ", Empty, 0, 0, 0, nullptr},
      {"!", RestTouchTimeBomb3, 0, 0, 0, nullptr},
      {"$", RestTouchTimeBomb7, 0, 0, 0, nullptr},
      {"%", EatCreateBlock, 0, 0, 0, nullptr},
      {"&", RandomRelease, 0, 0, 0, nullptr},
      {"(", Normal, 1, 1, 0, nullptr},
      {"[", Normal, 2, 1, 0, nullptr},
      {"*", Hide, 0, 0, 0, nullptr},
      {"\u3042", Normal, 1, 0, 1, &BlockBoard::loopPlateTotal},
      {"\u3044", Lock, 1, 0, 1, &BlockBoard::loopPlateTotal},
      {"\u30EA", Ribbon1, 0, 0, 1, &BlockBoard::ribbonTotal},
      {"\u308A", Ribbon2, 0, 0, 1, &BlockBoard::ribbonTotal},
      {"\u7A2E", Seed, 0, 0, 1, &BlockBoard::flowerNeed},
      {"\u82B1", Flower, 0, 0, 1, &BlockBoard::flowerCurrent},
      {"\u77F3", Stone, 0, 0, 0, nullptr},
      {"\u5CA9", Stone, 1, 1, 0, nullptr},
      {"\u6249", LockDoor, 0, 0, 0, nullptr},
      {"\u9375", LockDoorKey, 0, 0, 0, nullptr},
      {"Z", Normal, 0, 0, 0, nullptr},
      {"\u2460", Normal, 0, 0, 1, &BlockBoard::blackHoleNum},
      {"\u2464", Normal, 0, 0, 5, &BlockBoard::blackHoleNum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // The character sits in the middle of the bottom row, away from every edge.
    std::string layout = blocktest::Layout({});
    // Row 10, column 4 is offset 4 + 9 * 10 = 94. Counting in bytes works because the plain layout
    // has one byte per cell and no row separators; the new character may take three bytes but
    // still fills one cell.
    layout.replace(4 + 9 * 10, 1, c.utf8);
    BlockSetup s = blocktest::Setup({});
    s.layout = layout;
    // A new board for each character, so counters start from zero and the sums stay independent.
    BlockBoard b;
    ASSERT_TRUE(b.Create(s));
    const Block& p = b.block(4, 10);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.plateLife, c.plateLife);
    EXPECT_EQ(b.plateTotal, c.plateTotal);
    if (c.counter) {
      EXPECT_EQ(b.*(c.counter), c.extra);
    }
  }
}

// The letter gives the colour, a to c being 0 to 2, and clearBlockExist counts the targets of all
// three colours together.
TEST(Layout, ClearTargetTakesItsColour) {
  BlockBoard b = blocktest::Board({"abc"});
  EXPECT_EQ(b.block(0, 0).blockColor, 0);
  EXPECT_EQ(b.block(1, 0).blockColor, 1);
  EXPECT_EQ(b.block(2, 0).blockColor, 2);
  EXPECT_EQ(b.clearBlockExist, 3);
}

// The two locks differ only in their angle value, 0 for x and 1 for y. The bracket brings a full
// cage of 3, which also stops the cell from being swapped.
TEST(Layout, DirectionLocksAndCages) {
  BlockBoard b = blocktest::Board({"xy("});
  EXPECT_TRUE(b.block(0, 0).lock2Flag);
  EXPECT_EQ(b.block(0, 0).lock2AngleTypeValue, 0);
  EXPECT_EQ(b.block(1, 0).lock2AngleTypeValue, 1);
  EXPECT_EQ(b.block(2, 0).rebornCount, 3);
  EXPECT_FALSE(b.block(2, 0).swapPossibleCustom);
}

TEST(Layout, MoverCharactersRegisterMovers) {
  // The four spaces push the square to (4, 5), so that the ring of cells around it fits on the
  // board.
  BlockBoard b = blocktest::Board({"\u2190", "", "", "", "", "    \u25A0"});
  ASSERT_EQ(b.lineBlockList.size(), 1u);
  EXPECT_TRUE(b.lineBlockList[0].moveX);
  ASSERT_EQ(b.squareBlockList.size(), 1u);
  EXPECT_EQ(b.squareBlockList[0].move, 1);
}

// A code can set both kind and colour: 8 gives a row clearer of colour 1, and 11 a bomb of colour
// 2. A false result leaves the choice of colour to the caller.
TEST(Layout, TutorialCodes) {
  BlockBoard b = blocktest::Board({});
  int c = b.CellIndex(3, 3);
  EXPECT_TRUE(ApplyTutorialColor(b, c, 8));
  EXPECT_EQ(b.blocks[c].type, LineXRelease);
  EXPECT_EQ(b.blocks[c].blockColor, 1);
  EXPECT_TRUE(ApplyTutorialColor(b, c, 11));
  EXPECT_EQ(b.blocks[c].type, Bomb);
  EXPECT_EQ(b.blocks[c].blockColor, 2);
  EXPECT_FALSE(ApplyTutorialColor(b, c, 9));  // a random colour, as without a tutorial
}

TEST(Layout, BrokenUtf8IsReportedAndTheBoardStaysPlain) {
  std::vector<char32_t> out;
  std::string err;
  // The lead byte E3 calls for two more bytes and only one follows.
  EXPECT_FALSE(DecodeLayout("00\xE3\x81", out, &err));
  EXPECT_FALSE(err.empty());
  BlockSetup s = blocktest::Setup({});
  // FF never occurs in valid UTF-8. The whole text is dropped, so even the valid g before it makes
  // no wall, yet Create still succeeds.
  s.layout = std::string("g\xFFg");
  BlockBoard b;
  ASSERT_TRUE(b.Create(s));
  for (const Block& p : b.blocks) EXPECT_EQ(p.type, Normal);
}

// Two characters fill (0, 0) and (1, 0); the other 97 of the 99 cells keep the default kind.
TEST(Layout, ShortLayoutLeavesTheRestNormal) {
  BlockSetup s = blocktest::Setup({});
  s.layout = "gg";
  BlockBoard b;
  ASSERT_TRUE(b.Create(s));
  EXPECT_EQ(b.block(1, 0).type, Wall);
  EXPECT_EQ(b.block(2, 0).type, Normal);
  EXPECT_EQ(b.blocks.size(), 99u);
}
