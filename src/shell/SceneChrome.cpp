/*
 * Builds the widgets that screens share, as object trees made through UiBuilder. AddHeader makes
 * an inactive bar, lets one helper after another add its parts and hand them to the Header
 * component, then switches the bar on. Buttons are wired by a target object and a method name in a
 * string, so renaming such a method means changing the string here too. The gear menu, its filter
 * and the level notice hang on the screen's root, not on the bar, and so follow neither the bar's
 * position nor its active state.
 */
#include "shell/SceneChrome.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "shell/GearSetting.h"
#include "shell/Header.h"
#include "shell/LanguageLabel.h"
#include "shell/LocalText.h"
#include "shell/MainManager.h"
#include "shell/SceneFlow.h"
#include "shell/Setting.h"
#include "shell/SettingWindow.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// The header's depths: the bar, its icons and buttons, the numbers, the marks over the buttons;
// the level notice over the whole screen.
constexpr int kBarDepth = 40;
// The gear button uses the same depth as a literal 41, so the two have to change together.
constexpr int kBarIconDepth = 41;
constexpr int kBarNumberDepth = 42;
constexpr int kBarMarkDepth = 43;
// Far above the gear menu, whose depths run from 60 to 63, so the notice covers an unfolded menu
// as well as the bar.
constexpr int kLevelNoticeDepth = 500;

// Applies the player's languages to the sprites of a freshly built screen.
class ScreenSetUp : public engine::Behaviour<ScreenSetUp> {
 public:
  // Done in Start and not in AddScreen, because the caller adds its widgets after AddScreen has
  // returned and they need translating too. Without a MainManager the sprites keep the names they
  // were built with, such as the Japanese "go_home_jp".
  void Start() override {
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
  }
};

// Makes an empty number label for the bar; callers hand the pointer to Header, which needs it to
// write the value. The width is the room between the neighbours, so check those before widening
// it.
engine::UILabel* Value(engine::Engine& e, engine::Transform* parent, const std::string& name,
                       engine::Vector3 at, int width) {
  const shell::UiBuilder ui{e};
  // Dark on the light bar, so the lives, diamonds and level can be read.
  return ui.Label(parent, {.name = name,
                           .pos = at,
                           .fontSize = 24,
                           .width = width,
                           .depth = kBarNumberDepth,
                           .color = engine::Color{0.35f, 0.22f, 0.12f, 1}});
}

