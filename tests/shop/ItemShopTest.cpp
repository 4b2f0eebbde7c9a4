// The shop as the player meets it: the header's shop button, the item list and the exchange
// dialog, all by touches on the screen.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/Input.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRoot.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/SceneChrome.h"
#include "shop/ItemShop.h"

namespace {

using T = ShopItemType;

class ItemShopTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    engine->SetInputSource(&input);
    events = std::make_unique<engine::UIEventSystem>(*engine);
    root = engine::UIRoot::Create(*engine);
    header = shell::AddHeader(*engine, *root);
    parts = shop::AddItemShop(*engine, *root, header);
    engine->RunFrames(2);
  }
  void TearDown() override {
    events.reset();
    ShopFixture::TearDown();
  }
  // Layout units (origin at the centre) to screen pixels (origin at the bottom left).
  static engine::Vector2 Screen(float x, float y) { return {x + 270, y + 480}; }
  void Tap(float x, float y) {
    input.Tap(Screen(x, y));
    engine->RunFrames(30);  // the touch, then the popup's animation
  }
  BuyDiamondButton* Button(T type) {
    for (auto* b : parts.buttons)
      if (b->itemType == type) return b;
    return nullptr;
  }

  engine::ScriptedInput input;
  std::unique_ptr<engine::UIEventSystem> events;
  engine::UIRoot* root = nullptr;
  Header* header = nullptr;
  shop::ItemShopParts parts;
};

TEST_F(ItemShopTest, TheHeadersShopButtonLeadsToABoughtItem) {
  Data().diamondPoint = 20;
  ASSERT_EQ(header->shopWindow.Get(), parts.shopWindow);
  Tap(-60, 370);  // the header's shop button
  ASSERT_TRUE(parts.shopWindow->openFlag());
  Tap(0, 80);  // reflection x3, the middle of the second row
  ASSERT_TRUE(parts.dialog->IsOpen());
  EXPECT_EQ(parts.dialog->title->text(), "反射 x3");
  EXPECT_EQ(parts.dialog->diamondText->text(), "x15");
  Tap(0, -195);  // yes
  EXPECT_EQ(Data().diamondPoint, 5);
  EXPECT_EQ(Data().reflectionPoint, 3);
  EXPECT_FALSE(parts.dialog->IsOpen());
  EXPECT_TRUE(parts.shopWindow->openFlag()) << "the shop stays open for the next purchase";

  Tap(0, 80);
  Tap(0, -195);  // 5 diamonds are not enough
  EXPECT_EQ(Data().reflectionPoint, 3);
  EXPECT_TRUE(parts.dialog->IsOpen());
  auto* notice = engine->FindIncludingInactive("Diamond Shortage")->GetComponent<MessageWindow>();
  EXPECT_TRUE(notice->openFlag());
  Tap(0, 0);  // dismisses the notice
  EXPECT_FALSE(notice->openFlag());
  Tap(190, 230);  // no
  EXPECT_FALSE(parts.dialog->IsOpen());
  Tap(0, -370);  // close
  EXPECT_FALSE(parts.shopWindow->openFlag());
}

TEST_F(ItemShopTest, TheCapacityOfferFollowsTheHouse) {
  auto* capacity = Button(T::CatCapacity2);
  ASSERT_NE(capacity, nullptr);
  parts.shopWindow->Open();
  Data().catCapacityCurrent = 4;
  engine->Frame();
  EXPECT_EQ(capacity->itemType, T::CatCapacity5);
  Data().catCapacityCurrent = 12;
  engine->Frame();
  EXPECT_FALSE(capacity->gameObject().activeSelf());
  Data().babyCatCapacityCurrent = 30;
  engine->Frame();
  EXPECT_FALSE(Button(T::BabyCapacity)->gameObject().activeSelf());
}

}  // namespace
