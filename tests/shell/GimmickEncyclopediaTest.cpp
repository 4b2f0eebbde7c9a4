// The gimmick encyclopedia: its item grid, descriptions and pictures, its paged help, and its
// entries against the special bubbles the shipped stages use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ShellFixture.h"
#include "bubble/BoardLogic.h"
#include "bubble/BubbleKinds.h"
#include "data/StageDataExtra.h"
#include "engine/UILabel.h"
#include "shell/BackKeyLayers.h"
#include "shell/DescriptionBubble.h"
#include "shell/DescriptionItem.h"
#include "shell/GimmickEncyclopedia.h"
#include "shell/GimmickHelpManager.h"
#include "shell/MessageWindow.h"

namespace {

using Type = DescriptionItemManager::Type;
using engine::Vector3;

// Every test here starts from an encyclopedia that is already open and has run 30 frames, so the
// grid's items exist by the time Item looks them up. Item relies on the grid being stored in the
// order of the Type enum. Before and After reach the two pictures that a press on an item fills.
class GimmickEncyclopediaTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    book = shell::AddGimmickEncyclopedia(engine(), nullptr, 420);
    // The grid is made when the popup first shows.
    book->Open();
    Frames(30);
  }
  DescriptionItem* Item(Type t) { return book->items.Get()->items[static_cast<int>(t)].Get(); }
  DescriptionBubbleBase* Before() { return book->pictures.Get()->bubbleBaseBefore.Get(); }
  DescriptionBubbleBase* After() { return book->pictures.Get()->bubbleBaseAfter.Get(); }
  // Lists the cells in order and writes "empty" for a hidden one, since a hidden sprite may still
  // carry a name. The cell keeps its place in the list, so the indices of those after it don't
  // shift.
  static std::vector<std::string> Sprites(DescriptionBubbleBase* base) {
    std::vector<std::string> out;
    for (auto& c : base->sprites) {
      engine::UISprite* s = c.Get()->bubble.Get();
      out.push_back(s->gameObject().activeSelf() ? s->spriteName : "empty");
    }
    return out;
  }

  // The top edge of a count mark over its bubble, whose name lies across the middle.
  static float CountTop(const engine::UISprite& mark) {
    const engine::Transform& t = mark.transform();
    return t.localPosition.y + static_cast<float>(mark.height) * t.localScale.y / 2;
  }

  GimmickEncyclopedia* book = nullptr;
};

TEST_F(GimmickEncyclopediaTest, TheGridHoldsTheTwentyOneGimmicksThreeToARowWithTheirMarks) {
  DescriptionItemManager* items = book->items.Get();
  Vector3 first = Item(Type::ColorBomb)->transform().localPosition;
  for (int i = 0; i < DescriptionItemManager::kCount; ++i) {
    DescriptionItem* item = items->items[i].Get();
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(static_cast<int>(item->bubbleType), i);
    EXPECT_EQ(item->bubbleSprite.Get()->spriteName, DescriptionItemManager::spriteNames[i]);
    Vector3 at = item->transform().localPosition;
    // Positions are measured from the first item, three to a row. Item 13, for example, belongs in
    // column 13 % 3 = 1 and row 13 / 3 = 4, one offsetX and four offsetY away from item 0.
    EXPECT_FLOAT_EQ(at.x, first.x + items->offsetX * static_cast<float>(i % 3));
    EXPECT_FLOAT_EQ(at.y, first.y + items->offsetY * static_cast<float>(i / 3));
    engine::UISprite* mark = item->bubbleForward.Get();
    // These are positions in the Type enum, so inserting a gimmick in the middle of it shifts
    // them. Items in neither group must have their mark switched off.
    bool question = i == 3 || i == 13 || i == 14, number = i == 9 || i == 15 || i == 16;
    EXPECT_EQ(mark->gameObject().activeSelf(), question || number) << i;
    if (question) {
      EXPECT_EQ(mark->spriteName, "block_25_1");
    }
    if (number) {
      EXPECT_EQ(mark->spriteName, "num_5");
      EXPECT_FLOAT_EQ(mark->transform().localScale.x, 0.6f);
      EXPECT_LT(CountTop(*mark), 0) << i << ": the count covers the bubble's name";
    }
  }
  EXPECT_FALSE(items->itemBace.Get()->gameObject().activeSelf());
}