// The bar's gear: music, the life notification, the item shop and the settings window fan out
// below it over a filter that folds them when tapped.
void AddHeaderGear(engine::Engine& e, engine::UIRoot& root, Header& header, Setting* setting) {
  const shell::UiBuilder ui{e};
  // All three lie above the bar's own depths, 40 to 44, so the filter covers the bar with its gear
  // button while the frame and the items stay above the filter.
  constexpr int kFilterDepth = 60, kFrameDepth = 61, kItemDepth = 62;
  // Under the bar's right end, its frame clear of the screen's edge.
  const engine::Vector3 at{226, 370, 0};
  // The header stands at y = 440, so -70 puts the button at 370 on the root, level with the menu.
  // The menu's x is 226, not 235, because its 76-wide frame would otherwise reach 235 + 38 = 273,
  // past the bar's end at 270; now it ends at 264.
  engine::GameObject* gearButton = ui.Button(&header.transform(), {.name = "Setting Button",
                                                                   .sprite = "menu_gear",
                                                                   .pos = {235, -70, 0},
                                                                   .size = {56, 56},
                                                                   .depth = 41});
  engine::GameObject* menu = ui.Node(&root.transform(), {.name = "Gear Menu", .pos = at});
  auto* gear = menu->AddComponent<GearSetting2>();
  // Wired by hand because the menu does not exist yet when the button is built; the item buttons
  // below can name it as their target at once.
  gearButton->GetComponent<engine::UIButton>()->onClick.push_back({menu, "Open"});
  gear->GearSprite = gearButton->GetComponent<engine::UISprite>();
  engine::GameObject* filter =
      ui.Blocker(&root.transform(), {.name = "Gear Filter", .depth = kFilterDepth});
  filter->AddComponent<engine::UIButton>()->onClick.push_back({menu, "Fold"});
  gear->filter = filter;
  auto* frame = ui.Sprite(&menu->transform(), {.name = "Gear Frame",
                                               .sprite = "gear_frame",
                                               .pos = {0, -30, 0},
                                               .size = {76, 290},
                                               .depth = kFrameDepth});
  // Makes the frame's y of -30 its upper edge, so the 290 of height run down to -320. Around a
  // centre pivot it would span 115 to -175 and miss the lower items.
  frame->pivot = engine::Pivot::Top;
  gear->Frame = frame;
  struct Item {
    const char* name;
    const char* sprite;
    float y;
    const char* method;
  };
  // The items are 60 tall and 70 apart. The first spans -35 to -95 and the last -245 to -305, all
  // within the frame, so another item needs a taller frame.
  const Item items[] = {
      {"Gear Sound", "menu_sound_on_jp", -65, "ToggleMute"},
      {"Gear Notification", "menu_life_on_jp", -135, "ToggleNotification"},
      {"Gear Shop", "menu_shop_jp", -205, "OpenShop"},
      {"Gear Setting", "menu_setting_jp", -275, "OpenSetting"},
  };
  std::vector<engine::UISprite*> sprites;
  for (const Item& item : items) {
    engine::GameObject* holder = ui.Node(
        &menu->transform(), {.name = std::string(item.name) + " Holder", .pos = {0, item.y, 0}});
    engine::GameObject* b = ui.Button(&holder->transform(), {.name = item.name,
                                                             .sprite = item.sprite,
                                                             .size = {60, 60},
                                                             .depth = kItemDepth,
                                                             .target = menu,
                                                             .method = item.method});
    sprites.push_back(b->GetComponent<engine::UISprite>());
  }
  // The indices follow the order of the items table; reordering the table without these lines
  // would give the gear the wrong sprites.
  gear->SoundSprite = sprites[0];
  gear->NotificationSprite = sprites[1];
  gear->ShopSprite = sprites[2];
  gear->SettingSprite = sprites[3];
  // The badge sits left of the gear while the menu is folded and travels out with the
  // notification item, beside it and clear of the items' frame, so it covers no caption.
  gear->newLabel = &ui.Sprite(&menu->transform(), {.name = "Gear New",
                                                   .sprite = "new_badge",
                                                   .pos = {-56, 0, 0},
                                                   .size = {52, 28},
                                                   .depth = kItemDepth + 1})
                        ->gameObject();
  // Shifted by -12 from x = -56, the 52-wide badge ends at -42, 4 short of the frame's left edge
  // at -38; unshifted it would end at -30 and overlap the frame.
  gear->NewSpriteOpenShift = {-12, 0, 0};
  // The sale badge hangs under the gear (not on it: the gear turns): the item shop is behind it.
  header.saleSprite = &ui.Sprite(&header.transform(), {.name = "Sale",
                                                       .sprite = "sale_badge",
                                                       .pos = {240, -106, 0},
                                                       .size = {44, 28},
                                                       .depth = kBarMarkDepth})
                           ->gameObject();
  gear->shopTarget = &header.gameObject();
  gear->shopMethod = "OpenShopWindow";
  // The window is looked up on each call, so one assigned to the header later is still found, and
  // the handle gives nullptr instead of a dangling pointer once the header is gone.
  gear->shopPopup = [h = engine::Handle<Header>(&header)] {
    return h ? h.Get()->shopWindow.Get() : nullptr;
  };
  // Without a settings window the item is still drawn, but its target, method and popup stay
  // unset.
  if (setting) {
    gear->settingTarget = &setting->gameObject();
    gear->settingMethod = "Open";
    gear->settingPopup = [s = engine::Handle<Setting>(setting)] {
      return s ? s.Get()->window.Get() : nullptr;
    };
  }
}

// The lives (a way into the life pack), the diamonds and the level.
void AddHeaderCounts(const shell::UiBuilder& ui, engine::Engine& e, engine::GameObject* bar,
                     Header* header) {
  engine::Transform* t = &bar->transform();
  ui.Sprite(t,
            {.name = "Header Bar", .sprite = "header_bar", .size = {540, 80}, .depth = kBarDepth});
  ui.Sprite(t, {.name = "Life Icon",
                .sprite = "icon_heart",
                .pos = {-235, 8, 0},
                .size = {40, 40},
                .depth = kBarIconDepth});
  // The lives are the way into the life pack: a clear touch area under the heart and numbers.
  engine::GameObject* life = ui.Button(t, {.name = "Life Button",
                                           .sprite = "header_bar",
                                           .pos = {-200, 0, 0},
                                           .size = {120, 76},
                                           .depth = kBarDepth,
                                           .target = bar,
                                           .method = "OpenLifePointBuyWindow"});
  // Made transparent, not inactive, so that it still takes touches. It spans x = -260 to -140,
  // which holds the heart and the life number and stops 10 short of the diamond icon's left edge
  // at -130.
  life->GetComponent<engine::UISprite>()->setAlpha(0);
  header->lifeNum = Value(e, t, "Life Num", {-175, 8, 0}, 70);
  header->lifeTimer = Value(e, t, "Life Timer", {-175, -22, 0}, 80);
  ui.Sprite(t, {.name = "Diamond Icon",
                .sprite = "icon_diamond",
                .pos = {-112, 0, 0},
                .size = {36, 36},
                .depth = kBarIconDepth});
  // Room on the right of the level for the share beside the hearts, before the house button.
  header->diamondNum = Value(e, t, "Diamond Num", {-60, 0, 0}, 64);
  // Measured from the centres, the diamonds take x = -92 to -28 and the level -28 to 56, so
  // widening either makes them collide. The scene move button begins at 145.
  header->levelNum = Value(e, t, "Level Num", {14, 0, 0}, 84);
}

