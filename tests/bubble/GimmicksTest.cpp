#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace bubble;
using bubbletest::Board;
using bubbletest::CountEvents;
using bubbletest::FireAt;
using bubbletest::SettleNextTo;

// The shot of colour 0 lands in (0,1) below (0,0) and pops with (0,0) and (1,0).
static void PopCorner(BoardLogic& b) {
  SettleNextTo(b, 0, 0, 0, false, true);
}

TEST(Specials, BombChainsIntoWidth) {
  BoardLogic b = Board({"11w~--3333", "-45"});
  PopCorner(b);
  EXPECT_FALSE(b.cell(2, 0).shown);  // the bomb
  EXPECT_FALSE(b.cell(1, 1).shown);  // its lower neighbours
  EXPECT_FALSE(b.cell(2, 1).shown);
  EXPECT_EQ(CountEvents(b, EventType::Pop, 9, 0), 1);  // the row went with the Width
}

TEST(Specials, HeightBreaksTheSameColumnIndexInEveryRow) {
  BoardLogic b = Board({"11|", "--33", "--3", "--3"});
  PopCorner(b);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(CountEvents(b, EventType::Pop, 2, r), 1) << r;
  EXPECT_EQ(CountEvents(b, EventType::Pop, 3, 1), 0);
  EXPECT_EQ(CountEvents(b, EventType::Fall, 3, 1), 1);  // cut off instead
}

TEST(Specials, SameColourDestroyBreaksEveryBubbleOfTheShotColour) {
  BoardLogic b = Board({"11=-1-3-1", "------+"});
  PopCorner(b);
  EXPECT_FALSE(b.cell(4, 0).shown);
  EXPECT_FALSE(b.cell(8, 0).shown);
  EXPECT_TRUE(b.cell(6, 0).shown);
  EXPECT_TRUE(b.cell(6, 1).shown);  // no stone is touched
}

TEST(Specials, StoneInABlastPopsAtOnceForTen) {
  BoardLogic b = Board({"11w+"});
  bubbletest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  PopCorner(b);
  EXPECT_FALSE(b.cell(3, 0).shown);
  EXPECT_EQ(hooks.scoreTotal, 30 + 10 + 10);  // group, bomb, stone
}

TEST(Specials, TreasureOpensIntoASpecialAndStays) {
  BoardLogic b = Board({"11t"});
  PopCorner(b);
  const BoardCell& c = b.cell(2, 0);
  EXPECT_TRUE(c.shown);
  EXPECT_TRUE(c.bubbleColor == kBomb || c.bubbleColor == kRainbow || c.bubbleColor == kWidth ||
              c.bubbleColor == kHeight || c.bubbleColor == kSomecolorDestroy)
      << c.bubbleColor;
}

TEST(Specials, InfectionTurnsTheShotAndNeverMatches) {
  BoardLogic b = Board({"&11"});
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_EQ(b.cell(0, 1).bubbleColor, kInfection);
  EXPECT_TRUE(b.cell(1, 0).shown);
}

TEST(Specials, ProliferationGrowsBesideTheShot) {
  BoardLogic b = Board({"-----%", "-----3"});
  SettleNextTo(b, 2, 5, 0, true, true);  // level, on its right: settles in (6,0)
  EXPECT_TRUE(b.cell(6, 0).shown);
  // Upper right does not exist in row 0; lower right (5,1) is taken and stays as it was.
  EXPECT_EQ(b.cell(5, 1).bubbleColor, 2);
  BoardLogic below = Board({"-----%"});
  SettleNextTo(below, 1, 5, 0, false, false);  // from below, left: grows left and lower right
  EXPECT_TRUE(below.cell(4, 0).shown);
  EXPECT_TRUE(below.cell(5, 1).shown);
}

TEST(Specials, CloudTakesTheShotColourWithoutPopping) {
  BoardLogic b = Board({"1y"});
  SettleNextTo(b, 2, 0, 0, false, true);
  EXPECT_TRUE(b.cell(1, 0).shown);
  EXPECT_EQ(b.cell(1, 0).bubbleColor, 2);
  // A random cloud takes a colour still on the board: only colour 3 here.
  BoardLogic r = Board({"4u"});
  SettleNextTo(r, 0, 0, 0, false, true);
  EXPECT_EQ(r.cell(1, 0).bubbleColor, 3);
  EXPECT_FALSE(r.cell(1, 0).randomFlag);
}

TEST(Specials, CleanTakesTheShotColourAndTheShotIsUsedUp) {
  BoardLogic b = Board({"----3z3"});
  b.nextBubble.bubbleColor = 2;
  FireAt(b, 5, 0);
  EXPECT_FALSE(b.cell(4, 0).shown);
  EXPECT_FALSE(b.cell(5, 0).shown);
  EXPECT_FALSE(b.cell(6, 0).shown);
  for (const auto& c : b.bubbles) EXPECT_FALSE(c.shown);
}

TEST(Specials, SkullLosesTheStage) {
  BoardLogic b = Board({";"});
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_TRUE(b.ballUnderMaxFlag);
  EXPECT_EQ(b.lossCause, BoardLogic::LossCause::Skull);
}

