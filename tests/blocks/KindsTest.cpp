/*
 * Checks the table of block kinds and the board methods that apply its rules to a cell.
 * BuildAttributeList turns the art and a probability into one record per kind, indexed by the
 * kind's number. SetType, RebornCount, AddPlateLife and CheckNotLineMoveType are then tried on
 * small boards, where a cell's limits depend on its kind and its current state.
 */
#include <gtest/gtest.h>

#include "BlockFixture.h"

using namespace blocks;

TEST(Kinds, TableHoldsOneRecordPerKindInOrder) {
  BlockArt art;
  // The 7 comes back as the autoCreateProbability of AddTime.
  auto list = BuildAttributeList(art, 7);
  ASSERT_EQ(list.size(), static_cast<size_t>(Total));
  EXPECT_EQ(list[Normal].spriteNames, art.spriteNamesValue);
  EXPECT_TRUE(list[Empty].emptyFlag && list[Empty].throughFlag);
  EXPECT_EQ(list[AddTime].autoCreateProbability, 7);
  ASSERT_EQ(list[AddTime].releaseFinishMethodList.size(), 1u);
  EXPECT_EQ(list[AddTime].releaseFinishMethodList[0].methodName, "AddTimeBlockBonus");
  EXPECT_EQ(list[Enemy2_Boss].lifePoint, 10);
  EXPECT_EQ(list[Enemy1_Boss].spriteScale, art.specialBlockScale2);
  // The kinds a RandomBox can turn into, given by number, so they depend on the order of the
  // kinds.
  EXPECT_EQ(list[RandomBox].releaseChangeType, (std::vector<int>{2, 4, 10, 21, 15, 17}));
  // Four in a row make the column clearer, and four in a column the row clearer.
  EXPECT_EQ(list[LineYRelease].specialCreateSameX, 4);
  EXPECT_EQ(list[LineXRelease].specialCreateSameY, 4);
  EXPECT_EQ(list[EatBlock].explosionMaterial, art.particleMaterials[5]);
  // Boss 3 matches by colour but cannot be swapped; boss 4 swaps itself over a distance.
  EXPECT_TRUE(list[ColorEnemyBoss3].sameCheckFlag);
  EXPECT_FALSE(list[ColorEnemyBoss3].swapPossible);
  EXPECT_EQ(list[ColorEnemyBoss3].onlyColor, 0);
  EXPECT_TRUE(list[ColorEnemyBoss4].autoLongSwapFlag);
  EXPECT_FALSE(list[ColorEnemyBoss4].autoMoveFlag);
  EXPECT_EQ(list[RestTouchTimeBomb7].onSpriteName, "num_7");
  EXPECT_EQ(list[RestTouchTimeBomb3].spriteNames[2], "block_29_3");
}

// The expected numbers are positions in the table: a kind inserted in the middle shifts all those
// after it and this list has to follow.
TEST(Kinds, ColourableKindsAreTheFiveColourOnes) {
  auto list = BuildAttributeList(BlockArt{}, 0);
  std::vector<int> colourable;
  for (int k = 0; k < Total; ++k)
    if (list[k].Colourable()) colourable.push_back(k);
  EXPECT_EQ(colourable,
            (std::vector<int>{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 24, 28, 37, 38, 39, 45, 46}));
}

// True from CheckNotLineMoveType means that movers leave the cell out. A wall is left out by its
// kind, while a normal block is left out only once it carries a cage.
TEST(Kinds, TimeBombPictureAndMoverExclusion) {
  EXPECT_EQ(BlockArt{}.GetTimeBombSprite(7), "num_7");
  BlockBoard b = blocktest::Board({"0g3"});
  int normal = b.CellIndex(0, 0), wall = b.CellIndex(1, 0), hinder = b.CellIndex(2, 0);
  EXPECT_FALSE(b.CheckNotLineMoveType(normal));
  EXPECT_FALSE(b.CheckNotLineMoveType(hinder));
  EXPECT_TRUE(b.CheckNotLineMoveType(wall));
  b.blocks[normal].rebornLockFlag = true;
  b.RebornCount(normal, 3);
  EXPECT_TRUE(b.CheckNotLineMoveType(normal));
}

// A change of kind also resets what the new kind dictates: a colour without a picture falls back
// to 0, and a boss brings its own colour and life.
TEST(Kinds, SetTypeFixesColourAndLife) {
  BlockBoard b = blocktest::Board({});
  int c = b.CellIndex(4, 4);
  b.ChangeBlockColor(c, 4);
  b.SetType(c, Hinder);  // one picture: colour 4 falls back to 0
  EXPECT_EQ(b.blocks[c].blockColor, 0);
  b.SetType(c, ColorEnemyBoss2);
  EXPECT_EQ(b.blocks[c].blockColor, 2);
  EXPECT_EQ(b.blocks[c].lifePoint, 10);
  // A cage whose kind allows it: 5 stores 3 and freezes, -1 stores 0.
  b.SetType(c, Normal);
  // Lets this cell take a cage; RebornCount then keeps the count within 0 to 3.
  b.blocks[c].rebornLockFlag = true;
  b.RebornCount(c, 5);
  EXPECT_EQ(b.blocks[c].rebornCount, 3);
  EXPECT_FALSE(b.blocks[c].swapPossibleCustom);
  b.RebornCount(c, -1);
  EXPECT_EQ(b.blocks[c].rebornCount, 0);
  b.SetType(c, Hinder);
  b.RebornCount(c, 2);  // Hinder does not take a cage
  EXPECT_EQ(b.blocks[c].rebornCount, 0);
}

// An ordinary plate loses one life per hit and leaves plateTotal only when it breaks, so 2 goes to
// 1, then 0, and further hits change nothing. A loop plate flips between 0 and 1, and
// loopPlateTotal goes down and up with it.
TEST(Kinds, PlatesBreakAndLoopPlatesToggle) {
  BlockBoard b = blocktest::Board({"2\u3042"});
  int plate = b.CellIndex(0, 0), loop = b.CellIndex(1, 0);
  ASSERT_EQ(b.plateTotal, 1);
  ASSERT_EQ(b.loopPlateTotal, 1);
  b.AddPlateLife(plate, -1);
  EXPECT_EQ(b.blocks[plate].plateLife, 1);
  b.AddPlateLife(plate, -1);
  EXPECT_EQ(b.plateTotal, 0);
  b.AddPlateLife(plate, -1);
  EXPECT_EQ(b.blocks[plate].plateLife, 0);
  EXPECT_EQ(b.plateTotal, 0);
  b.AddPlateLife(loop, -1);
  EXPECT_EQ(b.loopPlateTotal, 0);
  b.AddPlateLife(loop, -1);
  EXPECT_EQ(b.blocks[loop].plateLife, 1);
  EXPECT_EQ(b.loopPlateTotal, 1);
}
