#include "scenes/ShellScenes.h"

#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "shell/Header.h"
#include "shell/SceneChrome.h"
#include "shell/SceneFlow.h"
#include "shell/UiParts.h"
#include "shop/ItemShop.h"

namespace scenes {

void BuildRanking(engine::Engine& engine) {
  engine::UIRoot* root = shell::AddScreen(engine, {0.85f, 0.9f, 1, 1});
  shell::AddCaption(engine, *root, "ランキング", "Ranking", 0, 40);
  shell::AddBackKey(engine);
}

void BuildModeSelect(engine::Engine& engine) {
  namespace ui = shell::ui;
  engine::UIRoot* root = shell::AddScreen(engine, {0.95f, 0.9f, 1, 1});
  auto* manager = engine.CreateObject("ModeSelectManager")->AddComponent<ModeSelectManager>();
  engine::GameObject* popup = ui::Node(engine, &root->transform(), "Mode Window");
  auto* window = popup->AddComponent<MessageWindow>();
  window->openTweenType = MessageWindow::TweenType::Scale;
  window->closeTweenType = MessageWindow::TweenType::Scale;
  window->tweenTime = 0.3f;
  ui::Sprite(engine, &popup->transform(), "Mode Frame", "dialog_frame", {}, 420, 300, 10);
  ui::Button(engine, &popup->transform(), "Stage Button", "button_stage", {0, 0, 0}, 260, 80, 11,
             &manager->gameObject(), "FacebookLoginFinish", "Play");
  manager->window = window;
  shell::AddBackKey(engine);
}

}  // namespace scenes
