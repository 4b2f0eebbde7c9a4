#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "BlockFixture.h"
#include "blocks/BlockPresenter.h"

using namespace blocks;

TEST(Gimmicks, TimeBombGoesOffAfterTheMove) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "...!"});
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  int bomb = b.CellIndex(3, 5);
  b.blocks[bomb].timeBombCount = 1;
  b.userSwapFlag = true;
  b.ComboPhase();
  EXPECT_EQ(hooks.Count("bomb1"), 1);
  EXPECT_TRUE(b.blocks[bomb].releaseFlag);
  EXPECT_EQ(b.timeBlockBreakFlag, 1);
  b.ComboPhase();
  EXPECT_EQ(b.timeBlockBreakFlag, 0);
}

TEST(Gimmicks, CountDownEnemyStartsAgain) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "ggggggggg", "ggg", "", ""});
  b.SetType(b.CellIndex(4, 8), RestTouchEnemy);
  blocktest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  int enemy = b.CellIndex(4, 8);
  b.blocks[enemy].timeBombCount = 1;
  b.userSwapFlag = true;
  b.ComboPhase();
  EXPECT_EQ(hooks.Count("bomb1"), 1);
  // It may have stepped to a neighbour; find it.
  int found = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()); ++c)
    if (b.blocks[c].type == RestTouchEnemy) found = c;
  ASSERT_GE(found, 0);
  EXPECT_EQ(b.blocks[found].timeBombCount, 3);
}

TEST(Gimmicks, OnlyOneBlockIsEatenPerMove) {
  BlockBoard b = blocktest::Board({"", "", "z", "", "z"});
  b.userSwapFlag = true;
  b.ComboPhase();
  int eaters = 0;
  for (const Block& p : b.blocks) eaters += p.type == EatBlock ? 1 : 0;
  EXPECT_EQ(eaters, 3);
}

TEST(Gimmicks, MoverWalledInStays) {
  BlockBoard b = blocktest::Board({"ggg", "gig", "ggg"});
  b.ComboPhase();
  EXPECT_EQ(b.block(1, 1).type, Enemy1);
  EXPECT_EQ(b.swapTotal, 0);
}

