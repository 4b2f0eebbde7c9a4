/*
 * Turns touches on the floor into a call of the house cat and, while catchFlag is set, into a
 * sideways drag of the panels. Each touch down goes through the double tap, whose clock Update
 * steps before it handles the drag. SetStationary begins the drag and InitStationary, which a
 * touch up calls, ends it.
 */
#include "house/EmptyCollision.h"
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "house/CageManager.h"

engine::Vector3 HouseTapPoint(engine::Engine& engine, engine::Camera* camera) {
  const auto& touches = engine.input().touches();
  engine::Vector2 p = touches.empty() ? engine::Vector2{} : touches.front().position;
  if (!camera) return {p.x, p.y, 0};
  engine::Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 10});
  engine::Vector3 local = camera->transform().InverseTransformPoint(world);
  local.z = 0;
  return local;
}

void EmptyCollision::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchEventDown", &EmptyCollision::TouchEventDown);
  t.Bind("TouchEventStationary", &EmptyCollision::TouchEventStationary);
  t.Bind("TouchEventMove", &EmptyCollision::TouchEventMove);
  t.Bind("TouchEventUp", &EmptyCollision::TouchEventUp);
}

void EmptyCollision::Update() {
  doubleTap.Step(engine().time().deltaTime());
  UpdateTouch();
}

void EmptyCollision::TouchEventDown() {
  CageManager* house = cageManager.Get();
  // Checked before the tap is counted, so a tap made while a window is open does not arm the
  // double tap.
  if (!house || house->CheckWindowOpen()) return;
  if (!doubleTap.Tap()) return;
  engine::Vector3 point = HouseTapPoint(engine(), camera.Get());
  if (!panelList.empty()) {
    // Makes the point relative to the first panel, so it stays right after a pan: with the panel
    // at x -100, a tap at x 50 becomes 150.
    if (engine::UIPanel* panel = panelList.front().Get())
      point = point - panel->transform().localPosition;
  }
  point.z = 0;
  house->DoubleTouch(point);
}

void EmptyCollision::TouchEventStationary() {
  // A long press on the empty floor starts nothing; the question is still asked as the house
  // does, and its answer changes nothing.
  if (CageManager* house = cageManager.Get(); house && !catchFlag && !house->CheckWindowOpen())
    (void)house->CheckCatsCatch();
  count_ = 0;
}

void EmptyCollision::SetStationary() {
  count_ = 0;
  catchFlag = true;
  // Half transparency marks the held state; InitStationary puts the alpha back to 1.
  for (auto& h : stationarySpriteList)
    if (engine::UISprite* s = h.Get()) s->setAlpha(0.5f);
  const auto& touches = engine().input().touches();
  engine::Vector2 p = touches.empty() ? engine::Vector2{} : touches.front().position;
  // The drag is measured from here, so the panels do not jump when it starts.
  catchPos_ = {p.x, p.y, 0};
}

void EmptyCollision::InitStationary() {
  count_ = 0;
  catchFlag = false;
  for (auto& h : stationarySpriteList)
    if (engine::UISprite* s = h.Get()) s->setAlpha(1);
}

void EmptyCollision::UpdateTouch() {
  if (!catchFlag) return;
  const auto& touches = engine().input().touches();
  if (touches.empty()) return;
  engine::Vector2 p = touches.front().position;
  // The distance moved since the last handled touch, times Speed: 10 across gives 40.
  float pan = (p.x - catchPos_.x) * Speed;
  for (auto& h : panelList) {
    if (engine::UIPanel* panel = h.Get()) {
      float& x = panel->transform().localPosition.x;
      // Each panel is limited to 240 either side of zero on its own, so panels that start apart
      // can close up at the edge.
      x = std::clamp(x + pan, -240.0f, 240.0f);
    }
  }
  // Moved along every time; otherwise the whole distance would be added again on each update.
  catchPos_ = {p.x, p.y, 0};
}