// The way to the other screen (home or out), with its pointing finger.
void AddSceneMoveButton(const shell::UiBuilder& ui, engine::Transform* t, Header* header) {
  engine::GameObject* move = ui.Button(t, {.name = "Scene Move Button",
                                           .sprite = "go_home_jp",
                                           .pos = {200, 0, 0},
                                           .size = {110, 56},
                                           .depth = kBarIconDepth});
  // Unlike the fold and world buttons, this one gets no target or method here; Header receives its
  // sprite, analytics component and TouchMessage instead.
  header->sceneMoveButton = move;
  header->sceneMoveButtonSprite = move->GetComponent<engine::UISprite>();
  auto* analytics = move->AddComponent<Zorvan::Android::Analytics::AnalyticsButton>();
  analytics->category = "Header";
  header->sceneMoveAnalyticsButton = analytics;
  header->SceneMoveButtonMessage = move->AddComponent<TouchMessage>();
  // A child of the button, so it moves and hides with it.
  header->fingerSprite = ui.Sprite(&move->transform(), {.name = "Finger",
                                                        .sprite = "finger",
                                                        .pos = {-70, -16, 0},
                                                        .size = {32, 32},
                                                        .depth = kBarMarkDepth});
}

// The house's cat count, shown on the map.
void AddCatHousePanel(const shell::UiBuilder& ui, engine::Engine& e, engine::Transform* t,
                      Header* header) {
  engine::GameObject* house = ui.Node(t, {.name = "Cat House Panel", .pos = {0, -70, 0}});
  header->catHousePanel = house;
  // This name and "Cat Num" are searched for again below to fill the fold list. The search skips a
  // name it does not find, so a rename in one place only would leave that widget visible when the
  // rest folds, with no error.
  ui.Sprite(&house->transform(), {.name = "Cat Icon",
                                  .sprite = "cat_icon",
                                  .pos = {-235, 0, 0},
                                  .size = {36, 36},
                                  .depth = kBarIconDepth});
  header->catNum = Value(e, &house->transform(), "Cat Num", {-175, 0, 0}, 80);
  // The cat count folds away under its arrow, and stays folded on the next visit.
  ui.Button(&house->transform(), {.name = "Fold Button",
                                  .sprite = "help_arrow",
                                  .pos = {-110, 0, 0},
                                  .size = {40, 40},
                                  .depth = kBarIconDepth,
                                  .target = &header->gameObject(),
                                  .method = "SetHideHeaderObject"});
  for (const char* name : {"Cat Icon", "Cat Num"})
    if (engine::Transform* folded = house->transform().Find(name))
      header->hideHeaderObjectList.emplace_back(&folded->gameObject());
}

// The world switch, with its lock until the level opens it.
void AddDifficultButton(const shell::UiBuilder& ui, engine::GameObject* bar, Header* header) {
  engine::Transform* t = &bar->transform();
  engine::GameObject* difficult = ui.Button(t, {.name = "Difficult Button",
                                                .sprite = "difficult_jp",
                                                .pos = {130, -150, 0},
                                                .size = {140, 52},
                                                .depth = kBarIconDepth,
                                                .target = bar,
                                                .method = "SetDifficultWorld"});
  header->difficultButton = difficult;
  header->difficultButtonSprite = difficult->GetComponent<engine::UISprite>();
  header->difficultButtonLevelLockSprite =
      &ui.Sprite(&difficult->transform(), {.name = "Lock",
                                           .sprite = "lock",
                                           .pos = {62, 20, 0},
                                           .size = {24, 24},
                                           .depth = kBarMarkDepth})
           ->gameObject();
  // The badge spans x = -74 to -18 and the lock 50 to 74, so both fit on the button at once.
  header->difficultFree = &ui.Sprite(&difficult->transform(), {.name = "Free",
                                                               .sprite = "free_badge",
                                                               .pos = {-46, 22, 0},
                                                               .size = {56, 28},
                                                               .depth = kBarMarkDepth})
                               ->gameObject();
  // The balloon hangs below the button, over the map, where no other button sits.
  engine::GameObject* balloon =
      ui.Node(&difficult->transform(), {.name = "Difficult Baloon", .pos = {0, -44, 0}});
  // The button's lower edge is at -26 and the 32-tall balloon, centred on -44, begins at -28, so
  // the two do not touch. The label goes one depth higher to be drawn over this frame.
  ui.Sprite(
      &balloon->transform(),
      {.name = "Baloon Frame", .sprite = "baloon", .size = {120, 32}, .depth = kBarMarkDepth});
  header->difficultBaloonLabel =
      ui.Label(&balloon->transform(),
               {.name = "Baloon Label", .fontSize = 18, .width = 112, .depth = kBarMarkDepth + 1});
  header->difficultBaloon = balloon;
  // Hidden until it is wanted; Header holds both the balloon and its label.
  balloon->SetActive(false);
}

