// The house menu: opened by the house's menu button, it shows the mixing's word and the kitten
// count, and each of its buttons acts (or says why it cannot) over a closed menu.
#include "house/CatSelectWindow.h"
#include "house/HouseFixture.h"
#include "house/MixingRules.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"

namespace housetest {
namespace {

class HouseMenuTest : public HouseTest {
 protected:
  void Tap(const engine::Transform& t, int frames = 40) {
    input.Tap(ScreenOf(t));
    engine->RunFrames(frames);
  }
  MessageWindow* Menu() const { return House()->menuWindow.Get(); }
  engine::Transform& Item(const char* name) const {
    engine::Transform* t = shell::PopupContent(Menu())->Find(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  std::string Text(const char* name) const {
    return Item(name).gameObject().GetComponent<engine::UILabel>()->text();
  }
  void OpenMenu() {
    Tap(engine->Find("Menu Button")->transform());
    ASSERT_TRUE(Menu()->openFlag());
  }
};

TEST_F(HouseMenuTest, TheMenuShowsTheMixingAndItsButtonsAct) {
  save->data.babyCatCapacityCurrent = 2;
  OpenHouse();
  ASSERT_TRUE(Menu());
  EXPECT_FALSE(Menu()->openFlag());
  OpenMenu();
  EXPECT_TRUE(House()->CheckWindowOpen());  // the room ignores touches under it
  EXPECT_EQ(Text("Coupling Des"), "どうぶつを組み合わせると\nこどもが生まれるよ！");
  EXPECT_EQ(Text("Coupling Upper Limit"), "0/2");

  // The close button.
  Tap(Item("Close Button"));
  EXPECT_FALSE(Menu()->openFlag());
  EXPECT_FALSE(House()->CheckWindowOpen());

  // The house name: the menu gives way to the name window.
  OpenMenu();
  Tap(Item("House Name Button"));
  EXPECT_FALSE(Menu()->openFlag());
  MessageWindow* name = House()->nameInputWindow->window.Get();
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->openFlag());
  name->Close();
  engine->RunFrames(40);

  // The mixing: the selection opens in its mixing view.
  save->data.level = house::MixOkLevel;
  OpenMenu();
  Tap(Item("Coupling Button"));
  EXPECT_FALSE(Menu()->openFlag());
  CatSelectWindow* select = House()->catSelectWindow.Get();
  EXPECT_TRUE(select->IsOpen());
  EXPECT_TRUE(select->couplingFlag);
}

TEST_F(HouseMenuTest, BelowTheMixingLevelTheMenuSaysWhy) {
  save->data.newUser = 1;
  save->data.level = house::MixOkLevel - 1;
  OpenHouse();
  OpenMenu();
  Tap(Item("Coupling Button"));
  EXPECT_FALSE(House()->catSelectWindow->IsOpen());
  Header* header = engine->FindObjectOfType<Header>();
  ASSERT_TRUE(header);
  MessageWindow* why = header->levelShortageWindow.Get();
  ASSERT_TRUE(why);
  EXPECT_TRUE(why->openFlag());
  EXPECT_EQ(why->text(), "レベル" + std::to_string(house::MixOkLevel) + "で開放されるよ！");
}

}  // namespace
}  // namespace housetest