TEST(Gimmicks, KeyOpensItsDoor) {
  // A square door anchored at (0, 0) over a door cell at (1, 1); the key sits beside it.
  BlockBoard b = blocktest::Board({"\u3057", ".\u6249\u9375"});
  ASSERT_EQ(b.lockDoorList.size(), 1u);
  EXPECT_FALSE(b.block(0, 0).swapPossibleCustom);
  EXPECT_TRUE(b.block(0, 0).releasePossibleStop);
  EXPECT_TRUE(b.block(1, 1).lockDoorFlag);
  blocktest::SwapCells(b, 2, 1, 1, 1);
  for (int i = 0; i < 30 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
  EXPECT_TRUE(b.lockDoorList.empty());
  EXPECT_TRUE(b.block(0, 0).swapPossibleCustom);
  EXPECT_FALSE(b.block(0, 0).releasePossibleStop);
  EXPECT_FALSE(b.block(1, 1).lockDoorFlag);
}

TEST(Gimmicks, DoorAreasFollowTheirShapes) {
  BlockBoard b = blocktest::Board({"\u30AF"});
  ASSERT_EQ(b.lockDoorList.size(), 1u);
  std::vector<int> cells = b.lockDoorList[0].effectBlockList;
  std::vector<int> expect = {b.CellIndex(1, 0), b.CellIndex(0, 1), b.CellIndex(1, 1),
                             b.CellIndex(2, 1), b.CellIndex(1, 2)};
  EXPECT_EQ(cells, expect);
  BlockBoard c = blocktest::Board({"", "", "", "", "", "", "", "", "", ".......\u3057"});
  EXPECT_EQ(c.lockDoorList[0].effectBlockList.size(), 4u);
  // Touching only at a corner: merged into the earlier door.
  BlockBoard m = blocktest::Board({"\u3057", "", "..\u3057"});
  EXPECT_EQ(m.lockDoorList.size(), 1u);
  EXPECT_EQ(m.lockDoorList[0].effectBlockList.size(), 8u);
  // Overlapping areas: the earlier door takes the later one's pictures, shows them as its own and
  // hides the second picture over each shared cell.
  BlockBoard o = blocktest::Board({"\u3057\u3057"});
  ASSERT_EQ(o.lockDoorList.size(), 1u);
  const doors::LockDoor& d = o.lockDoorList[0];
  ASSERT_EQ(d.lockFieldSpriteList.size(), 8u);
  std::map<std::string, int> shown;
  for (const doors::LockFieldSprite& f : d.lockFieldSpriteList) {
    EXPECT_EQ(f.parent, d.name);
    EXPECT_EQ(f.spriteName, o.art.lockFieldSpriteName);
    if (f.active) ++shown[f.name];
  }
  const std::map<std::string, int> want = {{"0_0", 1}, {"0_1", 1}, {"0_2", 1},
                                           {"1_0", 1}, {"1_1", 1}, {"1_2", 1}};
  EXPECT_EQ(shown, want);
  // A score door lays the score field.
  BlockBoard sc = blocktest::Board({"\u3059"});
  ASSERT_EQ(sc.lockDoorList.size(), 1u);
  for (const doors::LockFieldSprite& f : sc.lockDoorList[0].lockFieldSpriteList)
    EXPECT_EQ(f.spriteName, kScoreLockDoorSpriteName);
}

TEST(Gimmicks, BlackHoleSwallowsAndReturnsABlock) {
  BlockBoard b = blocktest::Board({"\u2465"});
  ASSERT_EQ(b.blackHoleNum, 1);
  b.blackHoleFlag = true;
  b.BlackHoleMove();
  int swallowed = -1;
  for (int c = 0; c < static_cast<int>(b.blocks.size()); ++c)
    if (b.blocks[c].blackHoleAnimeFlag) swallowed = c;
  ASSERT_GE(swallowed, 0);
  EXPECT_EQ(b.swapTotal, 1);
  for (int i = 0; i < 100 && b.swapTotal > 0; ++i) b.Step(blocktest::kDt);
  EXPECT_EQ(b.blocks[swallowed].type, Hinder);
  EXPECT_EQ(b.blackHoleAnimeNum, 0);
}

TEST(Gimmicks, BlackHolesStayInsideTheWalls) {
  BlockBoard b = blocktest::Board({"\u2464"});
  for (int i = 0; i < 60 * 60; ++i) b.UpdateBlackHole(blocktest::kDt);
  for (const BlackHole& h : b.blackHoleList) {
    EXPECT_LE(std::abs(h.position.x), 240 - b.blackHoleScaleHalf + 0.001f);
    EXPECT_LE(std::abs(h.position.y), 400 - b.blackHoleScaleHalf + 0.001f);
  }
}

// A boss gauge shows the picture its boss has on the board, and the row closes up when a boss
// is beaten.
TEST(Gimmicks, BossGaugeShowsTheBossItsOwnPicture) {
  BlockBoard b = blocktest::Board({});
  const struct {
    int kind;
    const char* face;
  } bosses[] = {{ColorEnemyBoss1, "chara_1"},
                {ColorEnemyBoss2, "chara_2"},
                {ColorEnemyBoss3, "chara_3"},
                {ColorEnemyBoss4, "chara_4"},
                {ColorEnemyBoss5, "chara_5"}};
  int x = 0;
  for (const auto& boss : bosses) {
    const int cell = b.CellIndex(x++, 3);
    b.SetType(cell, boss.kind);
    const int gauge = b.blockAttributeList[boss.kind].bossGauge;
    ASSERT_GE(gauge, 0) << TypeName(boss.kind);
    EXPECT_EQ(b.bossGaugeStore[gauge].face, boss.face) << TypeName(boss.kind);
    EXPECT_EQ(b.bossGaugeStore[gauge].face,
              b.art.colorEnemyBossSpriteNames[b.blocks[cell].blockColor]);
  }
  ASSERT_EQ(b.bossGauges.size(), 5u);
  b.SetLife(b.CellIndex(0, 3), 0);
  ASSERT_EQ(b.bossGauges.size(), 4u);
  EXPECT_EQ(b.bossGaugeStore[b.bossGauges[0]].position.x, 0);
  EXPECT_EQ(b.bossGaugeStore[b.bossGauges[3]].position.x, 270);
}

// Halfway through its shrink the swallowed piece is a quarter of its size (quadratic ease-out)
// and half way through its half turn, in the opposite sense to its hole's; it grows back past
// its size before it settles as the new kind.
TEST(Gimmicks, SwallowedPieceShrinksAndTurnsHalfway) {
  BlockBoard b = blocktest::Board({"\u2465"});
  b.blackHoleFlag = true;
  b.BlackHoleMove();
  int c = -1;
  for (int i = 0; i < static_cast<int>(b.blocks.size()); ++i)
    if (b.blocks[i].blackHoleAnimeFlag) c = i;
  ASSERT_GE(c, 0);
  const Block& piece = b.blocks[c];
  // The hole flies in first, then the shrink and both turns begin.
  for (int i = 0; i < 60 && !piece.moveObjectScaleTween.running; ++i) b.Step(blocktest::kDt);
  ASSERT_TRUE(piece.moveObjectScaleTween.running);
  EXPECT_EQ(b.blackHoleList[0].position, b.CellPosition(c));
  blocktest::StepFrames(b, 15);
  EXPECT_NEAR(piece.moveObjectScale.x, 0.25f, 0.02f);
  EXPECT_NEAR(piece.moveObjectRotation, -90, 2);
  EXPECT_GT(b.blackHoleList[0].rotation, 0);
  BlockPresenter view;
  view.Present(b, {}, 0);
  EXPECT_NEAR(view.pieces()[c].scale.x, b.kind(c).spriteScale.x * piece.moveObjectScale.x, 1e-4);
  EXPECT_FLOAT_EQ(view.pieces()[c].rotation, piece.moveObjectRotation);

  float largest = 0;
  for (int i = 0; i < 100 && b.swapTotal > 0; ++i) {
    b.Step(blocktest::kDt);
    largest = std::max(largest, piece.moveObjectScale.x);
  }
  EXPECT_GT(largest, 1.01f);
  EXPECT_EQ(piece.type, Hinder);
  EXPECT_EQ(piece.moveObjectScale, piece.defaultScaleMoveObject);
  EXPECT_FLOAT_EQ(piece.moveObjectRotation, 0);
  EXPECT_FLOAT_EQ(b.blackHoleList[0].rotation, 0);
}

// A long swapper bursts in its kind's material as it trades places, where it stood.
TEST(Gimmicks, LongSwapperBurstsAsItLeaves) {
  BlockBoard b = blocktest::Board({"", "", "", "", "", "....n"});
  const int swapper = b.CellIndex(4, 5);
  ASSERT_EQ(b.blocks[swapper].type, Enemy2);
  b.events().clear();
  b.ComboPhase();
  ASSERT_NE(b.blocks[swapper].type, Enemy2);  // it traded places
  int bursts = 0;
  for (const BlockEvent& e : b.events()) {
    if (e.type != EffectType::Particle) continue;
    ++bursts;
    EXPECT_EQ(std::pair(e.x, e.y), std::pair(4, 5));
    EXPECT_EQ(e.material, b.art.autoLongSwapBlockExplosionMaterial);
  }
  EXPECT_EQ(bursts, 1);
  EXPECT_FALSE(b.art.autoLongSwapBlockExplosionMaterial.empty());
}

// The hole's own shrink runs to nothing over its half second, quadratic ease-out.
TEST(Gimmicks, BlackHoleShrinksAway) {
  BlockBoard b = blocktest::Board({"\u2465"});
  b.blackHoleFlag = true;
  b.BlackHoleMove();
  int c = -1;
  for (int i = 0; i < static_cast<int>(b.blocks.size()); ++i)
    if (b.blocks[i].blackHoleAnimeFlag) c = i;
  ASSERT_GE(c, 0);
  b.BlackHoleTweenScaleEnd(c);
  blocktest::StepFrames(b, 15);
  EXPECT_NEAR(b.blackHoleList[0].scale.x, 0.25f, 0.02f);
  blocktest::StepFrames(b, 16);
  EXPECT_EQ(b.blackHoleList[0].scale, (engine::Vector3{0, 0, 0}));
}