// A locked feature says the level that opens it.
void AddLevelShortage(const shell::UiBuilder& ui, engine::UIRoot& root, Header* header) {
  // Hung on the root, so that it opens in the middle of the screen and not up at the bar's y of
  // 440.
  MessageWindow* level = ui.TextPopup(
      &root.transform(),
      {.name = "Level Shortage Window", .size = {400, 240}, .depth = kLevelNoticeDepth});
  // Two depths above the window's base, to stay over the popup's own widgets. The button calls
  // Close on the popup it sits in, so the header takes no part in closing it.
  ui.Button(&level->gameObject().transform(), {.name = "Level Shortage OK",
                                               .sprite = "button_small",
                                               .pos = {0, -70, 0},
                                               .size = {140, 56},
                                               .depth = kLevelNoticeDepth + 2,
                                               .target = &level->gameObject(),
                                               .method = "Close",
                                               .caption = "OK",
                                               .captionJp = shell::kOkJp});
  header->levelShortageWindow = level;
}

}  // namespace

engine::UIRoot* AddScreen(engine::Engine& e, engine::Color background) {
  const shell::UiBuilder ui{e};
  engine::UIRoot* root = engine::UIRoot::Create(e);
  root->gameObject().AddComponent<ScreenSetUp>();
  // One shared sprite fills the whole manual size and takes the screen's colour as a tint; depth 0
  // keeps it under the widgets that use higher depths.
  ui.Sprite(&root->transform(),
            {.name = "Background",
             .sprite = shell::kScreenSprite,
             .size = {engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight},
             .depth = 0})
      ->color = background;
  return root;
}

engine::GameObject* AddCaption(engine::Engine& e, engine::UIRoot& root, const std::string& jp,
                               const std::string& en, float y, int fontSize) {
  const shell::UiBuilder ui{e};
  engine::UILabel* l = ui.Label(&root.transform(), {.name = "Caption",
                                                    .text = jp,
                                                    .pos = {0, y, 0},
                                                    .fontSize = fontSize,
                                                    .color = engine::Color{0.3f, 0.2f, 0.15f, 1}});
  // The label starts with the Japanese text; the English one reaches it only through this call.
  FollowLanguage(l, jp, en);
  return &l->gameObject();
}

Header* AddHeader(engine::Engine& e, engine::UIRoot& root) {
  const shell::UiBuilder ui{e};
  engine::GameObject* bar = ui.Node(&root.transform(), {.name = "Header", .pos = {0, 440, 0}});
  // Inactive while the helpers work, so that the Header component does not start running with half
  // of its fields empty. A new part of the bar belongs before the SetActive(true) below.
  bar->SetActive(false);
  auto* header = bar->AddComponent<Header>();
  engine::Transform* t = &bar->transform();
  AddHeaderCounts(ui, e, bar, header);
  AddSceneMoveButton(ui, t, header);
  AddCatHousePanel(ui, e, t, header);
  AddDifficultButton(ui, bar, header);
  AddLevelShortage(ui, root, header);
  // The settings window is built first, as an argument, because the gear needs its Setting to wire
  // the last item.
  AddHeaderGear(e, root, *header, AddSettingWindow(e, &root.transform()));
  bar->SetActive(true);
  return header;
}

engine::GameObject* AddEventMapBackButton(engine::Engine& e, Header& header,
                                          engine::GameObject* map) {
  const shell::UiBuilder ui{e};
  // Where the event button stands in the normal world, which the event world hides.
  engine::GameObject* back = LocalButton(ui, &header.gameObject().transform(),
                                         {.name = "Event Map Back Button",
                                          .sprite = "button_small",
                                          .pos = {-199, -75, 0},
                                          .size = {132, 56},
                                          .depth = kBarIconDepth,
                                          .target = map,
                                          .method = "SetNormalMap"},
                                         "もどる", "Back", 20);
  // Starts hidden, and Header gets the pointer, since the button has a use only in the event
  // world.
  back->SetActive(false);
  header.eventMapBackButton = back;
  return back;
}

// Lives on an object of its own outside the UI root, so hiding parts of the screen does not stop
// the key.
AndroidBackButtonCustom* AddBackKey(engine::Engine& e) {
  return e.CreateObject("Back Key")->AddComponent<AndroidBackButtonCustom>();
}

}  // namespace shell
