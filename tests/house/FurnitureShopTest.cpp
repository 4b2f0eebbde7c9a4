// The house's furniture shop through its buttons: buying a bed with and without enough
// diamonds, placing it and taking it out, the pieces that always stay, and the NEW marks of the
// tabs, which go once the tab has been seen.
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/HouseFixture.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/ShopWindow.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "support/DiamondCountForTests.h"

namespace housetest {
namespace {

using T = ShopItemType;

class FurnitureShopTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    engine->preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey,
                                 MainManager::languageEnglish);
  }
  void Tap(const engine::Transform& t, int frames = 30) {
    input.Tap(ScreenOf(t));
    engine->RunFrames(frames);
  }
  MessageWindow* Popup() {
    return engine->FindIncludingInactive("Furniture Shop")->GetComponent<MessageWindow>();
  }
  ShopWindow* Shop() { return Popup()->window->GetComponent<ShopWindow>(); }
  BuyDiamondWindow* Dialog() { return engine->FindObjectOfType<BuyDiamondWindow>(true); }
  void OpenShop() {
    Tap(House()->shopButton->transform(), 40);
    ASSERT_TRUE(Popup()->openFlag());
  }
  void Buy(T type) {
    Tap(Shop()->RowOf(type)->buyDiamondButton->transform());
    ASSERT_TRUE(Dialog()->IsOpen());
    Tap(Dialog()->yesButton->transform());
  }
  std::optional<Tbl_User_Item> Bed(int item) {
    return Db().GetDataItemOne(ORMAccess::Bed, item, 0);
  }
  std::string BedPicture() { return House()->bed->itemSprite->spriteName; }
};

