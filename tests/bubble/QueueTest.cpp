/*
 * Checks which colours the loaded and the waiting bubble may take, how they are swapped, and when
 * a star bubble is paid for. The tests overwrite nextBubble and nextNextBubble to start from a
 * known state, then call the queue methods or settle a shot and read both slots again.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

using namespace bubble;
using bubbletest::Board;
using bubbletest::SettleNextTo;

TEST(Queue, OnlyColoursOnTheBoardAreLoaded) {
  BoardLogic b = Board({"33", "", "-------11"}, 5);
  // Pop the two 0s: colour 2 is the only colour left.
  b.nextBubble.bubbleColor = 0;
  // Both slots start with the colour that is about to vanish, so finding colour 2 afterwards
  // proves they were drawn again.
  b.nextNextBubble.bubbleColor = 0;
  b.bShoot = true;
  b.SupplementNextBubble();
  SettleNextTo(b, 0, 7, 2, true, true);
  EXPECT_EQ(b.nextBubble.bubbleColor, 2);
  EXPECT_EQ(b.nextNextBubble.bubbleColor, 2);
}

TEST(Queue, NoColourLeftKeepsTheColours) {
  // '+' is a stone without a colour, so there is no colour to draw from. The three queue calls
  // must keep what is loaded, while SetBaseBubble still has to come up with a plain bubble.
  BoardLogic b = Board({"+"});
  int loaded = b.nextBubble.bubbleColor, stock = b.nextNextBubble.bubbleColor;
  b.SupplementNextBubble();
  b.SetNextBubble();
  b.SetRandomBubbles();
  EXPECT_EQ(b.nextBubble.bubbleColor, loaded);
  EXPECT_EQ(b.nextNextBubble.bubbleColor, stock);
  b.SetBaseBubble(5, 5);
  EXPECT_TRUE(IsPlain(b.cell(5, 5).bubbleColor));
}

TEST(Queue, SwapTradesColoursAndRunsTheTutorialHooks) {
  BoardLogic b = Board({"12345"});
  bubbletest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  b.nextBubble.bubbleColor = 1;
  b.nextNextBubble.bubbleColor = 3;
  b.SwapNextBubble();
  EXPECT_EQ(b.nextBubble.bubbleColor, 3);
  EXPECT_TRUE(b.swapFlag);
  b.SwapNextBubble();
  EXPECT_EQ(b.nextBubble.bubbleColor, 1);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"InitTutorial", "InitTutorial"}));
  // With the star bubble chosen, the swap does nothing and colour 1 stays loaded.
  b.SetStarBubble();
  b.SwapNextBubble();
  EXPECT_EQ(b.nextBubble.bubbleColor, 1);
}

TEST(StarBubble, ChargedAtFireTimeOnlyWhenItCanBePaid) {
  struct Case {
    int stock, diamonds;
    bool star;
    int stockAfter, diamondsAfter;
  };
  const std::vector<Case> cases = {
      {1, 0, true, 0, 0},   // from the stock
      {0, 12, true, 0, 2},  // bought with diamonds: stock -1 then the bought one
      {0, 5, false, 0, 5},  // neither: fires as a normal bubble, nothing goes negative
  };
  for (const Case& c : cases) {
    // The trace number tells the cases apart: 100, 12 and 5.
    SCOPED_TRACE(c.stock * 100 + c.diamonds);
    BoardLogic b = Board({"-----+", "-----2"});
    MemoryWallet w;
    w.stocks[static_cast<int>(Counter::StarBubble)] = c.stock;
    w.diamonds = c.diamonds;
    b.SetWallet(&w);
    b.SetStarBubble();
    // Aims from the shooter straight at cell (5,1). A star bubble removes the colour 1 bubble
    // there; a normal shot leaves it in place.
    b.FireDirection(metrics::CellPosition(5, 1) - metrics::kNextBubblePos);
    EXPECT_EQ(b.starBubbleFlag, c.star);
    EXPECT_EQ(w.stocks[static_cast<int>(Counter::StarBubble)], c.stockAfter);
    EXPECT_EQ(w.diamonds, c.diamondsAfter);
    EXPECT_EQ(w.records.size(), c.star ? 1u : 0u);
    if (c.star) {
      EXPECT_EQ(w.records[0].itemCategory, 11);
    }
    bubbletest::RunUntilIdle(b);
    EXPECT_EQ(b.cell(5, 1).shown, !c.star);
  }
}
