// The one grant of rewards: every category of the vocabulary, refused amounts, unlocks, cats and
// furniture awaiting the server, and the reward icons.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/GameObject.h"
#include "shell/HouseFurniture.h"
#include "support/DiamondCountForTests.h"

namespace {

using C = ShopCategory;

class ItemGrantTest : public ShopFixture {};

// Pairs a category with the record field it must raise, so one loop can set, grant and check them
// all.
struct CounterCase {
  C category;
  int SaveDataRecord::*field;
};

TEST_F(ItemGrantTest, CounterCategoriesAddSaveAndAnswerTheNewValue) {
  const CounterCase cases[] = {
      {C::ContinueTicket, &SaveDataRecord::continuePoint},
      {C::LifeUp, &SaveDataRecord::chancePoint},
      {C::StarBubble, &SaveDataRecord::starBubblePoint},
      {C::Reflection, &SaveDataRecord::reflectionPoint},
      {C::BombBubble, &SaveDataRecord::bombBubblePoint},
      {C::AllColorBubble, &SaveDataRecord::allColorBubblePoint},
      {C::SameColorBubble, &SaveDataRecord::sameColorBubblePoint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    // Starts from 2 and not from 0, so the answer 5 shows that the amount is added and that the
    // new total is returned, not the 3 granted.
    Data().*c.field = 2;
    EXPECT_EQ(BuyDiamondWindow::GetItem(c.category, 0, 3, 0, true), 5);
    EXPECT_EQ(Data().*c.field, 5);
  }
  // The diamond count is set through its test helper and not through a member pointer, so it
  // stands outside the loop.
  DiamondCountForTests::Set(Data().diamondPoint, 2);
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::Diamond, 0, 3, 0, true), 5);
  EXPECT_EQ(Data().diamondPoint, 5);
  // Every grant above asked for a reload with its last argument, yet a counter ignores the
  // request.
  EXPECT_TRUE(loadedScenes.empty()) << "counters never reload the scene";
  // Reading the record back after a restart shows that the grants themselves saved it, as the test
  // never calls a save.
  auto* reloaded = Restart();
  EXPECT_EQ(reloaded->data.reflectionPoint, 5);
  EXPECT_EQ(reloaded->data.diamondPoint, 5);
  EXPECT_EQ(reloaded->data.sameColorBubblePoint, 5);
}

TEST_F(ItemGrantTest, LivesGoAboveTheMaximumAndTheLimitRaisesBoth) {
  Data().chancePoint = 5;
  Data().chanceMax = 5;
  // The maximum is 5, but a grant is not held to it: 5 + 3 = 8.
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::LifeUp, 0, 3, 0, true), 8);
  EXPECT_EQ(Data().chancePoint, 8);
  Data().chancePoint = 4;
  // The limit's grant answers the new maximum, 5 + 3 = 8, while the lives rise by the same amount
  // from 4 to 7.
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::LifeLimitPlus, 0, 3, 0, false), 8);
  EXPECT_EQ(Data().chancePoint, 7);
  EXPECT_EQ(Data().chanceMax, 8);
}

TEST_F(ItemGrantTest, AmountsBelowOneAreRefusedAndHugeOnesDoNotWrap) {
  DiamondCountForTests::Set(Data().diamondPoint, 10);
  // GetItem answers 0 for a refusal and GrantItem answers false. The unlock is tried too, since
  // there the amount is a number of stages.
  for (int amount : {0, -5}) {
    EXPECT_EQ(BuyDiamondWindow::GetItem(C::Diamond, 0, amount, 0, false), 0);
    EXPECT_FALSE(BuyDiamondWindow::GrantItem(C::StageUnlock, 3, amount, 0, false));
  }
  EXPECT_EQ(Data().diamondPoint, 10);
  // The count already holds 10, so a plain addition would overflow. The sum stops at INT_MAX, and
  // five more leave it there.
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::Diamond, 0, INT_MAX, 0, false), INT_MAX);
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::Diamond, 0, 5, 0, false), INT_MAX);
}

