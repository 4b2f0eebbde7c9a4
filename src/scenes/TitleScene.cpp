#include "scenes/TitleScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

namespace scenes {
namespace {

engine::UISprite* Sprite(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         engine::Vector3 at, int size, int depth) {
  engine::GameObject* o = e.CreateObject(name, parent);
  o->layer = "UI";
  o->transform().localPosition = at;
  auto* s = o->AddComponent<engine::UISprite>();
  s->spriteName = name;
  s->SetDimensions(size, size);
  s->depth = depth;
  return s;
}

engine::UILabel* Label(engine::Engine& e, engine::Transform* parent, const std::string& name,
                       engine::Vector3 at, int fontSize, engine::Color color,
                       const std::string& text) {
  engine::GameObject* o = e.CreateObject(name, parent);
  o->layer = "UI";
  o->transform().localPosition = at;
  auto* l = o->AddComponent<engine::UILabel>();
  l->SetDimensions(480, fontSize + 24);
  l->fontSize = fontSize;
  l->color = color;
  l->depth = 2;
  l->setText(text);
  return l;
}

}  // namespace

// Until the shell's title screen exists: a background, the game's name and a cat.
void BuildTitle(engine::Engine& engine) {
  engine.CreateObject("Title");
  engine::Transform* parent = &engine::UIRoot::Create(engine)->transform();

  auto* bg = Sprite(engine, parent, "title_bg", {0, 0, 0}, 0, 0);
  bg->SetDimensions(engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight);
  bg->color = {1.0f, 0.93f, 0.8f, 1};
  Label(engine, parent, "Logo", {0, 250, 0}, 84, {0.95f, 0.45f, 0.2f, 1}, "fizz[3d8fe0]melt[-]");
  Label(engine, parent, "Subtitle", {0, 170, 0}, 30, {0.35f, 0.25f, 0.2f, 1}, "ねこのバブルパズル");
  Sprite(engine, parent, "cat1_1", {0, -60, 0}, 260, 1);
  for (int i = 0; i < 5; ++i)
    Sprite(engine, parent, "bubble" + std::to_string(i), {-180.0f + 90 * i, -280, 0}, 64, 1);
}

}  // namespace scenes