TEST_F(GimmickEncyclopediaTest, PressingAnItemShowsItsTextAndCleanPictures) {
  // The book is already open from SetUp. Opening it again must not need a second closing: one back
  // press at the end of the test takes it down.
  book->Open();
  Item(Type::TimeBomb)->ClickEvent();
  EXPECT_EQ(book->description.Get()->text(), "一定ターンで爆発し\n周りのバブルを壊します。");
  // An English player reads it in English.
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  // The text is picked at the moment of the click, so the item is pressed again after the language
  // changes.
  Item(Type::TimeBomb)->ClickEvent();
  EXPECT_EQ(book->description.Get()->text(),
            "Explodes after some turns and\nbreaks the bubbles around it.");
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
  // 2 × 3: rows of 2, 3 and 2 cells, centred on the template.
  DescriptionBubbleBase* b = Before();
  ASSERT_EQ(b->sprites.size(), 7u);
  // Cells stand 40 apart and rows 35 apart. A row of two starts at -20 and a row of three at -40,
  // so the rows interlock. Cell 5 is the first of the third row, after 2 + 3 cells, and lies at
  // (-20, -70); cell 3 is the middle of the second row and holds the bomb with its count.
  auto at = [&](int i) { return b->sprites[i].Get()->transform().localPosition; };
  EXPECT_EQ(b->bubbleBase.Get()->transform().localPosition.x, -20);
  EXPECT_EQ(at(0), (Vector3{-20, 0, 0}));
  EXPECT_EQ(at(1), (Vector3{20, 0, 0}));
  EXPECT_EQ(at(2), (Vector3{-40, -35, 0}));
  EXPECT_EQ(at(5), (Vector3{-20, -70, 0}));
  EXPECT_EQ(Sprites(b),
            (std::vector<std::string>{"block_3_1", "block_3_1", "block_2_1", "block_18_1",
                                      "block_2_1", "block_3_1", "block_3_1"}));
  engine::UISprite* count = b->sprites[3].Get()->forward.Get();
  EXPECT_TRUE(count->gameObject().activeSelf());
  EXPECT_EQ(count->spriteName, "num_1");
  EXPECT_LT(CountTop(*count), 0) << "the count covers the bubble's name";
  EXPECT_TRUE(After()->sprites.empty()) << "the blast leaves nothing";
  // The shot flies up from under the picture to the row below it.
  auto* tween = Before()->bubbleTween.Get();
  EXPECT_EQ(tween->from, (Vector3{0, -100, 0}));
  EXPECT_EQ(tween->to, (Vector3{0, -105, 0}));

  // The next item replaces the pictures, and the skull shows the game over.
  Item(Type::Skull)->ClickEvent();
  Frames(1);
  EXPECT_EQ(Sprites(Before()), (std::vector<std::string>{"block_1_1", "block_2_1", "block_28_1"}));
  EXPECT_EQ(Sprites(After()),
            (std::vector<std::string>{"block_1_1", "block_2_1", "block_28_1", "block_1_1"}));
  EXPECT_TRUE(book->pictures.Get()->gameOver.Get()->activeSelf());
  Item(Type::Width)->ClickEvent();
  // The first cell has no bubble but is still made, which keeps the other two in their places.
  EXPECT_EQ(Sprites(After()), (std::vector<std::string>{"empty", "block_3_1", "block_3_1"}));
  EXPECT_FALSE(book->pictures.Get()->gameOver.Get()->activeSelf());
  Item(Type::Clean)->ClickEvent();
  EXPECT_EQ(book->pictures.Get()->tweenBubble.Get()->bubble.Get()->transform().localPosition.x,
            -20);

  // Closing (or the back key) takes the pictures down.
  EXPECT_TRUE(shell::BackKeyLayers::CloseTopmost());
  EXPECT_FALSE(book->shown());
  EXPECT_TRUE(Before()->sprites.empty());
  EXPECT_TRUE(After()->sprites.empty());
  EXPECT_EQ(book->description.Get()->text(), "");
}