TEST(Specials, RefillsFillTheirRowAndTheColumnAbove) {
  // Looked at right after the shot settles, before the release step applies its marks.
  BoardLogic w = Board({"5", "", "", "---<"});
  w.nextBubble.bubbleColor = 0;
  w.correctBubble(3, 3, true, false);  // the side cell is refilled first: settles below
  for (int x = 0; x < metrics::kColumns; ++x) EXPECT_TRUE(w.cell(x, 3).shown) << x;
  EXPECT_EQ(w.cell(0, 3).bubbleColor, 4);  // the only colour on the board
  EXPECT_TRUE(w.cell(3, 4).shown);

  BoardLogic h = Board({"", "", "", "", "", "----->"});
  SettleNextTo(h, 0, 5, 5, false, false);
  for (int r = 0; r < 5; ++r) EXPECT_TRUE(h.cell(5, r).shown) << r;
  BoardLogic top = Board({"----->"});
  SettleNextTo(top, 0, 5, 0, false, false);
  EXPECT_FALSE(top.cell(4, 0).shown);
}

TEST(Specials, StarBubblePopsOnlyWhatItTouches) {
  BoardLogic b = Board({"-----+", "-----2"});
  MemoryWallet wallet;
  wallet.stocks[static_cast<int>(Counter::StarBubble)] = 1;
  b.SetWallet(&wallet);
  b.SetStarBubble();
  FireAt(b, 5, 1);
  EXPECT_FALSE(b.cell(5, 1).shown);
  EXPECT_TRUE(b.cell(5, 0).shown);
  int shown = 0;
  for (const auto& c : b.bubbles) shown += c.shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(wallet.stocks[static_cast<int>(Counter::StarBubble)], 0);
}

TEST(Countdown, TimeBombBlastCutsOffAndFallsInTheSameRelease) {
  // The bomb at (5,0) holds (5,1), which holds (5,2). On the fifth shot it explodes: (5,1) is
  // broken and (5,2), cut off, falls in that same release.
  BoardLogic b = Board({"1----s", "-----3", "-----4"});
  for (int i = 0; i < 4; ++i) {
    SettleNextTo(b, 1, 0, 0, false, false);
    EXPECT_TRUE(b.cell(5, 0).shown);
    EXPECT_EQ(b.cell(5, 0).overlayCount, 4 - i);
    bubbletest::RunUntilIdle(b);
    b.events().clear();
  }
  SettleNextTo(b, 1, 0, 0, false, false);
  EXPECT_FALSE(b.cell(5, 0).shown);
  EXPECT_EQ(CountEvents(b, EventType::Pop, 5, 1), 1);
  EXPECT_EQ(CountEvents(b, EventType::Fall, 5, 2), 1);
}

TEST(Countdown, VanishingSkullLetsWhatItHeldFallInTheSameRelease) {
  // The skull at (5,0) alone holds (5,1): when it vanishes on the fifth shot, (5,1) falls at once.
  BoardLogic b = Board({"1----r", "-----3"});
  for (int i = 0; i < 4; ++i) {
    SettleNextTo(b, 1, 0, 0, false, false);
    bubbletest::RunUntilIdle(b);
    EXPECT_TRUE(b.cell(5, 1).shown);
    b.events().clear();
  }
  SettleNextTo(b, 1, 0, 0, false, false);
  EXPECT_FALSE(b.cell(5, 0).shown);
  EXPECT_TRUE(b.ballUnderMaxFlag);
  EXPECT_EQ(CountEvents(b, EventType::Fall, 5, 1), 1);
}

TEST(Countdown, SkullHindranceAndBase) {
  BoardLogic skull = Board({"----r"});
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(skull.ballUnderMaxFlag);
    SettleNextTo(skull, 0, 10, 0, false, false);
    bubbletest::RunUntilIdle(skull);
  }
  EXPECT_TRUE(skull.ballUnderMaxFlag);
  EXPECT_EQ(skull.lossCause, BoardLogic::LossCause::SkullCount);
  EXPECT_FALSE(skull.cell(4, 0).shown);

  BoardLogic q = Board({"-----q"});
  for (int i = 0; i < 5; ++i) {
    SettleNextTo(q, 0, 0, 0, false, false);
    bubbletest::RunUntilIdle(q);
  }
  EXPECT_EQ(q.cell(5, 0).overlayCount, 0);
  int around = 0;
  for (auto [nx, ny] : BoardLogic::Neighbours(5, 0)) around += nx >= 0 && q.cell(nx, ny).shown;
  EXPECT_EQ(around, 1);
  SettleNextTo(q, 0, 0, 0, false, false);
  EXPECT_EQ(q.cell(5, 0).overlayCount, 4);

  BoardLogic p = Board({"p"});
  SettleNextTo(p, 0, 10, 0, false, false);
  bubbletest::RunUntilIdle(p);
  EXPECT_NE(p.cell(1, 0).shown, p.cell(0, 1).shown);
  SettleNextTo(p, 0, 10, 0, false, false);
  bubbletest::RunUntilIdle(p);
  EXPECT_TRUE(p.cell(1, 0).shown && p.cell(0, 1).shown);
  EXPECT_FALSE(p.cell(1, 0).diamondFlag);
}
