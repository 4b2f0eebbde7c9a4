#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace bubble;
using bubbletest::Board;
using bubbletest::SettleNextTo;
using P = std::pair<int, int>;

TEST(Grid, NeighboursOnEvenOddRowsAndEdges) {
  struct Case {
    int x, y;
    std::array<P, 6> expected;  // left, right, upper left, lower left, upper right, lower right
  };
  const P none{-1, -1};
  const std::vector<Case> cases = {
      {0, 0, {none, P{1, 0}, none, none, none, P{0, 1}}},
      {10, 1, {P{9, 1}, none, P{10, 0}, P{10, 2}, none, none}},
      {5, 2, {P{4, 2}, P{6, 2}, P{4, 1}, P{4, 3}, P{5, 1}, P{5, 3}}},
      {5, 3, {P{4, 3}, P{6, 3}, P{5, 2}, P{5, 4}, P{6, 2}, P{6, 4}}},
      {0, 14, {none, P{1, 14}, none, none, P{0, 13}, none}},
      {10, 14, {P{9, 14}, none, P{9, 13}, none, P{10, 13}, none}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(BoardLogic::Neighbours(c.x, c.y), c.expected);
  }
}

TEST(Grid, GeometryFitsWallsAndRoof) {
  // An odd row's last bubble touches the right wall; the top row touches the roof line.
  EXPECT_NEAR(metrics::CellPosition(10, 1).x + metrics::kPitchX / 2, metrics::kWallX, 1e-3);
  EXPECT_NEAR(metrics::CellPosition(0, 0).x - metrics::kPitchX / 2, -metrics::kWallX, 1e-3);
  EXPECT_NEAR(metrics::CellPosition(0, 0).y + metrics::kPitchY / 2, metrics::kRoofY, 1e-3);
  EXPECT_GT(metrics::CellPosition(0, 14).y - metrics::kPitchY, metrics::kNextBubblePos.y);
}

TEST(Match, GroupOfThreePopsAndScores) {
  bubbletest::RecordingHooks hooks;
  BoardLogic b = Board({"11-2"});
  b.SetHooks(&hooks);
  // Shot of colour 0 settles below (0,0) on the right: cell (0,1) touches (0,0) and (1,0).
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_FALSE(b.cell(0, 0).shown);
  EXPECT_FALSE(b.cell(1, 0).shown);
  EXPECT_FALSE(b.cell(0, 1).shown);
  EXPECT_TRUE(b.cell(3, 0).shown);
  EXPECT_EQ(hooks.scoreTotal, 30);
}

TEST(Match, TwoDoNotPopAndLeaveNoFlags) {
  BoardLogic b = Board({"1-2"});
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_TRUE(b.cell(0, 0).shown);
  EXPECT_TRUE(b.cell(0, 1).shown);
  for (const auto& c : b.bubbles) {
    EXPECT_FALSE(c.checkFlag || c.sameColorFlag || c.breakCheckFlag || c.releaseFlag);
  }
}

TEST(Match, RainbowJoinsAnyGroupButDoesNotChangeIt) {
  // Row 0: 1 v 2; the shot of colour 0 at (0,1) joins (0,0) and the rainbow (1,0).
  BoardLogic b = Board({"1v2"});
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_FALSE(b.cell(0, 0).shown);
  EXPECT_FALSE(b.cell(1, 0).shown);
  EXPECT_TRUE(b.cell(2, 0).shown);
}

TEST(Fall, BridgeHoldsAndCutFalls) {
  // A column hangs from row 0 at (5,0): (5,1) (5,2) (5,3) of colour 1, and a lower bubble
  // (5,4) of colour 3 hangs from the 1s. Popping the 1s cuts (5,4) off.
  BoardLogic cut = Board({"-----2", "-----2", "-----2", "-----3", "-----4"});
  bubbletest::RecordingHooks hooks;
  cut.SetHooks(&hooks);
  // Settle colour 1 beside (5,1) on the left: (4,1) touches (5,1), (4,0)... and pops 4.
  SettleNextTo(cut, 1, 5, 1, true, false);
  EXPECT_FALSE(cut.cell(5, 0).shown);
  EXPECT_FALSE(cut.cell(5, 3).shown);
  EXPECT_FALSE(cut.cell(5, 4).shown);
  EXPECT_EQ(hooks.scoreTotal, 4 * 10 + 30 + 30);

  // With a second hold from the roof the lower bubbles stay: a bridge of colour 3 from
  // (7,0) down through (6,1), (6,2), (6,3).
  BoardLogic bridge = Board({"-----224", "-----24", "-----24", "-----34", "-----4"});
  SettleNextTo(bridge, 1, 5, 1, true, false);
  EXPECT_FALSE(bridge.cell(5, 0).shown);
  EXPECT_TRUE(bridge.cell(5, 3).shown);
  EXPECT_TRUE(bridge.cell(5, 4).shown);
}

TEST(Fall, StonesAnchorUntilTheyBreak) {
  // A grey stone at (5,5) holds the bubble below it even with nothing above.
  BoardLogic b = Board({"11", "", "", "", "", "-----+", "-----2"});
  SettleNextTo(b, 0, 0, 0, false, false);
  EXPECT_TRUE(b.cell(5, 5).shown);
  EXPECT_TRUE(b.cell(5, 6).shown);
}

TEST(Match, StoneHitsOncePerShotAndBreaksForForty) {
  // Three colour-0 bubbles around a grey stone with one hit left.
  BoardLogic b = Board({"1x1", "1"});
  bubbletest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  // Shot of colour 0 beside (0,1) on the right lands in (1,1), next to the stone.
  SettleNextTo(b, 0, 0, 1, true, true);
  EXPECT_FALSE(b.cell(1, 0).shown);
  // Pops: (0,0), (2,0), (0,1), shot (1,1) = 40; stone broken = 40.
  EXPECT_EQ(hooks.scoreTotal, 40 + 40);

  BoardLogic c = Board({"1+1", "1"});
  SettleNextTo(c, 0, 0, 1, true, true);
  EXPECT_TRUE(c.cell(1, 0).shown);
  EXPECT_EQ(c.cell(1, 0).stoneLife, 1);
  EXPECT_EQ(c.cell(1, 0).SpriteName(), "block_8_2");

  // A colour stone of another colour is untouched.
  BoardLogic d = Board({"1h1", "1"});
  SettleNextTo(d, 0, 0, 1, true, true);
  EXPECT_EQ(d.cell(1, 0).stoneLife, 2);
}

TEST(Match, ColorBombTakesTheColourAndFallsWhenCutOff) {
  // ColorBomb at (1,1) hangs only from (1,0) and (2,0), which pop.
  BoardLogic b = Board({"-11", "-0"});
  SettleNextTo(b, 0, 2, 0, true, true);
  // (3,0) joins (1,0),(2,0): pops; the ColorBomb under them falls in colour 0.
  EXPECT_FALSE(b.cell(1, 1).shown);
  // Held from the left by (0,1), which hangs from (0,0): it stays, in the shot's colour.
  BoardLogic held = Board({"311", "30"});
  SettleNextTo(held, 0, 2, 0, true, true);
  EXPECT_TRUE(held.cell(1, 1).shown);
  EXPECT_EQ(held.cell(1, 1).bubbleColor, 0);
}