TEST_F(ItemGrantTest, CategoriesThisClientDoesNotGrantChangeNothing) {
  Data().catCapacityCurrent = 3;
  DiamondCountForTests::Set(Data().diamondPoint, 7);
  // Some of these, such as the cat capacity and the first cat, are sold in the diamond catalogue
  // but are still refused by this grant. The last two numbers have no name in the vocabulary, and
  // 46 even lies between the house categories.
  for (C c : {C::None, C::AdFree, C::Coin, C::GachaTicket, C::StagePlayUnlock, C::CatCapacity,
              C::BabyCatCapacity, C::Diamond_3, C::BuyCat1, C::CouplingShortening, C::FurnitureMax,
              static_cast<C>(46), static_cast<C>(999)}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(BuyDiamondWindow::GetItem(c, 1, 1, 0, true), 0);
    EXPECT_FALSE(BuyDiamondWindow::CanGrant(c, 1));
  }
  // The counts were set to values other than zero beforehand, so both a reset and an addition
  // would show.
  EXPECT_EQ(Data().catCapacityCurrent, 3);
  EXPECT_EQ(Data().diamondPoint, 7);
  EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(ItemGrantTest, StageUnlockRaisesStarsWritesRowsAndNeverLowers) {
  Data().stageStars = {3, 1};
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  // For an unlock the second argument is the stars and the third the number of stages. Two stars
  // for five stages turn {3, 1} into {3, 2, 2, 2, 2}: the first keeps its better result, the
  // second is raised and three are added. The answer is 0 although the grant succeeded, so it
  // cannot be used to detect a refusal.
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::StageUnlock, 2, 5, 0, false), 0);
  EXPECT_EQ(Data().stageStars, (std::vector<int>{3, 2, 2, 2, 2}));
  // The unlock also switches to the world it applies to, which is why the test starts in the other
  // mode.
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Normal);
  // The stage rows are kept per world, 0 for normal and 1 for difficult, and their stage numbers
  // start at 1 while the star list starts at 0.
  EXPECT_EQ(save->oRMAccess->GetStageList(0).size(), 5u);
  EXPECT_EQ(save->oRMAccess->GetStage(0, 1).Stage_Data, 3);
  EXPECT_EQ(save->oRMAccess->GetStage(0, 5).Stage_Data, 2);
  EXPECT_GE(Data().level, 1);

  EXPECT_EQ(BuyDiamondWindow::GetItem(C::DifficultStageUnlock, 3, 2, 0, false), 0);
  // The difficult world keeps its stars in a list of its own, so three stars for two stages leave
  // the normal list as it was.
  EXPECT_EQ(save->stageStarsData.difficult, (std::vector<int>{3, 3}));
  EXPECT_EQ(save->oRMAccess->GetStage(1, 2).Stage_Data, 3);
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Difficult);
}

TEST_F(ItemGrantTest, UnlocksStopAtTheWorldsStageCountAndStarsStayInRange) {
  // The mode is set before the total is asked for, so that the total and the unlock concern the
  // same world.
  WorldManager::worldMode = WorldManager::Mode::Normal;
  int total = WorldManager::GetStageTotal();
  ASSERT_GT(total, 0);
  // Both arguments are far out of range: 99 stars are cut to 3 and a million stages to the world's
  // total, in the record and in the database alike.
  BuyDiamondWindow::GetItem(C::StageUnlock, 99, 1'000'000, 0, false);
  EXPECT_EQ(static_cast<int>(Data().stageStars.size()), total);
  EXPECT_EQ(Data().stageStars.front(), 3);
  EXPECT_EQ(static_cast<int>(save->oRMAccess->GetStageList(0).size()), total);
}

TEST_F(ItemGrantTest, CatsAndFurnitureWaitForTheServerAndReloadWhenAsked) {
  size_t catsBefore = save->tbl_user_catList.size();
  // The fourth argument is stored with the cat as state04 and sent along in its report. As with
  // unlocks, the answer of a successful house grant is 0.
  EXPECT_EQ(BuyDiamondWindow::GetItem(C::Cat, 9, 1, 40, true), 0);
  auto cat = ItemRow(1, 9);
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->use_flag, ORMAccess::Waiting);
  EXPECT_EQ(cat->state04, 40);
  EXPECT_EQ(save->tbl_user_catList.size(), catsBefore + 1) << "the owned cats are reloaded";
  // A second cat of the same kind gets the next identity number.
  BuyDiamondWindow::GetItem(C::Cat, 9, 1, 0, false);
  // The last argument is the identity number. It counts from 0 within one kind, so the second cat
  // 9 has number 1.
  EXPECT_TRUE(ItemRow(1, 9, 1));

  BuyDiamondWindow::GetItem(C::Bed, 3, 1, 0, true);
  EXPECT_EQ(ItemRow(2, 3)->use_flag, ORMAccess::Waiting);
  BuyDiamondWindow::GetItem(C::Food, 1, 1, 0, false);
  EXPECT_TRUE(ItemRow(7, 1, 1)) << "food 1 is owned from the start; the grant is a second row";

  auto reports = Reports();
  // One report for each of the four grants, in the order they were made. The fields read here
  // carry the category number, the item and its identity number, so the two cats differ in the
  // third.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].Field("action_state01"), "1");
  EXPECT_EQ(reports[0].Field("action_state02"), "9");
  EXPECT_EQ(reports[0].Field("action_state03"), "0");
  EXPECT_EQ(reports[0].Field("user_state01"), "40");
  EXPECT_EQ(reports[1].Field("action_state03"), "1");
  EXPECT_EQ(reports[2].Field("action_state01"), "2");
  // Only the first cat and the bed asked for a reload.
  EXPECT_EQ(loadedScenes.size(), 2u);
}

