// What a settled shot does beyond its own group: the random cells drawn again, a countdown bomb
// fired early by a neighbour's pop, the bubbles a breaking stone held, and the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "BoardFixture.h"

using namespace bubble;
using bubble::metrics::kRows;
using bubbletest::Board;
using bubbletest::CountEvents;
using bubbletest::RunUntilIdle;
using bubbletest::SettleNextTo;

namespace {

bool InList(const std::vector<int>& list, int idx) {
  return std::find(list.begin(), list.end(), idx) != list.end();
}

}  // namespace

// A '?' cell takes a colour still on the board after every shot, also a shot that pops nothing;
// once popped it leaves the list and is never drawn again.
TEST(ReleaseCycle, RandCellIsDrawnAgainAfterEveryShotUntilItPops) {
  // Colour 1 at the left, the '?' cell at the right; a shot of colour 3 lands under the left
  // cell and pops nothing. Over a few seeds the draw after the shot gives another colour.
  const int rand = 10;
  int changed = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BoardLogic b = Board({"2---------?"}, seed);
    ASSERT_TRUE(InList(b.randomBubbles, rand));
    int before = b.cell(rand, 0).bubbleColor;
    SettleNextTo(b, 3, 0, 0, false, false);
    RunUntilIdle(b);
    const BoardCell& c = b.cell(rand, 0);
    ASSERT_TRUE(c.shown);
    std::array<int, kNormalBubbleNum> present{};
    int n = b.PresentColors(present);
    EXPECT_NE(std::find(present.begin(), present.begin() + n, c.bubbleColor), present.begin() + n)
        << c.bubbleColor;
    changed += c.bubbleColor != before;
  }
  EXPECT_GT(changed, 0);

  // Popped with its group: out of the list, its flag gone.
  BoardLogic p = Board({"11?"});
  p.cell(2, 0).ChangeBubbleColor(0);
  SettleNextTo(p, 0, 0, 0, false, true);
  EXPECT_FALSE(p.cell(2, 0).shown);
  EXPECT_FALSE(InList(p.randomBubbles, 2));
  EXPECT_FALSE(p.cell(2, 0).randomBaseFlag);
}

// A TimeBomb beside a popped group explodes in that shot, as a bomb, once.
TEST(ReleaseCycle, TimeBombFiredByANeighboursPopExplodesOnce) {
  // The group (0,0), (1,0) and the shot pop beside the bomb at (2,0), whose neighbours (3,0),
  // (1,1) and (2,1) go with it.
  BoardLogic b = Board({"11s3------3", "-44"});
  bubbletest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  SettleNextTo(b, 0, 0, 0, false, true);
  EXPECT_FALSE(b.cell(2, 0).shown);
  for (auto [x, y] : {std::pair{3, 0}, {1, 1}, {2, 1}})
    EXPECT_EQ(CountEvents(b, EventType::Pop, x, y), 1) << x << "," << y;
  EXPECT_EQ(hooks.scoreTotal, 30 + 10 + 30);  // group, the bomb, its three neighbours
  // Its countdown never fires later: five more shots far away break nothing more.
  RunUntilIdle(b);
  const int colours[] = {0, 1, 3, 4, 0};
  for (int shot = 0; shot < 5; ++shot) {
    hooks.scoreTotal = 0;
    SettleNextTo(b, colours[shot], 10, 0, false, false);
    RunUntilIdle(b);
    EXPECT_EQ(hooks.scoreTotal, 0) << shot;
  }
}

// A stone holds what hangs from it while it cracks; when it breaks, that falls in the same shot.
TEST(ReleaseCycle, BubblesHangingFromAStoneFallWhenItBreaks) {
  // Rows 3 to 5, far from the roof: (1,3) hangs from the stone at (1,4) alone. The shot lands
  // in (1,5) and pops (0,4), (2,4), (0,5) with it; the stone next to them takes one hit.
  for (bool breaks : {true, false}) {
    SCOPED_TRACE(breaks ? "breaks" : "cracks");
    BoardLogic b = Board({"", "", "", "-3", breaks ? "1x1" : "1+1", "1"});
    bubbletest::RecordingHooks hooks;
    b.SetHooks(&hooks);
    SettleNextTo(b, 0, 0, 5, true, true);
    EXPECT_EQ(b.cell(1, 4).shown, !breaks);
    EXPECT_EQ(b.cell(1, 3).shown, !breaks);
    EXPECT_EQ(CountEvents(b, EventType::Fall, 1, 3), breaks ? 1 : 0);
    // Four pops, the stone (broken 40, cracked 10), and the fall.
    EXPECT_EQ(hooks.scoreTotal, breaks ? 40 + 40 + 30 : 40 + 10);
  }
}

// A shot left in the last row loses the stage; one that pops there with its group does not.
TEST(ReleaseCycle, AShotLeftInTheLastRowLosesTheStage) {
  // A chain of alternating colours from the roof down to row 13, ending in a pair of colour 4.
  std::vector<std::string> rows;
  for (int y = 0; y < kRows - 2; ++y) rows.push_back(y % 2 == 0 ? "1" : "2");
  rows.push_back("55");
  for (bool pops : {false, true}) {
    SCOPED_TRACE(pops ? "pops" : "stays");
    BoardLogic b = Board(rows);
    SettleNextTo(b, pops ? 4 : 2, 0, kRows - 2, false, false);
    RunUntilIdle(b);
    EXPECT_EQ(b.ballUnderMaxFlag, !pops);
    EXPECT_EQ(b.lossCause, pops ? BoardLogic::LossCause::None : BoardLogic::LossCause::BottomRow);
    EXPECT_EQ(b.cell(0, kRows - 2).shown, !pops);
  }
}
