#include "scenes/TitleScene.h"

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/LanguageLabel.h"
#include "shell/LocalText.h"
#include "shell/SceneChrome.h"
#include "shell/SceneFlow.h"
#include "shell/Setting.h"
#include "shell/SettingWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"
#include "shop/ads/AdServices.h"
#include "shop/ads/ChangeCat.h"
#include "shop/services/PromotionViews.h"

namespace scenes {

namespace {

// The title's depths: the touch that starts under everything, the pictures, the buttons over.
constexpr int kTouchDepth = 1;
constexpr int kPictureDepth = 2;
constexpr int kButtonDepth = 5;

// The logo's art is not shipped: the game's name is written over its stand-in.
void BuildTitleArt(const shell::UiBuilder& ui, engine::Engine& engine, engine::UIRoot* root,
                   TitleManager* manager) {
  engine::Transform* t = &root->transform();
  manager->titleLogo = ui.Sprite(t, {.name = "Title Logo",
                                     .sprite = "title_0",
                                     .pos = {0, 230, 0},
                                     .size = {440, 220},
                                     .depth = kPictureDepth});
  manager->titleLogo->color = {1, 1, 1, 0};
  ui.Label(t, {.name = "Title Name",
               .text = "fizz[3d8fe0]melt[-]",
               .pos = {0, 240, 0},
               .fontSize = 84,
               .width = 440,
               .depth = kPictureDepth + 1,
               .color = engine::Color{0.95f, 0.45f, 0.2f, 1}});
  ui.Sprite(t, {.name = "Title Cat",
                .sprite = "cat1_1",
                .pos = {0, -40, 0},
                .size = {240, 240},
                .depth = kPictureDepth});
  shell::AddCaption(engine, *root, "タップしてスタート", "Tap to start", -330, 30);
}

// A tap anywhere starts; the buttons above it take their own taps.
void BuildStart(const shell::UiBuilder& ui, engine::Transform* t) {
  engine::GameObject* touch = ui.Blocker(t, {.name = "Touch To Start", .depth = kTouchDepth});
  touch->SetActive(true);
  auto* start = touch->AddComponent<TouchMessage>();
  start->nextSceneName = "StageSelect000";
  // Its picture carries the caption in the button language.
  ui.Button(t, {.name = "Start Button",
                .sprite = "bt_t_start_jp",
                .pos = {0, -220, 0},
                .size = {260, 90},
                .depth = kButtonDepth,
                .target = touch,
                .method = "OnClick"});
}

void BuildLanguageButton(const shell::UiBuilder& ui, engine::Transform* t) {
  engine::GameObject* language = ui.Button(t, {.name = "Language Button",
                                               .sprite = "button_language",
                                               .pos = {190, -420, 0},
                                               .size = {140, 56},
                                               .depth = kButtonDepth});
  language->AddComponent<shell::LanguageToggle>();
  language->GetComponent<engine::UIButton>()->onClick.push_back({language, "Toggle"});
  auto* caption = ui.Label(&language->transform(), {.name = "Language Label",
                                                    .text = "English",
                                                    .fontSize = 24,
                                                    .width = 130,
                                                    .depth = kButtonDepth + 1,
                                                    .color = engine::Color{0.2f, 0.15f, 0.1f, 1}});
  shell::FollowLanguage(caption, "English", "日本語");
}

// The block stages are played from here and lead back here.
void BuildTitleButtons(const shell::UiBuilder& ui, engine::Engine& engine, engine::Transform* t) {
  engine::GameObject* blocks = shell::LocalButton(ui, t,
                                                  {.name = "Blocks Button",
                                                   .sprite = "button_blocks",
                                                   .pos = {0, -420, 0},
                                                   .size = {150, 56},
                                                   .depth = kButtonDepth},
                                                  "ブロック", "Blocks", 22);
  blocks->AddComponent<TouchMessage>()->nextSceneName = "BlockStage";

  // The settings (languages, sound, the data transfer) are reachable before the first play.
  Setting* setting = shell::AddSettingWindow(engine, t);
  ui.Button(t, {.name = "Setting Button",
                .sprite = "menu_setting",
                .pos = {-200, -420, 0},
                .size = {64, 64},
                .depth = kButtonDepth,
                .target = &setting->gameObject(),
                .method = "Open"});
}

// The back key asks whether to leave, in the game's own dialog advert: "Positive" quits
// through the app manager. After the referrer advert the other dialog takes its place.
void BuildTitleAds(engine::Engine& engine, engine::Transform* t, TitleManager* manager) {
  shop::AdServices::ExitDialogs exits = shop::AdServices::AddTitleExitDialogs(engine, nullptr);
  manager->adExitDialog = exits.plain;
  manager->adExitDialogReferrer = exits.referrer;
  shop::AdServices::AddTitleAdOpener(engine, nullptr);
  shop::AdServices::AddTitleBanner(engine, nullptr);
  // The title's advert cat, when the table enables its placement.
  shop::AddChangeCat(engine, t, Zorvan::AdSetting::TitleCat, {-185, -300, 0});
  // The promotion icon ("more"): shown once the promotion host's icon and link have arrived.
  manager->androidMoreButton = shop::AddPromotionIcon(engine, t, {190, -300, 0}, kButtonDepth);
}

}  // namespace

void BuildTitle(engine::Engine& engine) {
  const shell::UiBuilder ui{engine};
  engine::UIRoot* root = shell::AddScreen(engine, {1.0f, 0.93f, 0.8f, 1});
  engine::Transform* t = &root->transform();
  auto* manager = engine.CreateObject("TitleManager")->AddComponent<TitleManager>();
  BuildTitleArt(ui, engine, root, manager);
  BuildStart(ui, t);
  BuildLanguageButton(ui, t);
  BuildTitleButtons(ui, engine, t);
  BuildTitleAds(engine, t, manager);
}

}  // namespace scenes
