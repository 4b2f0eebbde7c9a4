/*
 * Builds the mode choice screen: a manager object, a popup with a frame and one play button, and
 * the back key. The popup and the manager refer to each other, the button by calling into the
 * manager and the manager by holding the window.
 */
#include "scenes/ShellScenes.h"

#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "shell/Header.h"
#include "shell/LocalText.h"
#include "shell/SceneChrome.h"
#include "shell/SceneFlow.h"
#include "shell/UiBuilder.h"
#include "shop/ItemShop.h"

namespace scenes {

void BuildModeSelect(engine::Engine& engine) {
  const shell::UiBuilder ui{engine};
  engine::UIRoot* root = shell::AddScreen(engine, {0.95f, 0.9f, 1, 1});
  auto* manager = engine.CreateObject("ModeSelectManager")->AddComponent<ModeSelectManager>();
  engine::GameObject* popup = ui.Node(&root->transform(), {.name = "Mode Window"});
  auto* window = popup->AddComponent<MessageWindow>();
  window->openTweenType = MessageWindow::TweenType::Scale;
  window->closeTweenType = MessageWindow::TweenType::Scale;
  window->tweenTime = 0.3f;
  ui.Sprite(&popup->transform(),
            {.name = "Mode Frame", .sprite = "dialog_frame", .size = {420, 300}, .depth = 10});
  // The press is bound by object and method name, so renaming the manager's method without
  // changing this string still compiles but leaves the button without its handler.
  shell::LocalButton(ui, &popup->transform(),
                     {.name = "Stage Button",
                      .sprite = "button_stage",
                      .size = {260, 80},
                      .depth = 11,
                      .target = &manager->gameObject(),
                      .method = "FacebookLoginFinish"},
                     "プレイ", "Play");
  manager->window = window;
  shell::AddBackKey(engine);
}

}  // namespace scenes