TEST_F(FurnitureShopTest, ABedIsBoughtOnlyWithTheDiamondsThenPlacedAndTakenOut) {
  save->data.level = 10;
  DiamondCountForTests::Set(save->data.diamondPoint, 4);
  OpenHouse();
  OpenShop();
  ShopWindow* shop = Shop();
  ASSERT_EQ(shop->baseCategory, ShopCategory::Bed);
  // Bed 1 is the new player's, bed 2 opens at level 7, beds 3 and 4 later.
  ShopItem* bed1 = shop->RowOf(T::Bed1);
  ShopItem* bed2 = shop->RowOf(T::Bed2);
  ASSERT_TRUE(bed1 && bed2);
  EXPECT_TRUE(bed1->haveFlag && bed1->useFlag);
  EXPECT_EQ(bed1->useButtonLabel->text(), "Remove");
  EXPECT_TRUE(bed2->buyDiamondButton->gameObject().activeSelf());
  EXPECT_FALSE(bed2->useButton->activeSelf());
  EXPECT_EQ(shop->RowOf(T::Bed3)->gradeLabel->text(), "Release at level18");
  EXPECT_EQ(shop->RowOf(T::Bed4)->gradeLabel->text(), "Release at level28");
  EXPECT_FALSE(shop->RowOf(T::Bed3)->buyDiamondButton->gameObject().activeSelf());
  // The white level words stand on their own dark plate in the buy button's place, whole on one
  // line; an open card has neither.
  auto plate = [](ShopItem* row) { return &row->gradeLabel->transform().parent()->gameObject(); };
  EXPECT_TRUE(plate(shop->RowOf(T::Bed3))->activeInHierarchy());
  EXPECT_EQ(plate(shop->RowOf(T::Bed3))->GetComponent<engine::UISprite>()->spriteName,
            "shop_grade_plate");
  EXPECT_EQ(shop->RowOf(T::Bed3)->gradeLabel->printedLines().size(), 1u);
  EXPECT_FALSE(plate(bed2)->activeSelf());

  // Four diamonds for a bed of five: nothing is taken and nothing is granted.
  Buy(T::Bed2);
  EXPECT_EQ(save->data.diamondPoint, 4);
  EXPECT_FALSE(Bed(2));
  EXPECT_FALSE(bed2->haveFlag);
  engine->FindIncludingInactive("Diamond Shortage")->GetComponent<MessageWindow>()->Close();
  Dialog()->Close();
  engine->RunFrames(30);

  // With five it is bought, stored with its price, and offered for placing.
  DiamondCountForTests::Set(save->data.diamondPoint, 5);
  Buy(T::Bed2);
  EXPECT_EQ(save->data.diamondPoint, 0);
  ASSERT_TRUE(Bed(2));
  EXPECT_EQ(Bed(2)->use_flag, ORMAccess::Waiting);
  EXPECT_TRUE(bed2->haveFlag);
  EXPECT_FALSE(bed2->useFlag);
  EXPECT_EQ(bed2->useButtonLabel->text(), "Select");
  Restart();
  EXPECT_EQ(save->data.diamondPoint, 0) << "the price is stored with the bed";
  ASSERT_TRUE(Bed(2));
  engine->preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  engine->preferences().SetInt(MainManager::settingButtonLanguageKey, MainManager::languageEnglish);
  OpenHouse();
  OpenShop();
  bed1 = Shop()->RowOf(T::Bed1);
  bed2 = Shop()->RowOf(T::Bed2);

  // Placing bed 2 takes bed 1 out of the house; the house shows bed 2.
  Tap(bed2->useButton->transform());
  EXPECT_EQ(Bed(2)->use_flag, ORMAccess::Cage1);
  EXPECT_EQ(Bed(1)->use_flag, ORMAccess::Get);
  EXPECT_EQ(BedPicture(), "bed_2");
  EXPECT_TRUE(bed2->useFlag);
  EXPECT_FALSE(bed1->useFlag);
  EXPECT_EQ(bed2->useButtonLabel->text(), "Remove");
  // Taking it out leaves the house without a bed; diamonds never move.
  Tap(bed2->useButton->transform());
  EXPECT_EQ(Bed(2)->use_flag, ORMAccess::Get);
  EXPECT_FALSE(House()->bed->itemSprite->gameObject().activeSelf());
  EXPECT_EQ(save->data.diamondPoint, 0);

  // The wall always stays: its button reads "Use" and does nothing.
  Tap(Shop()->TabOf(ShopCategory::Wall)->transform());
  ASSERT_EQ(Shop()->baseCategory, ShopCategory::Wall);
  ShopItem* wall = Shop()->RowOf(T::Wall1);
  EXPECT_EQ(wall->useButtonLabel->text(), "Use");
  Tap(wall->useButton->transform());
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Wall, 1, 0)->use_flag, ORMAccess::Cage1);
}

TEST_F(FurnitureShopTest, ATabsNewMarkGoesOnceTheTabIsSeen) {
  engine->preferences().SetInt(std::string(BuyDiamondWindow::FurnitureShopTabKey) + "43", -1);
  OpenHouse();
  engine->RunFrames(2);
  engine::GameObject* mark = &House()->shopButton->transform().Find("New")->gameObject();
  ASSERT_TRUE(mark->activeSelf()) << "the house's shop button says something is new";
  OpenShop();
  TabItem* bowl = Shop()->TabOf(ShopCategory::Bowl);
  TabItem* floor = Shop()->TabOf(ShopCategory::Floor);
  EXPECT_TRUE(bowl->newSprite->gameObject().activeSelf());
  EXPECT_FALSE(floor->newSprite->gameObject().activeSelf());
  Tap(bowl->transform());
  EXPECT_EQ(Shop()->baseCategory, ShopCategory::Bowl);
  EXPECT_FALSE(bowl->newSprite->gameObject().activeSelf());
  EXPECT_EQ(BuyDiamondWindow::GetTabKeyValue(ShopCategory::Bowl), 0);
  EXPECT_FALSE(mark->activeSelf());
  // The grid went back to its top and lists the bowls.
  EXPECT_NE(Shop()->RowOf(T::Bowl1), nullptr);
}

}  // namespace
}  // namespace housetest
