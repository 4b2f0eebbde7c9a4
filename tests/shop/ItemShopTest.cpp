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
#include "shop/ShopWindow.h"
#include "support/DiamondCountForTests.h"
#include "support/PriceMark.h"

#include <algorithm>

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
  void TapObject(const engine::Transform& t) {
    engine::Vector3 p = root->camera()->WorldToScreenPoint(t.position());
    input.Tap({p.x, p.y});
    engine->RunFrames(30);
  }

  engine::ScriptedInput input;
  std::unique_ptr<engine::UIEventSystem> events;
  engine::UIRoot* root = nullptr;
  Header* header = nullptr;
  shop::ItemShopParts parts;
};

TEST_F(ItemShopTest, TheGearsShopItemLeadsToABoughtItem) {
  DiamondCountForTests::Set(Data().diamondPoint, 20);
  int tickets = Data().continuePoint;
  ASSERT_EQ(header->shopWindow.Get(), parts.shopWindow);
  engine->RunFrames(1);
  // The bar's own shop button stays hidden; the gear menu's shop item asks the header.
  EXPECT_FALSE(parts.headerButton->activeSelf());
  header->gameObject().SendMessage("OpenShopWindow");
  engine->RunFrames(30);
  ASSERT_TRUE(parts.shopWindow->openFlag());
  ShopItem* row = parts.list->RowOf(T::ContinueTicket);
  ASSERT_NE(row, nullptr);
  // The stock above the list counts what the player keeps.
  ASSERT_FALSE(parts.list->possessionItemList.empty());
  EXPECT_EQ(parts.list->possessionItemList[0]->possessionLabel->text(),
            "x" + std::to_string(tickets));
  TapObject(row->buyDiamondButton->transform());
  ASSERT_TRUE(parts.dialog->IsOpen());
  EXPECT_EQ(parts.dialog->title->text(), "コンティニューチケット");
  EXPECT_EQ(parts.dialog->diamondText->text(), "x10");
  EXPECT_EQ(testsupport::DiamondBeforePrice(*parts.dialog->diamondText.Get()), "");
  Tap(0, -195);  // yes
  EXPECT_EQ(Data().diamondPoint, 10);
  EXPECT_EQ(Data().continuePoint, tickets + 1);
  EXPECT_FALSE(parts.dialog->IsOpen());
  EXPECT_TRUE(parts.shopWindow->openFlag()) << "the shop stays open for the next purchase";
  EXPECT_EQ(parts.list->possessionItemList[0]->possessionLabel->text(),
            "x" + std::to_string(tickets + 1));

  DiamondCountForTests::Set(Data().diamondPoint, 5);
  TapObject(row->buyDiamondButton->transform());
  Tap(0, -195);  // 5 diamonds are not enough
  EXPECT_EQ(Data().continuePoint, tickets + 1);
  EXPECT_EQ(Data().diamondPoint, 5);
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

TEST_F(ItemShopTest, TheListFollowsTheHouseAndIsOneColumn) {
  parts.shopWindow->Open();
  Data().catCapacityCurrent = 4;
  engine->Frame();
  const auto& list = parts.list->itemTypeList;
  EXPECT_NE(std::find(list.begin(), list.end(), T::CatCapacity5), list.end());
  Data().catCapacityCurrent = 12;
  Data().babyCatCapacityCurrent = 30;
  engine->Frame();
  for (T gone : {T::CatCapacity5, T::CatCapacity12, T::BabyCapacity})
    EXPECT_EQ(std::find(list.begin(), list.end(), gone), list.end());
  // One column, 110 apart, none greyed or owned.
  auto rows = parts.list->ShownRows();
  ASSERT_GE(rows.size(), 5u);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FLOAT_EQ(rows[i]->transform().localPosition.x, rows[0]->transform().localPosition.x);
    EXPECT_FLOAT_EQ(rows[i - 1]->transform().localPosition.y - rows[i]->transform().localPosition.y,
                    ShopWindow::normalItemDistanceY);
    EXPECT_FALSE(rows[i]->lockFlag || rows[i]->haveFlag);
  }
}

// The list is longer than its window: the wheel and a drag over it each bring the last item
// into reach (before, only the first four could be bought).
TEST_F(ItemShopTest, TheListScrollsToItsLastItemByWheelAndByDrag) {
  parts.shopWindow->Open();
  engine->RunFrames(30);
  auto rows = parts.list->ShownRows();
  ASSERT_GE(rows.size(), 6u);
  engine::GameObject& last = rows.back()->buyDiamondButton->gameObject();
  auto reachable = [&] {
    engine::Vector3 p = root->camera()->WorldToScreenPoint(last.transform().position());
    return engine::UIEventSystem::ObjectAt(*engine, {p.x, p.y}) == &last;
  };
  ASSERT_FALSE(reachable());
  // Over the middle of the list, between the rows' buttons.
  const engine::Vector2 over = Screen(-120, -40);
  for (int i = 0; i < 60 && !reachable(); ++i) {
    input.Wheel(over, -1).NextFrame();
    engine->RunFrames(1);
  }
  EXPECT_TRUE(reachable()) << "the wheel does not reach the last item";

  parts.list->draggablePanel->ResetPosition();
  engine->RunFrames(1);
  ASSERT_FALSE(reachable());
  for (int i = 0; i < 10 && !reachable(); ++i) {
    engine::Vector2 from = Screen(-120, -200), to = Screen(-120, 150);
    input.Down(from).NextFrame();
    for (int k = 1; k <= 10; ++k) input.Move(from + (to - from) * (k / 10.0f)).NextFrame();
    input.Up(to).NextFrame();
    engine->RunFrames(13);
  }
  EXPECT_TRUE(reachable()) << "a drag does not reach the last item";
}

}  // namespace