// Checks the picture table itself, without pressing anything. Even rows hold numX cells and odd
// rows one more, so a picture of 2 × 3 needs 2 + 3 + 2 = 7. A picture with no rows must have an
// empty cell list.
TEST_F(GimmickEncyclopediaTest, EveryPictureHasTheCellsItsGridHolds) {
  for (size_t t = 0; t < GimmickPictureTable().size(); ++t) {
    for (const GimmickPicture* p :
         {&GimmickPictureTable()[t].before, &GimmickPictureTable()[t].after}) {
      int cells = 0;
      for (int row = 0; row < p->numY; ++row) cells += row % 2 == 0 ? p->numX : p->numX + 1;
      EXPECT_EQ(static_cast<int>(p->cells.size()), cells) << "gimmick " << t;
      // An overlay names its cell by index, so a number equal to the count or above it would point
      // past the last cell.
      for (auto [cell, mark] : p->overlays) EXPECT_LT(cell, cells) << "gimmick " << t;
    }
  }
}

// Every description prints in the band between the grid's last row and the pictures, in both
// languages.
TEST_F(GimmickEncyclopediaTest, EveryDescriptionPrintsBetweenTheGridAndThePictures) {
  // Starts far above any item so that the first one replaces it. The loop then keeps the lowest
  // bottom edge in the grid, taking the item's position as the bubble's centre.
  float gridBottom = 1e9f;
  for (int i = 0; i < DescriptionItemManager::kCount; ++i) {
    DescriptionItem* item = book->items.Get()->items[i].Get();
    gridBottom = std::min(gridBottom, item->transform().localPosition.y -
                                          static_cast<float>(item->bubbleSprite.Get()->height) / 2);
  }
  engine::UILabel* text = book->description.Get();
  for (int language : {MainManager::languageJapanese, MainManager::languageEnglish}) {
    engine().preferences().SetInt(MainManager::settingLanguageKey, language);
    for (int i = 0; i < DescriptionItemManager::kCount; ++i) {
      Item(static_cast<Type>(i))->ClickEvent();
      Frames(1);
      // Starts far below everything, so a gimmick without a visible picture puts no lower limit on
      // the text. Before and after are measured together because the text must clear the taller of
      // the two.
      float picturesTop = -1e9f;
      for (DescriptionBubbleBase* base : {Before(), After()})
        for (auto& c : base->sprites) {
          engine::UISprite* s = c.Get()->bubble.Get();
          if (!s->gameObject().activeSelf()) continue;
          // A cell's position is relative to its picture, so the picture's own height is added
          // before the top edge is compared with the label.
          picturesTop = std::max(picturesTop, base->transform().localPosition.y +
                                                  c.Get()->transform().localPosition.y +
                                                  static_cast<float>(s->height) / 2);
        }
      // The label is taken as centred on its position, so half the printed height goes each way.
      // The printed size depends on the text and its line breaks, which is why every gimmick is
      // measured in both languages.
      float half = text->printedSize().y / 2, y = text->transform().localPosition.y;
      EXPECT_LT(y + half, gridBottom) << language << " gimmick " << i << ": " << text->text();
      EXPECT_GT(y - half, picturesTop) << language << " gimmick " << i << ": " << text->text();
    }
  }
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
}

