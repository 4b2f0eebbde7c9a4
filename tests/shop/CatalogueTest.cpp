// The diamond catalogue: every row's price, amount, category and what buying it adds.
#include <gtest/gtest.h>

#include <functional>

#include "ShopFixture.h"
#include "support/DiamondCountForTests.h"

namespace {

using C = ShopCategory;
using T = ShopItemType;

class CatalogueTest : public ShopFixture {};

// One purchase with its expected row and effect. The cases share one saved record, so `before` of
// a later case builds on `after` of an earlier one.
struct RowCase {
  T type;
  C category;
  int price;
  int addNum;
  // What the purchase adds, read from the record (or the databases) after it.
  std::function<int(ShopFixture&)> read;
  int before;  // the value before the purchase (set by `prepare`)
  int after;
};

TEST_F(CatalogueTest, EveryRowGrantsWhatItSays) {
  // Returns a reader that looks the record up when it is called, so the same reader gives the
  // value before and after the purchase.
  auto field = [](int SaveDataRecord::*m) {
    return [m](ShopFixture&) { return SaveData::instance->data.*m; };
  };
  // Counts the stored rows of one item, and a list that could not be read counts as 0.
  auto rows = [](int category, int item) {
    return [category, item](ShopFixture&) {
      auto list = SaveData::instance->oRMAccess->GetDataItemListByNo(category, item);
      return list ? static_cast<int>(list->size()) : 0;
    };
  };
  using R = SaveDataRecord;
  // The order matters: star bubbles go from 0 to 3 with the pack and from 3 to 4 with the single
  // one, and reflections go 0, 3, 4, 5 over three rows.
  std::vector<RowCase> cases = {
      {T::ContinueTicket, C::ContinueTicket, 10, 1, field(&R::continuePoint), 0, 1},
      {T::LifeUp, C::LifeUp, 10, 5, field(&R::chancePoint), 5, 10},
      {T::StarBubble, C::StarBubble, 18, 3, field(&R::starBubblePoint), 0, 3},
      {T::Reflection, C::Reflection, 15, 3, field(&R::reflectionPoint), 0, 3},
      {T::LifeLimitPlus, C::LifeLimitPlus, 150, 3, field(&R::chanceMax), 5, 8},
      {T::BombBubble, C::BombBubble, 15, 3, field(&R::bombBubblePoint), 0, 3},
      {T::AllColorBubble, C::AllColorBubble, 15, 3, field(&R::allColorBubblePoint), 0, 3},
      {T::SameColorBubble, C::SameColorBubble, 15, 3, field(&R::sameColorBubblePoint), 0, 3},
      {T::StagePlayUnlock, C::StageUnlock, 10, 1, field(&R::playLockStage), 12, 12 + 99999},
      {T::StarBubbleOne, C::StarBubble, 6, 1, field(&R::starBubblePoint), 3, 4},
      {T::ReflectionOne, C::Reflection, 5, 1, field(&R::reflectionPoint), 3, 4},
      {T::BombBubbleOne, C::BombBubble, 5, 1, field(&R::bombBubblePoint), 3, 4},
      {T::AllColorBubbleOne, C::AllColorBubble, 5, 1, field(&R::allColorBubblePoint), 3, 4},
      {T::SameColorBubbleOne, C::SameColorBubble, 5, 1, field(&R::sameColorBubblePoint), 3, 4},
      {T::ContinueTicket2, C::ContinueTicket, 10, 1, field(&R::continuePoint), 1, 2},
      {T::ReflectionOne2, C::Reflection, 5, 1, field(&R::reflectionPoint), 4, 5},
      {T::BuyCat1, C::BuyCat1, 15, 5, rows(1, 22), 0, 1},
  };
  const int capacityPrices[] = {10, 20, 30, 40, 50, 60, 70, 100, 130, 180, 260};
  // The capacity rows are consecutive types from 17 on, each adding one place. The first takes the
  // capacity from 1 to 2 for 10 diamonds, the eleventh from 11 to 12 for 260.
  for (int i = 0; i < 11; ++i) {
    cases.push_back({static_cast<T>(17 + i), C::CatCapacity, capacityPrices[i], 1,
                     field(&R::catCapacityCurrent), 1 + i, 2 + i});
  }
  cases.push_back(
      {T::BabyCapacity, C::BabyCatCapacity, 10, 5, field(&R::babyCatCapacityCurrent), 5, 10});
  const C furniture[] = {C::Bed, C::Bowl, C::Floor, C::Wall, C::Toy};
  const int furniturePrices[5][4] = {
      {0, 5, 10, 15}, {0, 5, 10, 15}, {0, 5, 10, 15}, {0, 5, 10, 15}, {5, 10, 15, 20}};
  for (int k = 0; k < 5; ++k) {
    for (int n = 1; n <= 4; ++n) {
      // The database numbers its categories 40 below the shop's.
      int category = static_cast<int>(furniture[k]) - 40;
      // Item 1 of beds, bowls, floors and walls is owned from the start.
      int owned = n == 1 && furniture[k] != C::Toy ? 1 : 0;
      // Furniture types start at 30 with four to a kind, so the third toy is 30 + 4 × 4 + 3 - 1 =
      // 48. For these rows addNum holds the item's number and not an amount, so buying item 3
      // still adds one row.
      cases.push_back({static_cast<T>(30 + k * 4 + n - 1), furniture[k], furniturePrices[k][n - 1],
                       n, rows(category, n), owned, owned + 1});
    }
  }
  // The mixing shortening needs running timers (its own test); the last row is not for sale.
  ASSERT_EQ(cases.size(), 49u);

  // The lock needs a lower value than the 99999 a new record holds, because at that value the
  // unlock row is refused, as the next test shows.
  Data().playLockStage = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto& row = BuyDiamondButton::Row(c.type);
    EXPECT_EQ(row.category, c.category);
    EXPECT_EQ(row.itemPrice, c.price);
    EXPECT_EQ(BuyDiamondButton::GetPriceButton(c.type), c.price);
    EXPECT_EQ(row.addNum, c.addNum);
    EXPECT_EQ(row.itemAtlasName, static_cast<int>(c.type) >= 30 ? "Shop" : "");
    EXPECT_EQ(c.read(*this), c.before);
    // Refilled for each case, so that no purchase fails for lack of diamonds and the price can be
    // read off as the difference from 1000.
    DiamondCountForTests::Set(Data().diamondPoint, 1000);
    ASSERT_TRUE(BuyDiamondButton::Purchase(c.type));
    EXPECT_EQ(Data().diamondPoint, 1000 - c.price);
    EXPECT_EQ(c.read(*this), c.after);
  }
  // The lives began at 5, gained 5 from the life row and 3 more from the limit row.
  EXPECT_EQ(Data().chancePoint, 13) << "the life limit raises the lives as well";
  EXPECT_EQ(loadedScenes.size(), 1u) << "only the new animal reloads the scene";
}

