#include "scenes/TitleScene.h"

#include "engine/Engine.h"
#include "engine/UIButton.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/AndroidKeys.h"
#include "shell/LanguageLabel.h"
#include "shell/SceneChrome.h"
#include "shell/SceneFlow.h"
#include "shell/Setting.h"
#include "shell/SettingWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiParts.h"

namespace scenes {

void BuildTitle(engine::Engine& engine) {
  namespace ui = shell::ui;
  engine::UIRoot* root = shell::AddScreen(engine, {1.0f, 0.93f, 0.8f, 1});
  engine::Transform* t = &root->transform();
  auto* manager = engine.CreateObject("TitleManager")->AddComponent<TitleManager>();

  // The logo's art is not shipped: the game's name is written over its stand-in.
  manager->titleLogo = ui::Sprite(engine, t, "Title Logo", "title_0", {0, 230, 0}, 440, 220, 2);
  manager->titleLogo->color = {1, 1, 1, 0};
  ui::Label(engine, t, "Title Name", {0, 240, 0}, 84, {0.95f, 0.45f, 0.2f, 1},
            "fizz[3d8fe0]melt[-]", 440, 3);
  ui::Sprite(engine, t, "Title Cat", "cat1_1", {0, -40, 0}, 240, 240, 2);
  shell::AddCaption(engine, *root, "タップしてスタート", "Tap to start", -330, 30);

  // A tap anywhere starts; the buttons above it take their own taps.
  engine::GameObject* touch = ui::Blocker(engine, t, "Touch To Start", 1);
  touch->SetActive(true);
  auto* start = touch->AddComponent<TouchMessage>();
  start->nextSceneName = "StageSelect000";
  engine::GameObject* startButton = ui::Button(engine, t, "Start Button", "bt_t_start_jp",
                                               {0, -220, 0}, 260, 90, 5, touch, "OnClick");
  auto* startLabel = ui::Label(engine, &startButton->transform(), "Start Label", {0, -60, 0}, 28,
                               {0.6f, 0.3f, 0.1f, 1}, "スタート", 260, 6);
  auto* startLang = startLabel->gameObject().AddComponent<shell::LanguageLabel>();
  startLang->label = startLabel;
  startLang->jp = "スタート";
  startLang->en = "START";
  startLang->buttonLanguage = true;

  engine::GameObject* language = ui::Button(engine, t, "Language Button", "button_language",
                                            {190, -420, 0}, 140, 56, 5, nullptr, "");
  language->AddComponent<shell::LanguageToggle>();
  language->GetComponent<engine::UIButton>()->onClick.emplace_back(language, "Toggle");
  auto* caption = ui::Label(engine, &language->transform(), "Language Label", {}, 24,
                            {0.2f, 0.15f, 0.1f, 1}, "English", 130, 6);
  auto* lang = caption->gameObject().AddComponent<shell::LanguageLabel>();
  lang->label = caption;
  lang->jp = "English";
  lang->en = "日本語";

  // The settings (languages, sound, the data transfer) are reachable before the first play.
  Setting* setting = shell::AddSettingWindow(engine, t);
  ui::Button(engine, t, "Setting Button", "menu_setting", {-200, -420, 0}, 64, 64, 5,
             &setting->gameObject(), "Open");

  // The back key asks whether to leave; "Positive" quits through the app manager.
  engine::GameObject* exit = engine.CreateObject("ExitDialog");
  exit->SetActive(false);
  auto* quit = exit->AddComponent<Zorvan::Android::AndroidButtonDialogQuitCustom>();
  quit->SetDefaultDialogs();
  exit->SetActive(true);
  manager->adExitDialog = exit;
}

}  // namespace scenes
