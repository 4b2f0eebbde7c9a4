// The stage's guides and menus: the gear menu with its shop, the help pages and the gimmick
// encyclopedia behind the pause menu, the first stages' tutorial, and the player's sound switch
// for the board.
#include <string>

#include "bubble/BoardDisplay.h"
#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "scenes/StagePlayParts.h"
#include "shell/GearSetting.h"
#include "shell/GimmickEncyclopedia.h"
#include "shell/HelpManager.h"
#include "shell/HelpPages.h"
#include "shell/MessageWindow.h"
#include "shell/PlayerSwitches.h"
#include "shop/ItemShop.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"
#include "stage/Tutorial.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;

namespace {

enum : int {
  kTutorialFilterDepth = 55,
  kHintDepth = 150,
  // Under the gear it belongs with (the HUD's buttons stand at 45): the open menu's window
  // lifts both above the board and the bar, and the gear that folds it stays bright.
  kGearFilterDepth = 44,
  kGearItemDepth = 150,
  kHelpDepth = 400,
  kEncyclopediaDepth = 420,
};

// The items come down in a column under the gear.
struct GearItemPlace {
  const char* name;
  const char* sprite;
  engine::Vector3 open;
  const char* method;
};
constexpr GearItemPlace kGearItems[] = {
    {"GearSound", "menu_sound_on_jp", {-36, -66, 0}, "ToggleMute"},
    {"GearNotification", "menu_life_on_jp", {-36, -138, 0}, "ToggleNotification"},
    {"GearShop", "menu_shop_jp", {-36, -210, 0}, "OpenShop"},
};

void BuildHint(const shell::UiBuilder& ui, Transform* root, Tutorial* t) {
  auto* dim =
      ui.Sprite(root, {.name = "TutorialFilter",
                       .sprite = shell::kScreenSprite,
                       .size = {engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight},
                       .depth = kTutorialFilterDepth});
  dim->color = {0, 0, 0, 0.45f};
  dim->gameObject().SetActive(false);
  t->fillter = &dim->gameObject();
  // The hint does not catch touches: the player shoots while it shows.
  GameObject* node = ui.Node(root, {.name = "TutorialHint", .pos = {0, -215}});
  GameObject* window = ui.Node(&node->transform(), {.name = "Window"});
  ui.Sprite(&window->transform(),
            {.name = "Frame", .sprite = "window_frame", .size = {480, 64}, .depth = kHintDepth});
  auto* hint = node->AddComponent<MessageWindow>();
  hint->window = window;
  hint->textMesh =
      ui.Label(&window->transform(),
               {.name = "TutorialHintText", .fontSize = 24, .width = 460, .depth = kHintDepth + 1});
  window->SetActive(false);
  t->messageWindow = hint;
}

void BuildTutorial(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                   BubbleManager* board) {
  GameObject* o = ui.Node(root, {.name = "Tutorial"});
  auto* t = o->AddComponent<Tutorial>();
  t->stageModeManager = m;
  t->bubbleManager = board;
  BuildHint(ui, root, t);
}

void BuildPauseGuides(engine::Engine& e, const shell::UiBuilder& ui, Transform* root,
                      StageModeManager* m) {
  HelpManager* help =
      shell::AddHelpPages(e, root, shell::BubbleHelpTabs(), "HelpFlagKey", kHelpDepth);
  GimmickEncyclopedia* book = shell::AddGimmickEncyclopedia(e, root, kEncyclopediaDepth);
  GameObject* menu = m->menuWindow.Get();
  if (!menu) return;
  StageButton(ui, &menu->transform(),
              {.name = "MenuHelp",
               .pos = {-86, -115},
               .size = {164, 52},
               .depth = 202,
               .target = &help->gameObject(),
               .method = "OpenHelp",
               .caption = "遊び方"});
  StageButton(ui, &menu->transform(),
              {.name = "MenuGimmicks",
               .pos = {86, -115},
               .size = {164, 52},
               .depth = 202,
               .target = &book->gameObject(),
               .method = "Open",
               .caption = "図鑑"});
}

}  // namespace

void BuildGearMenu(const shell::UiBuilder& ui, Transform* root, StageModeManager* m,
                   GameObject* managerObject, GameObject* gear) {
  GameObject* menu = ui.Node(root, {.name = "GearMenu", .pos = gear->transform().localPosition});
  auto* g = menu->AddComponent<GearSetting>();
  g->GearSprite = gear->GetComponent<engine::UISprite>();
  // One full turn as the items come out.
  gear->transform().localEulerAngles = {0, 0, -360};
  g->closeTarget = managerObject;
  g->closeMethod = "OpenGearSetting";
  // A tap beside the items folds them, as the gear does.
  GameObject* filter =
      ui.Blocker(root, {.name = "GearFilter", .depth = kGearFilterDepth, .alpha = 0.3f});
  filter->AddComponent<engine::UIButton>()->onClick.push_back({managerObject, "OpenGearSetting"});
  g->filter = filter;
  for (const GearItemPlace& p : kGearItems) {
    GameObject* holder =
        ui.Node(&menu->transform(), {.name = std::string(p.name) + "Holder", .pos = p.open});
    GameObject* item = ui.Button(&holder->transform(), {.name = p.name,
                                                        .sprite = p.sprite,
                                                        .size = {84, 64},
                                                        .depth = kGearItemDepth,
                                                        .target = menu,
                                                        .method = p.method});
    auto* s = item->GetComponent<engine::UISprite>();
    if (std::string(p.method) == "ToggleMute") g->SoundSprite = s;
    if (std::string(p.method) == "ToggleNotification") g->NotificationSprite = s;
    if (std::string(p.method) == "OpenShop") g->ShopSprite = s;
  }
  m->gearSetting = menu;
}

void BuildStageGuides(engine::Engine& e, engine::UIRoot& root, StageModeManager* m,
                      BubbleManager* board) {
  const shell::UiBuilder ui{e, kStageStyle};
  BuildTutorial(ui, &root.transform(), m, board);
  BuildPauseGuides(e, ui, &root.transform(), m);
  // The gear's shop: the item shop of the map, over the paused board.
  shop::ItemShopParts shop = shop::AddItemShop(e, root, nullptr);
  if (GameObject* menu = m->gearSetting.Get())
    if (auto* g = menu->GetComponent<GearSetting>(); g && shop.shopWindow) {
      g->shopTarget = &shop.shopWindow->gameObject();
      g->shopMethod = "Open";
      g->shopPopup = [w = engine::Handle<MessageWindow>(shop.shopWindow)] { return w.Get(); };
    }
  // The board pops and falls in silence while the player's sound is off, and the effects'
  // switch silences them as it silences every effect.
  if (auto* d = dynamic_cast<bubble::BoardDisplay*>(board->view()))
    if (bubble::BoardEffects* fx = d->effects())
      fx->soundOff = [] { return shell::MusicMuted() || shell::EffectsMuted(); };
}

}  // namespace scenes