TEST_F(CatalogueTest, TheLastRowAndRowsThatWouldGrantNothingAreNotSold) {
  const auto& max = BuyDiamondButton::itemList.back();
  EXPECT_EQ(BuyDiamondButton::itemList.size(), 51u);
  EXPECT_EQ(max.category, C::None);
  EXPECT_EQ(max.itemPrice, 100);
  // 500 diamonds cover the price of any row tried here, so a refusal has another reason than the
  // balance.
  DiamondCountForTests::Set(Data().diamondPoint, 500);
  EXPECT_EQ(Data().playLockStage, 99999);
  // The last two values lie outside the 51 rows, one below and one above, and must be refused
  // without reading a row.
  for (T t : {T::Max, T::StagePlayUnlock, T::CouplingShortening, static_cast<T>(-1),
              static_cast<T>(77)}) {
    SCOPED_TRACE(static_cast<int>(t));
    EXPECT_FALSE(BuyDiamondButton::IsSellable(t));
    EXPECT_FALSE(BuyDiamondButton::Purchase(t));
  }
  // Furniture and animals are stored as database rows, so with the database closed they cannot be
  // granted and must not be charged. The balance is still 500 after seven refused purchases.
  save->oRMAccess->Close();
  EXPECT_FALSE(BuyDiamondButton::Purchase(T::Bed2));
  EXPECT_FALSE(BuyDiamondButton::Purchase(T::BuyCat1));
  EXPECT_EQ(Data().diamondPoint, 500);
  EXPECT_TRUE(BuyDiamondButton::Purchase(T::Reflection)) << "counters need no database row";
}