TEST_F(GimmickEncyclopediaTest, TheHelpPagesStepThroughAndHideTheirEndButtons) {
  GimmickHelpManager* help = book->help.Get();
  ASSERT_EQ(help->pageList.size(), 3u);
  book->Open();
  help->OpenHelp();
  Frames(1);
  EXPECT_EQ(help->pageLabel.Get()->text(), "1/3");
  EXPECT_FALSE(help->prevButton.Get()->activeSelf());
  help->NextPaper();
  help->NextPaper();
  Frames(1);
  EXPECT_EQ(help->pageLabel.Get()->text(), "3/3");
  EXPECT_FALSE(help->nextButton.Get()->activeSelf());
  EXPECT_TRUE(help->pageList[2].Get()->activeSelf());
  EXPECT_FALSE(help->pageList[0].Get()->activeSelf());
  // Two steps back from page 3 reach page 1. The buttons are checked without running a frame, so
  // the step itself must switch them.
  help->PrevPaper();
  help->PrevPaper();
  EXPECT_FALSE(help->prevButton.Get()->activeSelf());
  EXPECT_TRUE(help->nextButton.Get()->activeSelf());
  // The back key closes the help over the encyclopedia first.
  EXPECT_TRUE(shell::BackKeyLayers::CloseTopmost());
  EXPECT_FALSE(help->window.Get()->openFlag());
  EXPECT_TRUE(book->shown());
}

// The encyclopedia's entry of each special bubble a board can hold.
Type EntryOf(const bubble::BoardCell& c) {
  switch (c.bubbleColor) {
    case bubble::kColorBomb:
      return Type::ColorBomb;
    case bubble::kClean:
      return Type::Clean;
    case bubble::kCloud:
      return c.randomFlag ? Type::CloudRand : Type::Cloud;
    case bubble::kBomb:
      return c.timeLimit > 0 ? Type::TimeBomb : Type::Bomb;
    case bubble::kRainbow:
      return Type::Rainbow;
    case bubble::kWidth:
      return Type::Width;
    case bubble::kHeight:
      return Type::Height;
    case bubble::kSomecolorDestroy:
      return Type::SomecolorDestroy;
    case bubble::kInfection:
      return c.randomBotherFlag ? Type::HindranceRand : Type::Infection;
    case bubble::kProliferation:
      return Type::Proliferation;
    case bubble::kTreasur:
      return Type::Treasur;
    case bubble::kTimeSkull:
      return Type::TimeSkull;
    case bubble::kTimeHindrance:
      return Type::TimeHindrance;
    case bubble::kTiemBase:
      return Type::TiemBase;
    case bubble::kSkull:
      return Type::Skull;
    case bubble::kWidthCreate:
      return Type::WidthCreate;
    case bubble::kHeightCreate:
      return Type::HeightCreate;
    default:
      return c.randomBaseFlag ? Type::Rand : Type::Max;
  }
}

TEST(GimmickEntries, EverySpecialBubbleOfTheShippedStagesHasItsEntryWithTheBoardsPicture) {
  std::map<int, std::set<int>> used;  // entry -> board kinds
  for (const auto* world : {&StageDataExtra::Stage(), &StageDataExtra::DifficultStage()}) {
    ASSERT_FALSE(world->empty());
    // Only the elements at odd indices are loaded as layouts: 1, 3, 5 and so on.
    for (size_t i = 1; i < world->size(); i += 2) {
      bubble::BoardSetup setup;
      setup.layout = (*world)[i];
      setup.moves = 30;
      bubble::BoardLogic board;
      ASSERT_TRUE(board.CreateBubbles(setup));
      for (const bubble::BoardCell& c : board.bubbles) {
        if (!c.shown) continue;
        Type t = EntryOf(c);
        // The set keeps each board kind once per entry, so the comparison below runs on distinct
        // pairs however many stages repeat a bubble.
        if (t != Type::Max) used[static_cast<int>(t)].insert(c.bubbleColor);
      }
    }
  }
  // Guards the loop below, which would pass without checking anything if no special bubble had
  // been collected.
  EXPECT_GE(used.size(), 10u) << "the stages show most gimmicks";
  for (const auto& [entry, kinds] : used) {
    for (int kind : kinds) {
      std::string_view board = bubble::kSpriteNames[kind];
      if (entry == static_cast<int>(Type::Rand)) continue;  // any plain colour, with the mark
      // The entry must show the same sprite name as the board. Entries that split one kind, such
      // as Bomb and TimeBomb, therefore share a picture name and are told apart by their marks and
      // texts.
      EXPECT_EQ(DescriptionItemManager::spriteNames[entry], board) << "entry " << entry;
    }
    EXPECT_FALSE(DescriptionItem::itemButtonText[entry].empty());
  }
}

}  // namespace