TEST_F(ItemGrantTest, HouseItemsOutOfRangeAddNothingButStillReload) {
  // The numbers sit just outside what exists: cats on both sides of their range, a fifth bed and a
  // second food. Boards, windows and dangles have no items, so even number 1 is refused.
  for (auto [c, id] : {std::pair{C::Cat, 0},
                       {C::Cat, 32},
                       {C::Bed, 5},
                       {C::Board, 1},
                       {C::Window, 1},
                       {C::Dangle, 1},
                       {C::Food, 2}}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_FALSE(BuyDiamondWindow::CanGrant(c, id));
    EXPECT_EQ(BuyDiamondWindow::GetItem(c, id, 1, 0, true), 0);
    EXPECT_EQ(ItemRows(static_cast<int>(c) - 40, id), id == 1 && c == C::Food ? 1u : 0u);
  }
  // The reload follows the caller's request and not the success of the grant, so seven refused
  // items still give seven reloads.
  EXPECT_EQ(loadedScenes.size(), 7u);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ItemGrantTest, NoUserDatabaseMeansNoHouseGrant) {
  save->oRMAccess->Close();
  // Bed 2 is a valid item, so the closed database is the only reason left for the refusal.
  EXPECT_FALSE(BuyDiamondWindow::CanGrant(C::Bed, 2));
  EXPECT_FALSE(BuyDiamondWindow::GrantItem(C::Bed, 2, 1, 0, false));
  EXPECT_TRUE(Reports().empty()) << "nothing is reported for a row that was never stored";
}

TEST_F(ItemGrantTest, TablesOfTheHouseCategories) {
  // The expected answers of the five lookups for one category. A `first` of Max means that no shop
  // row belongs to it, and a `newValue` of -1 that it is not a house category.
  struct Row {
    C c;
    int num;
    ShopItemType first;
    const char* post;
    const char* sprite;
    int newValue;
  };
  // An item count and a shop row do not depend on each other: cats and food have items but no
  // first shop row. Boards, windows and dangles have no items, yet they still have a post code and
  // a sprite name.
  const Row rows[] = {
      {C::Cat, 4, ShopItemType::Max, "c", "", 0},
      {C::Bed, 4, ShopItemType::Bed1, "h", "bed_2", 0},
      {C::Bowl, 4, ShopItemType::Bowl1, "b", "bowl_2", 0},
      {C::Board, 0, ShopItemType::Max, "t", "pool_2", 0},
      {C::Floor, 4, ShopItemType::Floor1, "f", "floor_2", 0},
      {static_cast<C>(46), 0, ShopItemType::Max, "", "", -1},
      {C::Food, 1, ShopItemType::Max, "fd", "food_2", 0},
      {C::Wall, 4, ShopItemType::Wall1, "w", "wall_2", 0},
      {C::Window, 0, ShopItemType::Max, "wd", "window_2", 0},
      {static_cast<C>(50), 0, ShopItemType::Max, "", "", -1},
      {C::Dangle, 0, ShopItemType::Max, "d", "decoration_2", 0},
      {C::Toy, 4, ShopItemType::Toy1, "to", "attraction_2", 0},
      {C::Diamond, 0, ShopItemType::Max, "", "", -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.c));
    EXPECT_EQ(BuyDiamondWindow::GetItemNum(r.c), r.num);
    EXPECT_EQ(BuyDiamondWindow::GetItemType(r.c), r.first);
    EXPECT_EQ(BuyDiamondWindow::GetItemPost(r.c), r.post);
    // Item 2 is asked for throughout, and its number ends up as the suffix of the name, also for
    // categories that have no items.
    EXPECT_EQ(BuyDiamondWindow::GetItemSpriteName(r.c, 2), r.sprite);
    EXPECT_EQ(BuyDiamondWindow::GetTabNewValue(r.c), r.newValue);
  }
  // The furniture table every other part reads holds the same counts and NEW marks.
  for (const auto& f : shell::HouseFurniture::All()) {
    SCOPED_TRACE(f.name);
    auto c = static_cast<C>(f.shopCategory);
    EXPECT_EQ(BuyDiamondWindow::GetItemNum(c), f.itemCount);
    EXPECT_EQ(BuyDiamondWindow::GetTabNewValue(c), f.newMark);
  }
  EXPECT_EQ(BuyDiamondWindow::GetShopItemSpriteName(C::Bed, 2), "shop_icon_bed_2");
}