TEST_F(CatalogueTest, TextsStocksAndAtlases) {
  EXPECT_EQ(BuyDiamondButton::GetPriceButtonText(T::CatCapacity12), "260");
  EXPECT_EQ(BuyDiamondButton::GetDescriptionText(T::BombBubble), "周りのバブルを\n破壊します");
  // The same description with its line break taken out, for places that show it on one line.
  EXPECT_EQ(BuyDiamondButton::GetDescriptionTextNonNewLine(T::BombBubble),
            "周りのバブルを破壊します");
  EXPECT_EQ(BuyDiamondButton::GetTitleText(T::Toy3), "オモチャ3");
  SetJapanese(false);
  EXPECT_EQ(BuyDiamondButton::GetPriceButtonText(T::CatCapacity12), "260 Diamond");
  EXPECT_EQ(BuyDiamondButton::GetTitleText(T::Toy3), "Toy3");
  // An English player reads every description in English, the furniture's too.
  EXPECT_EQ(BuyDiamondButton::GetDescriptionText(T::Bed1), BuyDiamondButton::Row(T::Bed1).textEN);
  for (const auto& row : BuyDiamondButton::itemList) {
    if (row.textEN == "ダミー") continue;  // the catalogue's closing row, never shown
    // In UTF-8 kana begin with the byte 0xE3 and the common kanji with higher ones, so a byte from
    // there up means Japanese text. The bytes are read as unsigned because a signed char would be
    // negative and pass every time.
    for (unsigned char c : row.textEN) EXPECT_LT(c, 0xE3) << row.titleEN << ": " << row.textEN;
  }
  EXPECT_EQ(BuyDiamondButton::Row(T::Floor4).textJP, BuyDiamondButton::Row(T::Floor2).textJP);
  EXPECT_EQ(BuyDiamondButton::Row(T::Toy1).itemSpriteName, "shop_icon_attraction_1");
  EXPECT_EQ(BuyDiamondButton::Row(T::Wall3).lockLevel, 24);

  Data().chanceMax = 9;
  Data().sameColorBubblePoint = 4;
  EXPECT_EQ(BuyDiamondButton::GetItemPossession(T::LifeLimitPlus), 9);
  EXPECT_EQ(BuyDiamondButton::GetItemPossession(T::SameColorBubble), 4);
  // A row without a possession count answers -1, which cannot be confused with owning none.
  EXPECT_EQ(BuyDiamondButton::GetItemPossession(T::ContinueTicket2), -1);

  auto* sprite = engine->CreateObject("Icon")->AddComponent<engine::UISprite>();
  // The row's atlas name decides: furniture names the shop atlas, while the life row leaves the
  // name empty and falls back to the normal one.
  BuyDiamondButton::SetAtlas(BuyDiamondButton::Row(T::Bowl2), sprite);
  EXPECT_EQ(sprite->atlas, ShopAtlases::kShopAtlas);
  BuyDiamondButton::SetAtlas(BuyDiamondButton::Row(T::LifeUp), sprite);
  EXPECT_EQ(sprite->atlas, ShopAtlases::kNormalAtlas);
}

}  // namespace
