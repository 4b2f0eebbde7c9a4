// Spending diamonds: the price, the grant and the buyer's use land together or not at all, with
// the refusals told apart; a failed commit or a stop half-way never loses diamonds nor gives an
// item free.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShopFixture.h"
#include "shopcore/Spend.h"
#include "support/DiamondCountForTests.h"

namespace {

using shopcore::SpendResult;
using T = ShopItemType;

class SpendTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    DiamondCountForTests::Set(Data().diamondPoint, 100);
    Data().reflectionPoint = 0;
    ASSERT_TRUE(save->Save());
  }
  int Price(T type) { return BuyDiamondButton::GetPriceButton(type); }
  // Every write of a player-record number is refused from now on, the way a full disk or a
  // locked file refuses the commit.
  void RefuseRecordWrites() {
    ASSERT_TRUE(save->oRMAccess->dbManager()->Execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Tbl_Data_Int BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END;"));
  }
  // What a fresh start reads back.
  SaveDataRecord Stored() { return Restart()->data; }
  // Uses one reflection of what was just bought, as the stage's reflect button does.
  static bool UseOne(SaveData& s) {
    if (s.data.reflectionPoint < 1) return false;
    --s.data.reflectionPoint;
    return true;
  }
};

TEST_F(SpendTest, APurchaseTakesThePriceGrantsTheUseAndStoresItAll) {
  int price = Price(T::ReflectionOne);
  EXPECT_EQ(shopcore::Spend(T::ReflectionOne, UseOne), SpendResult::Spent);
  EXPECT_EQ(Data().diamondPoint, 100 - price);
  auto stored = Stored();
  EXPECT_EQ(stored.diamondPoint, 100 - price);
  EXPECT_EQ(stored.reflectionPoint, BuyDiamondButton::Row(T::ReflectionOne).addNum - 1);
}

TEST_F(SpendTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    int diamonds;
    std::vector<T> rows;
    shopcore::SpendUse use;
    SpendResult expected;
  };
  const Case cases[] = {
      {"one diamond short",
       Price(T::ReflectionOne) - 1,
       {T::ReflectionOne},
       {},
       SpendResult::Short},
      {"short for the pair, enough for one",
       Price(T::BombBubbleOne),
       {T::BombBubbleOne, T::ReflectionOne},
       {},
       SpendResult::Short},
      {"no stage is locked", 100, {T::StagePlayUnlock}, {}, SpendResult::NotForSale},
      {"one row of two cannot be granted",
       100,
       {T::ReflectionOne, T::StagePlayUnlock},
       {},
       SpendResult::NotForSale},
      {"the buyer refuses the use",
       100,
       {T::ReflectionOne},
       [](SaveData&) { return false; },
       SpendResult::NotForSale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiamondCountForTests::Set(Data().diamondPoint, c.diamonds);
    Data().reflectionPoint = 0;
    Data().bombBubblePoint = 0;
    Data().playLockStage = 99999;  // no stage waits to be unlocked
    ASSERT_TRUE(save->Save());
    EXPECT_EQ(shopcore::Spend(c.rows, c.use), c.expected);
    EXPECT_EQ(Data().diamondPoint, c.diamonds);
    EXPECT_EQ(Data().reflectionPoint, 0);
    EXPECT_EQ(Data().bombBubblePoint, 0);
  }
}

TEST_F(SpendTest, AFailedCommitLeavesDiamondsAndItemsAsTheyWere) {
  RefuseRecordWrites();
  size_t postsBefore = poster.sent.size();
  EXPECT_EQ(shopcore::Spend(T::ReflectionOne, UseOne), SpendResult::Failed);
  EXPECT_EQ(Data().diamondPoint, 100) << "the record in memory agrees with the database again";
  EXPECT_EQ(Data().reflectionPoint, 0);
  EXPECT_EQ(poster.sent.size(), postsBefore) << "nothing is logged for a purchase not stored";
  auto stored = Stored();
  EXPECT_EQ(stored.diamondPoint, 100);
  EXPECT_EQ(stored.reflectionPoint, 0);
}

// A heart taken while the disk refused its save stays taken when a purchase fails beside it:
// the failed spend puts back only what it changed itself.
TEST_F(SpendTest, AFailedSpendKeepsTheOtherUnsavedChanges) {
  RefuseRecordWrites();
  Data().chancePoint = 4;
  Data().hammerPoint = 7;
  EXPECT_FALSE(save->Save());
  EXPECT_EQ(shopcore::Spend(T::ReflectionOne, UseOne), SpendResult::Failed);
  EXPECT_EQ(Data().chancePoint, 4);
  EXPECT_EQ(Data().hammerPoint, 7);
  EXPECT_EQ(Data().diamondPoint, 100);
  EXPECT_EQ(Data().reflectionPoint, 0);
  auto stored = Stored();
  EXPECT_EQ(stored.diamondPoint, 100);
  EXPECT_EQ(stored.reflectionPoint, 0);
}

TEST_F(SpendTest, AStopBetweenPriceAndGrantSettlesToNeither) {
  // The process dies after the price is taken and the record written inside the transaction,
  // before the commit: the next start finds both or neither, never one without the other.
  EXPECT_EXIT(
      {
        shopcore::Spend(T::ReflectionOne, [](SaveData& s) {
          s.Save();
          _exit(3);
          return true;
        });
      },
      ::testing::ExitedWithCode(3), "");
  auto stored = Stored();
  EXPECT_EQ(stored.diamondPoint, 100);
  EXPECT_EQ(stored.reflectionPoint, 0);
}

TEST_F(SpendTest, SeveralRowsAreBoughtTogether) {
  int price = Price(T::ReflectionOne) + Price(T::BombBubbleOne);
  EXPECT_EQ(shopcore::Spend({T::ReflectionOne, T::BombBubbleOne}), SpendResult::Spent);
  auto stored = Stored();
  EXPECT_EQ(stored.diamondPoint, 100 - price);
  EXPECT_EQ(stored.reflectionPoint, BuyDiamondButton::Row(T::ReflectionOne).addNum);
  EXPECT_EQ(stored.bombBubblePoint, BuyDiamondButton::Row(T::BombBubbleOne).addNum);
}

}  // namespace