class RewardIconTest : public ShopFixture {
 protected:
  engine::UISprite* Icon() {
    auto* o = engine->CreateObject("Icon");
    // The position and the uneven scale differ from the defaults, so a helper that overwrites them
    // or works from the wrong axis gives a visibly different result.
    o->transform().localPosition = {5, 6, 0};
    o->transform().localScale = {2, 1, 1};
    return o->AddComponent<engine::UISprite>();
  }
};

TEST_F(RewardIconTest, IconsByCategoryAndTheEmptyFallback) {
  auto* icon = Icon();
  EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, C::Reflection, 0), "reflect");
  EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, C::StageUnlock, 0), "frame_6_1");
  EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, C::Diamond, 0), "diamond");
  // Icons of the plain categories leave the position alone. Only the house items shift it, as the
  // next test shows.
  EXPECT_EQ(icon->gameObject().transform().localPosition, engine::Vector3(5, 6, 0));
  // None of these pairs has an icon. The sprite's own name is cleared as well as the answer, so a
  // reused icon does not go on showing the diamond from before.
  for (auto [c, id] : {std::pair{C::Dangle, 1}, {C::Bed, 5}, {C::Cat, 0}, {C::Coin, 1}}) {
    EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, c, id), "");
    EXPECT_EQ(icon->spriteName, "");
  }
  // The cat's icon below relies on the loaded cat table, so an empty table stops the test here
  // with a clear cause.
  ASSERT_FALSE(save->mst_catList.empty());
  EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, C::Cat, 1), "cat1_1");
  EXPECT_EQ(icon->atlas, ShopAtlases::CatAtlas(1));

  auto* label = engine->CreateObject("Name")->AddComponent<engine::UILabel>();
  BuyDiamondWindow::NotSupport(icon, label);
  EXPECT_EQ(label->text(), "バージョン未対応");
  EXPECT_EQ(icon->spriteName, "block_24_1");
  SetJapanese(false);
  BuyDiamondWindow::NotSupport(icon, label);
  EXPECT_EQ(label->text(), "Version not supported");
}

TEST_F(RewardIconTest, DressingTheSameIconTwiceMovesItOnce) {
  auto* icon = Icon();
  auto& t = icon->gameObject().transform();
  EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, C::Bed, 2), "shop_icon_bed_2");
  EXPECT_EQ(icon->atlas, "Shop");
  // The first dressing with a house item takes z from 0 to -10 and keeps x and y.
  EXPECT_EQ(t.localPosition, engine::Vector3(5, 6, -10));
  // The height follows the width's scale of 2 and not its own old value of 1: 2 × 0.761 = 1.522.
  EXPECT_FLOAT_EQ(t.localScale.y, 2 * 0.761f);
  BuyDiamondWindow::SetSpriteName(icon, C::Toy, 4);
  BuyDiamondWindow::SetSpriteName(icon, C::Cat, 3);
  // Two more dressings have run by now. If each one moved the icon, z would be at -30 here.
  EXPECT_EQ(t.localPosition, engine::Vector3(5, 6, -10));
  EXPECT_FLOAT_EQ(t.localScale.y, 2 * 0.761f);
}

TEST_F(RewardIconTest, FurnitureTabsAndTheirNewMarks) {
  auto* tab = Icon();
  BuyDiamondWindow::SetTabSprite(tab, C::Bowl, true);
  EXPECT_EQ(tab->spriteName, "shop_tab_icon_5_on");
  BuyDiamondWindow::SetTabSprite(tab, C::Toy, false);
  EXPECT_EQ(tab->spriteName, "shop_tab_icon_10");
  // With nothing stored in the preferences, no category from 41 to 52 counts as new.
  for (int c = 41; c <= 52; ++c) EXPECT_FALSE(BuyDiamondWindow::GetTabIsNew(static_cast<C>(c)));
  // The key ends in the category's number, 43 for bowls. The stored -1 is below the current mark
  // of 0, so the tab shows as new.
  engine->preferences().SetInt("FurnitureShopTabKey43", -1);
  EXPECT_TRUE(BuyDiamondWindow::GetTabIsNew(C::Bowl));
  BuyDiamondWindow::UpdateTabKeyValue(C::Bowl);
  // The fallback of 5 tells a stored 0 from a missing key: the update must have written the
  // current mark.
  EXPECT_EQ(engine->preferences().GetInt("FurnitureShopTabKey43", 5), 0);
  EXPECT_FALSE(BuyDiamondWindow::GetTabIsNew(C::Bowl));
}

}  // namespace
