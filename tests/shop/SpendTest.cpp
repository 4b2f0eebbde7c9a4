// Spending diamonds: the price, the grant and the buyer's use land together or not at all, with
// the refusals told apart; a failed commit or a stop half-way never loses diamonds nor gives an
// item free.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShopFixture.h"
#include "shopcore/Spend.h"
#include "support/DiamondCountForTests.h"
#include "support/ReadOnlyFolder.h"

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

// The house's two spends on a run that cannot save: the mix shortening and the new animal put
// back all they changed, the running mixes and the cat rows in memory too, reload nothing and
// tell the server nothing.
TEST_F(SpendTest, TheHousesSpendsOnARunThatCannotSavePutEverythingBack) {
  struct Case {
    const char* what;
    T row;
    bool readOnlyFolder;  // else the database refuses the record's writes
  };
  const Case cases[] = {
      {"the mix shortening, writes refused", T::CouplingShortening, false},
      {"the new animal, writes refused", T::BuyCat1, false},
      {"the mix shortening, a read-only folder", T::CouplingShortening, true},
      {"the new animal, a read-only folder", T::BuyCat1, true},
  };
  constexpr int kNewAnimal = 22;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();  // a connection of its own: the case before refuses nothing here
    ASSERT_TRUE(save->oRMAccess->dbManager()->Execute(
        "DELETE FROM Tbl_User_Item WHERE category_id = ? AND item_id IN (3, 7, ?)",
        {static_cast<int>(ORMAccess::Cat), kNewAnimal}));
    DiamondCountForTests::Set(Data().diamondPoint, 100);
    loadedScenes.clear();
    // Cats 3 and 7 are mixing, with 5000 s to go.
    for (int cat : {3, 7})
      save->oRMAccess->InsertDataItem(ORMAccess::Cat, cat, 0, 0, 0, 100, 5000, ORMAccess::Coupling);
    save->LoadUserCat();
    save->LoadCouplingCat();
    ASSERT_EQ(save->couplingCatList.size(), 2u);
    ASSERT_TRUE(save->Save());
    std::optional<testsupport::ReadOnlyFolder> readOnly;
    if (c.readOnlyFolder) {
      readOnly.emplace(dir.path());
      if (!readOnly->ok()) GTEST_SKIP() << "this process writes whatever the modes say";
      Restart();
      ASSERT_TRUE(save->oRMAccess && save->oRMAccess->readOnly());
    } else {
      RefuseRecordWrites();
    }
    const size_t catRows = save->tbl_user_catList.size();
    const size_t postsBefore = poster.sent.size();
    EXPECT_NE(shopcore::Spend(c.row), SpendResult::Spent);
    EXPECT_EQ(Data().diamondPoint, 100);
    ASSERT_EQ(save->couplingCatList.size(), 2u) << "the mixes still run";
    EXPECT_FLOAT_EQ(save->couplingCatList[0].restTime, 5000);
    EXPECT_FALSE(save->couplingFinish);
    EXPECT_EQ(save->tbl_user_catList.size(), catRows);
    EXPECT_EQ(poster.sent.size(), postsBefore) << "no report of a cat that was never stored";
    EXPECT_TRUE(loadedScenes.empty()) << "nothing to show again";
    // A running mix still counts down, and the shortening is still for sale.
    engine->RunFrames(1);
    EXPECT_EQ(save->couplingCatList.size(), 2u);
    EXPECT_TRUE(BuyDiamondButton::IsSellable(T::CouplingShortening));
    if (readOnly) {
      DestroySave();
      readOnly.reset();
    }
    // The next start finds the mixes running and no new animal.
    SaveData* next = Restart();
    EXPECT_EQ(next->data.diamondPoint, 100);
    EXPECT_EQ(next->couplingCatList.size(), 2u);
    EXPECT_EQ(ItemRows(ORMAccess::Cat, kNewAnimal), 0u);
  }
}

}  // namespace
