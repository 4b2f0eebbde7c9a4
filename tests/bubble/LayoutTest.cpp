/*
 * Builds boards from text layouts and checks the state the board logic is left in before a shot is
 * fired. Layout characters become cells, kind counts, index lists and the two loaded bubbles; the
 * setup's items, world mode and stage number then change cells, wallet and guide dots. The tests
 * build their boards with the fixture's Board helper or by filling a BoardSetup and calling
 * CreateBubbles. A wallet or log capture has to be in place before CreateBubbles, because spending
 * and logging happen inside that call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "support/LogCapture.h"

using namespace bubble;
using bubbletest::Board;

namespace {

// Names the index list that must hold the cell. A case carries a single value, so a cell is
// expected in at most one of the five lists, and kNone means it must be absent from them all.
enum ListId { kNone, kNormal, kStones, kRandom, kBother, kTime };

// One layout character and the cell it must produce. A zero stoneLife or timeLimit, or a row
// without a sprite name, means that value is not compared; kind, diamond, overlay and list are
// compared for each shown cell.
struct CharCase {
  char ch;
  int kind;  // -1: one of the obstacle kinds
  bool shown;
  bool diamond;
  int stoneLife;
  std::string_view sprite;  // "" when the kind decides
  Overlay overlay;
  int timeLimit;
  ListId list;
};

bool InList(const std::vector<int>& list, int idx) {
  return std::find(list.begin(), list.end(), idx) != list.end();
}

// Letters 'f' to 'j' and 'k' to 'o' give the same five kinds, 7 to 11, with two hits left and one
// hit left, and the sprite suffix goes from _1 to _2 with the lost hit. The last row, '#', is an
// unknown character and must leave the cell empty just as '-' does.
const std::vector<CharCase> kCases = {
    {'-', 0, false, false, 0, "", Overlay::None, 0, kNone},
    {'1', 0, true, false, 0, "block_1_1", Overlay::None, 0, kNormal},
    {'2', 1, true, false, 0, "block_2_1", Overlay::None, 0, kNormal},
    {'3', 2, true, false, 0, "block_3_1", Overlay::None, 0, kNormal},
    {'4', 3, true, false, 0, "block_4_1", Overlay::None, 0, kNormal},
    {'5', 4, true, false, 0, "block_5_1", Overlay::None, 0, kNormal},
    {'a', 0, true, true, 0, "block_1_1", Overlay::TargetMark, 0, kNone},
    {'b', 1, true, true, 0, "", Overlay::TargetMark, 0, kNone},
    {'c', 2, true, true, 0, "block_3_1", Overlay::TargetMark, 0, kNone},
    {'d', 3, true, true, 0, "", Overlay::TargetMark, 0, kNone},
    {'e', 4, true, true, 0, "", Overlay::TargetMark, 0, kNone},
    {'f', 7, true, false, 2, "block_9_1", Overlay::None, 0, kStones},
    {'g', 8, true, false, 2, "block_10_1", Overlay::None, 0, kStones},
    {'h', 9, true, false, 2, "block_11_1", Overlay::None, 0, kStones},
    {'i', 10, true, false, 2, "block_12_1", Overlay::None, 0, kStones},
    {'j', 11, true, false, 2, "block_14_1", Overlay::None, 0, kStones},
    {'k', 7, true, false, 1, "block_9_2", Overlay::None, 0, kStones},
    {'l', 8, true, false, 1, "block_10_2", Overlay::None, 0, kStones},
    {'m', 9, true, false, 1, "block_11_2", Overlay::None, 0, kStones},
    {'n', 10, true, false, 1, "block_12_2", Overlay::None, 0, kStones},
    {'o', 11, true, false, 1, "block_14_2", Overlay::None, 0, kStones},
    {'*', 5, true, false, 0, "block_7_1", Overlay::None, 0, kNone},
    {'+', 6, true, false, 2, "block_8_1", Overlay::None, 0, kStones},
    {'x', 6, true, false, 1, "block_8_2", Overlay::None, 0, kStones},
    {'0', 12, true, false, 0, "block_15_1", Overlay::None, 0, kNone},
    {'z', 13, true, false, 0, "block_17_1", Overlay::None, 0, kNone},
    {'y', 14, true, false, 0, "block_16_1", Overlay::None, 0, kNone},
    {'u', 14, true, false, 0, "block_16_1", Overlay::Question, 0, kNone},
    {'w', 15, true, false, 0, "block_18_1", Overlay::None, 0, kNone},
    {'s', 15, true, false, 0, "block_18_1", Overlay::Countdown, 5, kTime},
    {'v', 16, true, false, 0, "block_19_1", Overlay::None, 0, kNone},
    {'~', 17, true, false, 0, "block_20_1", Overlay::None, 0, kNone},
    {'|', 18, true, false, 0, "block_21_1", Overlay::None, 0, kNone},
    {'=', 19, true, false, 0, "block_22_1", Overlay::None, 0, kNone},
    {'&', 20, true, false, 0, "block_23_1", Overlay::None, 0, kNone},
    {'%', 21, true, false, 0, "block_24_1", Overlay::None, 0, kNone},
    {'t', 22, true, false, 0, "block_27_1", Overlay::None, 0, kNone},
    {'r', 23, true, false, 0, "block_28_1", Overlay::Countdown, 5, kTime},
    {'q', 24, true, false, 0, "block_31_1", Overlay::Countdown, 5, kTime},
    {'p', 25, true, false, 0, "block_32_1", Overlay::None, 1, kTime},
    {';', 26, true, false, 0, "block_28_1", Overlay::None, 0, kNone},
    {'<', 27, true, false, 0, "block_29_1", Overlay::None, 0, kNone},
    {'>', 28, true, false, 0, "block_30_1", Overlay::None, 0, kNone},
    {'?', 0, true, false, 0, "block_1_1", Overlay::Question, 0, kRandom},
    {'!', -1, true, false, 0, "", Overlay::Question, 0, kBother},
    {'#', 0, false, false, 0, "", Overlay::None, 0, kNone},
};

}  // namespace

TEST(Layout, EveryCharacterGivesItsCell) {
  for (const CharCase& c : kCases) {
    SCOPED_TRACE(std::string("character ") + c.ch);
    // Five empty cells put the tested character in column 5, and the three empty rows before it
    // put it in row 3. Nothing else is on the board, so the board-wide counts below belong to this
    // one cell.
    std::string row = "-----";
    row += c.ch;
    BoardLogic b = Board({"", "", "", row});
    const BoardCell& cell = b.cell(5, 3);
    int idx = CellIndex(5, 3);
    EXPECT_EQ(cell.shown, c.shown);
    if (!c.shown) {
      // A hidden cell must not be counted under any kind, so all kKindCount counters have to be
      // zero. The remaining fields are then skipped.
      EXPECT_EQ(std::count(b.bubbleNum.begin(), b.bubbleNum.end(), 0), kKindCount);
      continue;
    }
    if (c.kind >= 0) {
      EXPECT_EQ(cell.bubbleColor, c.kind);
    } else {
      // The obstacle is drawn at random for '!', so the test accepts any kind from the set instead
      // of one fixed value.
      EXPECT_TRUE(cell.bubbleColor == kColorBomb || cell.bubbleColor == kClean ||
                  cell.bubbleColor == kInfection || cell.bubbleColor == kProliferation ||
                  cell.bubbleColor == kSkull || cell.bubbleColor == kWidthCreate ||
                  cell.bubbleColor == kHeightCreate)
          << cell.bubbleColor;
      EXPECT_TRUE(cell.randomBotherFlag);
    }
    EXPECT_EQ(cell.diamondFlag, c.diamond);
    EXPECT_EQ(b.diamondNum, c.diamond ? 1 : 0);
    if (c.stoneLife) {
      EXPECT_EQ(cell.stoneLife, c.stoneLife);
    }
    if (!c.sprite.empty()) {
      EXPECT_EQ(cell.SpriteName(), c.sprite);
    }
    EXPECT_EQ(cell.overlay, c.overlay);
    if (c.overlay == Overlay::Countdown) {
      EXPECT_FLOAT_EQ(cell.overlayScale, 0.6f);
    }
    if (c.timeLimit) {
      EXPECT_EQ(cell.timeLimit, c.timeLimit);
    }
    // Each list is compared both ways: the index must be in the expected list and missing from the
    // other four. For 's' that means timeLimitBubbles holds it and the stone, normal, random and
    // bother lists do not.
    EXPECT_EQ(InList(b.normalBubbles, idx), c.list == kNormal);
    EXPECT_EQ(InList(b.stoneBubbles, idx), c.list == kStones);
    EXPECT_EQ(InList(b.randomBubbles, idx), c.list == kRandom);
    EXPECT_EQ(InList(b.randomBotherBubbles, idx), c.list == kBother);
    EXPECT_EQ(InList(b.timeLimitBubbles, idx), c.list == kTime);
    EXPECT_EQ(cell.radius, c.ch == 'z' ? metrics::kCleanRadius : metrics::kCellRadius);
    EXPECT_EQ(cell.randomFlag, c.ch == 'u');
    EXPECT_EQ(cell.randomBaseFlag, c.ch == '?');
    // Counted under its kind; a colour stone under its colour too.
    if (c.kind >= 0 && c.ch != '?') {
      // A '?' cell is left out here because its kind count is not checked. For 'h' the kind is 9,
      // so bubbleNum[9] is at least 1 and bubbleNum[9 - 7], colour 2, is exactly 1. The
      // subtraction works for kinds from 7 up; '+' is kind 6 and would give a negative index, so
      // IsColorStone has to keep it out.
      EXPECT_GE(b.bubbleNum[c.kind], 1);
      if (IsColorStone(c.kind)) {
        EXPECT_EQ(b.bubbleNum[c.kind - 7], 1);
      }
    }
  }
}

TEST(Layout, EmptyShortAndUnknownLayoutsAreReportedAndSafe) {
  BoardLogic empty = Board({});
  EXPECT_EQ(empty.diamondNum, 0);
  EXPECT_TRUE(empty.createSuccess);

  // The capture starts before CreateBubbles so that it sees the messages logged while the layout
  // is read.
  testsupport::LogCapture log;
  BoardLogic b;
  BoardSetup s;
  // Three characters for a grid of 11 by 15 cells: the rest is padded as empty, the '#' is
  // reported and leaves its cell empty, and the '1' before it still gives a bubble. Cell (10,14)
  // is the last of the grid and shows that the padding reaches the end.
  s.layout = "12#";
  b.CreateBubbles(s);
  EXPECT_TRUE(log.Contains("padded"));
  EXPECT_TRUE(log.Contains("unknown layout character '#'"));
  EXPECT_TRUE(b.cell(0, 0).shown);
  EXPECT_FALSE(b.cell(2, 0).shown);
  EXPECT_FALSE(b.cell(10, 14).shown);
}

TEST(Layout, ColourStoneCountsForItsColour) {
  // 'm' is a stone of kind 9 with one hit left, and 9 - 7 = 2 is its colour.
  BoardLogic b = Board({"m"});
  EXPECT_EQ(b.bubbleNum[9], 1);
  EXPECT_EQ(b.bubbleNum[2], 1);
  // The shooter only loads colours present: here colour 2 alone.
  EXPECT_EQ(b.nextBubble.bubbleColor, 2);
  EXPECT_EQ(b.nextNextBubble.bubbleColor, 2);
}

TEST(Layout, ItemsLandOnDifferentPlainBubblesAndSpend) {
  BoardLogic b;
  MemoryWallet wallet;
  // Stocks and itemUse share their index. Items 0, 2 and 3 are used and go from 2 to 1; item 1 is
  // not used.
  wallet.stocks = {2, 2, 2, 2, 0};
  wallet.diamonds = 7;
  b.SetWallet(&wallet);
  BoardSetup s;
  s.layout = bubbletest::Layout({"12"});
  s.itemUse = {true, false, true, true};
  b.CreateBubbles(s);
  // The two items may land on either bubble, so the kinds are sorted before the comparison. Both
  // plain bubbles must be replaced, which also proves that the items did not pick the same cell.
  std::vector<int> kinds{b.cell(0, 0).bubbleColor, b.cell(1, 0).bubbleColor};
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{kBomb, kSomecolorDestroy}));
  EXPECT_TRUE(b.reflectFlag);
  EXPECT_EQ(b.rayBubbleTotal, metrics::kRayBubbleTotalReflection);
  EXPECT_EQ(wallet.stocks[0], 1);
  EXPECT_EQ(wallet.stocks[2], 1);
  EXPECT_EQ(wallet.stocks[3], 1);
  ASSERT_EQ(wallet.records.size(), 3u);
  // The records follow the order in which the items are applied: 0, then 2, then 3.
  EXPECT_EQ(wallet.records[0].itemCategory, 14);
  EXPECT_EQ(wallet.records[1].itemCategory, 16);
  EXPECT_EQ(wallet.records[2].itemCategory, 12);
  EXPECT_EQ(wallet.records[0].diamondBefore, 7);
  EXPECT_EQ(wallet.itemUseTotal, 3);

  // No plain bubble: the item is dropped without spending; reflection still applies.
  BoardLogic none;
  MemoryWallet w2;
  none.SetWallet(&w2);
  s.layout = bubbletest::Layout({"aa"});
  none.CreateBubbles(s);
  EXPECT_EQ(w2.stocks[0], 0);
  // The setup still asks for the same three items. This wallet starts with nothing in stock, so
  // one spend shows as -1, while the dropped item stays at 0 and writes no record.
  EXPECT_EQ(w2.stocks[3], -1);
  EXPECT_EQ(w2.records.size(), 1u);
  EXPECT_TRUE(none.reflectFlag);
}

TEST(Layout, GuideDotsFollowWorldAndStage) {
  // Each call builds a new board, so no guide length carries over from the call before.
  auto dots = [](WorldMode mode, int stage) {
    BoardLogic b;
    BoardSetup s;
    s.layout = bubbletest::Layout({});
    s.worldMode = mode;
    s.stageNumber = stage;
    b.CreateBubbles(s);
    return b.rayBubbleTotal;
  };
  EXPECT_EQ(dots(WorldMode::Normal, 1), 24);
  // Stage 20 is the last with 24 dots and stage 21 already has 18, which pins the boundary. A
  // stage number of -1 falls back to the general total.
  EXPECT_EQ(dots(WorldMode::Normal, 20), 24);
  EXPECT_EQ(dots(WorldMode::Normal, 21), 18);
  EXPECT_EQ(dots(WorldMode::Normal, 99), 14);
  EXPECT_EQ(dots(WorldMode::Normal, -1), metrics::kRayBubbleTotal);
  EXPECT_EQ(dots(WorldMode::Difficult, 5), metrics::kRayBubbleTotalDifficult);
  EXPECT_EQ(dots(WorldMode::Wednesday, 5), metrics::kRayBubbleTotalWednesday);
  EXPECT_EQ(dots(WorldMode::Monday, 5), metrics::kRayBubbleTotal);
}
