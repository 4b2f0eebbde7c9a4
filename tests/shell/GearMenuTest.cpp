// The gear menus' fan, their items' switches and pictures, and the waiting wheel.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/UIRoot.h"
#include "shell/BackKeyLayers.h"
#include "shell/GearSetting.h"
#include "shell/LocalNotification.h"
#include "shell/ProgressBar.h"
#include "shell/UiBuilder.h"

namespace {

using engine::Vector3;

// The builders wire the menus by hand: an engine node carries the component, and its sprite
// handles are filled in before the first frame runs. That first frame folds the menu, so each gear
// test steps one frame before it taps anything, and the positions given here are the open ones the
// items must come back to.
class GearMenuTest : public shelltest::ShellTest {
 protected:
  // Each item is a sprite under a holder of its own. The menu slides the holder between the gear
  // and the open position while it fades and switches the sprite, so tests read positions from the
  // parent and alpha from the sprite itself.
  engine::UISprite* Item(engine::GameObject* menu, const char* name, Vector3 open) {
    const shell::UiBuilder ui{engine()};
    engine::GameObject* holder =
        ui.Node(&menu->transform(), {.name = std::string(name) + "Holder", .pos = open});
    return ui.Sprite(&holder->transform(), {.name = name, .sprite = "x", .size = {60, 60}});
  }
  GearSetting* Stage() {
    const shell::UiBuilder ui{engine()};
    engine::GameObject* menu = ui.Node(nullptr, {.name = "GearMenu"});
    auto* g = menu->AddComponent<GearSetting>();
    g->GearSprite = ui.Sprite(&menu->transform(), {.name = "Gear", .sprite = "menu_gear"});
    g->GearSprite.Get()->transform().localEulerAngles = {0, 0, -360};
    g->SoundSprite = Item(menu, "Sound", {-80, 0, 0});
    g->NotificationSprite = Item(menu, "Notification", {-70, -72, 0});
    g->ShopSprite = Item(menu, "Shop", {0, -88, 0});
    g->filter = ui.Node(nullptr, {.name = "Filter"});
    g->filter.Get()->SetActive(false);
    return g;
  }
  GearSetting2* Screens() {
    const shell::UiBuilder ui{engine()};
    engine::GameObject* menu = ui.Node(nullptr, {.name = "GearMenu2"});
    auto* g = menu->AddComponent<GearSetting2>();
    g->GearSprite = ui.Sprite(&menu->transform(), {.name = "Gear", .sprite = "menu_gear"});
    g->SoundSprite = Item(menu, "Sound", {0, -65, 0});
    g->NotificationSprite = Item(menu, "Notification", {0, -135, 0});
    g->ShopSprite = Item(menu, "Shop", {0, -205, 0});
    g->SettingSprite = Item(menu, "Setting", {0, -275, 0});
    g->Frame =
        ui.Sprite(&menu->transform(), {.name = "Frame", .sprite = "gear_frame", .size = {76, 290}});
    g->newLabel = ui.Node(&menu->transform(), {.name = "New", .pos = {20, 10, 0}});
    return g;
  }
  // Works only for sprites made by Item, whose parent is the holder. The gear hangs straight under
  // the menu, so for it this would give the menu's position.
  static Vector3 HolderAt(engine::Handle<engine::UISprite>& s) {
    return s.Get()->transform().parent()->localPosition;
  }
};

TEST_F(GearMenuTest, TheItemsFanOutInFourFramesAndFoldBack) {
  GearSetting* g = Stage();
  Frames(1);
  // Folded at the first frame: holders at the gear, items clear and off.
  EXPECT_EQ(HolderAt(g->SoundSprite), Vector3{});
  EXPECT_FALSE(g->SoundSprite.Get()->gameObject().activeSelf());
  // Open is a toggle that returns the new state: true here, false on the second call below. The
  // filter follows at once, while the items need four frames.
  EXPECT_TRUE(g->Open());
  EXPECT_TRUE(g->filter.Get()->activeSelf());
  // Alpha gains 0.25 a frame, so two frames give 0.5, and everything else follows that share: the
  // shop holder stands at -88 × 0.5 = -44.
  Frames(2);
  EXPECT_FLOAT_EQ(g->SoundSprite.Get()->alpha(), 0.5f);
  EXPECT_EQ(HolderAt(g->ShopSprite), (Vector3{0, -44, 0}));
  EXPECT_EQ(g->GearSprite.Get()->transform().localEulerAngles, (Vector3{0, 0, -180}));
  Frames(2);
  EXPECT_FLOAT_EQ(g->NotificationSprite.Get()->alpha(), 1);
  EXPECT_EQ(HolderAt(g->NotificationSprite), (Vector3{-70, -72, 0}));
  EXPECT_FALSE(g->Open());
  EXPECT_FALSE(g->filter.Get()->activeSelf());
  Frames(4);
  EXPECT_FALSE(g->ShopSprite.Get()->gameObject().activeSelf());
  EXPECT_EQ(HolderAt(g->ShopSprite), Vector3{});
}

// The second tap undoes the first before any frame has run, so nothing has faded in after four
// frames. Close then differs from a closing tap in one way: it folds the items but leaves the
// filter on, which is why the filter is expected active at the end.
TEST_F(GearMenuTest, TwoTapsInOneFrameLeaveItClosedAndCloseLeavesTheFilter) {
  GearSetting* g = Stage();
  Frames(1);
  g->Open();
  g->Open();
  Frames(4);
  EXPECT_FALSE(g->openFlag);
  EXPECT_FALSE(g->filter.Get()->activeSelf());
  EXPECT_FLOAT_EQ(g->SoundSprite.Get()->alpha(), 0);
  g->Open();
  Frames(4);
  g->Close();
  Frames(4);
  EXPECT_FALSE(g->SoundSprite.Get()->gameObject().activeSelf());
  EXPECT_TRUE(g->filter.Get()->activeSelf());
  EXPECT_TRUE(g->Open()) << "the next tap treats the menu as closed";
}

TEST_F(GearMenuTest, WithoutSpeedTheMenuNeverMoves) {
  // The fold at the first frame doesn't depend on the speed. The sound holder was built at x = -80
  // and is expected at zero even though alpha can't change, so a menu without speed stays folded
  // however long it runs.
  GearSetting* g = Stage();
  g->alphaSpeed = 0;
  Frames(1);
  g->Open();
  Frames(10);
  EXPECT_FLOAT_EQ(g->SoundSprite.Get()->alpha(), 0);
  EXPECT_EQ(HolderAt(g->SoundSprite), Vector3{});
}

TEST_F(GearMenuTest, TheStageSoundItemMutesMusicAndEffectsTogetherAndSaysSo) {
  GearSetting* g = Stage();
  Frames(1);
  EXPECT_EQ(g->SoundSprite.Get()->spriteName, "menu_sound_on_jp");
  store.record.muteFlag = false;
  store.record.muteSEFlag = true;  // whatever they were, they end up alike
  // The effects flag takes the music's new value and isn't flipped by itself. Starting from false
  // and true, separate flips would give true and false, but both must end up true.
  g->ToggleMute();
  EXPECT_TRUE(store.record.muteFlag);
  EXPECT_TRUE(store.record.muteSEFlag);
  EXPECT_EQ(g->SoundSprite.Get()->spriteName, "menu_sound_off_jp");
  g->ToggleMute();
  EXPECT_FALSE(store.record.muteFlag);
  EXPECT_FALSE(store.record.muteSEFlag);
  EXPECT_EQ(g->SoundSprite.Get()->spriteName, "menu_sound_on_jp");
  EXPECT_GE(store.saves, 2);
  // The button language picks the pictures.
  engine().preferences().SetInt("Setting_Language_Button_Key", 1);
  // The picture is chosen when InitMute runs, so it is called again after the language preference
  // changes. Value 1 gives the name without the _jp ending.
  g->InitMute();
  EXPECT_EQ(g->SoundSprite.Get()->spriteName, "menu_sound_on");
}

TEST_F(GearMenuTest, SwitchingTheNotificationOffWithdrawsTheScheduledOnes) {
  GearSetting* g = Stage();
  Frames(1);
  Zqv::LocalNotification::SetNotificationAndroid(1, "t", "x", "", "", 600, true);
  ASSERT_EQ(Zqv::LocalNotification::Ids(), std::vector<int>{1});
  g->ToggleNotification();
  // The flag is reversed: true means notifications are off, hence the off picture and the empty id
  // list.
  EXPECT_TRUE(store.record.notificationFlag);
  EXPECT_EQ(g->NotificationSprite.Get()->spriteName, "menu_life_off_jp");
  EXPECT_TRUE(notifications->Called("cancelNotification"));
  EXPECT_TRUE(Zqv::LocalNotification::Ids().empty());
  // Switched on again nothing is withdrawn, and the next pause schedules as before.
  size_t calls = notifications->calls().size();
  g->ToggleNotification();
  EXPECT_FALSE(store.record.notificationFlag);
  EXPECT_EQ(notifications->calls().size(), calls);
  EXPECT_EQ(g->NotificationSprite.Get()->spriteName, "menu_life_on_jp");
}

TEST_F(GearMenuTest, TheScreensMenuGrowsItsFrameCarriesTheBadgeAndSwitchesTheMusicOnly) {
  GearSetting2* g = Screens();
  Frames(1);
  EXPECT_FALSE(g->Frame.Get()->gameObject().activeSelf());
  g->Open();
  Frames(2);
  // Half open, the frame is 290 × 0.5 = 145 high. The badge has moved down by 67.5, half of 135,
  // from its starting y of 10.
  EXPECT_EQ(g->Frame.Get()->height, 145);
  EXPECT_EQ(g->newLabel.Get()->transform().localPosition, (Vector3{20, 10 - 67.5f, 0}));
  EXPECT_EQ(g->GearSprite.Get()->transform().localEulerAngles, (Vector3{0, 0, -360}));
  Frames(2);
  EXPECT_EQ(g->Frame.Get()->height, 290);
  EXPECT_EQ(HolderAt(g->SettingSprite), (Vector3{0, -275, 0}));
  // Unlike the stage menu, this one must leave the effects flag alone, so it is set to a known
  // false before the toggle.
  store.record.muteSEFlag = false;
  g->ToggleMute();
  EXPECT_TRUE(store.record.muteFlag);
  EXPECT_FALSE(store.record.muteSEFlag);
  EXPECT_EQ(g->SoundSprite.Get()->spriteName, "menu_sound_off_jp");
  g->ToggleNotification();
  EXPECT_EQ(g->NotificationSprite.Get()->spriteName, "menu_life_off_jp");
  // The back key folds it.
  EXPECT_TRUE(shell::BackKeyLayers::CloseTopmost());
  EXPECT_FALSE(g->openFlag);
  Frames(4);
  EXPECT_FALSE(g->Frame.Get()->gameObject().activeSelf());
  // The folded menu has left the back key's layers, so a second press finds nothing to close and
  // returns false.
  EXPECT_FALSE(shell::BackKeyLayers::CloseTopmost());
}

TEST_F(GearMenuTest, TheWheelTurnsOnceASecondAndKeepsItsAngleWhenStopped) {
  engine::GameObject* o = engine().CreateObject("Wheel");
  auto* wheel = o->AddComponent<ProgressBar>();
  Frames(30);  // half a second at the fixed step
  float half = o->transform().localEulerAngles.z;
  // One turn a second is 6 degrees a frame at 60 frames a second, so 30 frames make 180. The
  // tolerance of 7 allows for one frame more or less. The angle isn't wrapped: after the restart
  // it is expected near -360, not 0.
  EXPECT_NEAR(half, -180, 7);
  wheel->Stop();
  Frames(10);
  EXPECT_FLOAT_EQ(o->transform().localEulerAngles.z, half);
  wheel->ReStart();
  Frames(30);
  EXPECT_NEAR(o->transform().localEulerAngles.z, half - 180, 7);
}

}  // namespace
