#include "scenes/TitleScene.h"

#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

namespace scenes {

// Until the shell's title screen exists: a background, the game's name and a cat.
void BuildTitle(engine::Engine& engine) {
  engine.CreateObject("Title");
  engine::UIRoot* root = engine::UIRoot::Create(engine);
  engine::Transform* parent = &root->transform();

  auto* bg = engine.CreateObject("Background", parent)->AddComponent<engine::UISprite>();
  bg->gameObject().layer = "UI";
  bg->spriteName = "title_bg";
  bg->SetDimensions(engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight);
  bg->color = {1.0f, 0.93f, 0.8f, 1};
  bg->depth = 0;

  auto* logo = engine.CreateObject("Logo", parent)->AddComponent<engine::UILabel>();
  logo->gameObject().layer = "UI";
  logo->transform().localPosition = {0, 250, 0};
  logo->SetDimensions(480, 110);
  logo->fontSize = 84;
  logo->color = {0.95f, 0.45f, 0.2f, 1};
  logo->setText("fizz[3d8fe0]melt[-]");
  logo->depth = 2;

  auto* sub = engine.CreateObject("Subtitle", parent)->AddComponent<engine::UILabel>();
  sub->gameObject().layer = "UI";
  sub->transform().localPosition = {0, 170, 0};
  sub->SetDimensions(480, 40);
  sub->fontSize = 30;
  sub->color = {0.35f, 0.25f, 0.2f, 1};
  sub->setText("ねこのバブルパズル");
  sub->depth = 2;

  auto* cat = engine.CreateObject("Cat", parent)->AddComponent<engine::UISprite>();
  cat->gameObject().layer = "UI";
  cat->spriteName = "cat1_1";
  cat->SetDimensions(260, 260);
  cat->transform().localPosition = {0, -60, 0};
  cat->depth = 1;

  const char* bubbles[] = {"bubble0", "bubble1", "bubble2", "bubble3", "bubble4"};
  for (int i = 0; i < 5; ++i) {
    auto* b = engine.CreateObject(bubbles[i], parent)->AddComponent<engine::UISprite>();
    b->gameObject().layer = "UI";
    b->spriteName = bubbles[i];
    b->SetDimensions(64, 64);
    b->transform().localPosition = {-180.0f + 90 * i, -280, 0};
    b->depth = 1;
  }
}

}  // namespace scenes
