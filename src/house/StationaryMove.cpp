/*
 * Lets a finger pick up, drag and put down a piece of the house. A press adds up time in count_
 * until CatchLimit, SetStationary then raises catchFlag, and from there Update moves the piece to
 * the first touch until no touch is left. Each new position is held inside the walls that InitWall
 * stored, unless nonWall is set.
 */
#include "house/StationaryMove.h"
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "house/CageManager.h"
#include "house/EmptyCollision.h"

void StationaryMove::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchEventDown", &StationaryMove::TouchEventDown);
  t.Bind("TouchEventStationary", &StationaryMove::TouchEventStationary);
  t.Bind("TouchEventMove", &StationaryMove::TouchEventMove);
  t.Bind("TouchEventUp", &StationaryMove::TouchEventUp);
}

void StationaryMove::Start() {
  doubleTap.Init(false);
  InitWall();
  if (CageManager* house = cageManager.Get()) house->moveItemList.emplace_back(this);
}

void StationaryMove::Update() {
  doubleTap.Step(engine().time().deltaTime());
  UpdateTouch();
}

void StationaryMove::InitWall() {
  // In other scenes the wall sizes stay zero unless the four-value InitWall is called.
  if (engine().activeSceneName() == "Cage") InitWall(WallX, WallY, WallYTopGap, WallYUnderGap);
}

void StationaryMove::InitWall(float wallX, float wallY, float wallYTopGap, float wallYUnderGap) {
  wallX_ = wallX;
  wallY_ = wallY;
  wallYTopGap_ = wallYTopGap;
  wallYUnderGap_ = wallYUnderGap;
  const engine::Vector3& s = transform().localScale;
  // The larger side serves both axes: a piece scaled 80 by 120 keeps its centre 60 from the walls.
  scaleHalf_ = 0.5f * std::max(s.x, s.y);
}

void StationaryMove::TouchEventDown() {
  CageManager* house = cageManager.Get();
  if (!house || house->CheckWindowOpen()) return;
  if (doubleTap.Tap()) house->DoubleTouch(HouseTapPoint(engine(), house->catCamera.Get()));
}

void StationaryMove::TouchEventStationary() {
  CageManager* house = cageManager.Get();
  // These cases restart the press from zero, so time gathered before a window opened does not
  // count afterwards.
  if (catchFlag || !house || house->CheckWindowOpen() || house->CheckCatsCatch()) {
    count_ = 0;
    return;
  }
  count_ += engine().time().deltaTime();
  if (count_ >= CatchLimit) SetStationary();
}

void StationaryMove::SetAlpha(float a) {
  for (auto& h : stationarySpriteList)
    if (engine::UISprite* s = h.Get()) s->setAlpha(a);
}

void StationaryMove::SetStationary() {
  count_ = 0;
  catchFlag = true;
  SetAlpha(0.5f);
  const auto& touches = engine().input().touches();
  engine::Vector2 p = touches.empty() ? engine::Vector2{} : touches.front().position;
  catchPos_ = {p.x, p.y, 0};
}

void StationaryMove::InitStationary() {
  count_ = 0;
  catchFlag = false;
  SetAlpha(1);
}

void StationaryMove::UpdateTouch() {
  if (!catchFlag) return;
  const auto& touches = engine().input().touches();
  if (touches.empty()) {
    InitStationary();
    return;
  }
  engine::Vector3 before = transform().localPosition;
  if (engine::Camera* cam = camera.Get()) {
    engine::Vector2 p = touches.front().position;
    transform().setPosition(cam->ScreenToWorldPoint({p.x, p.y, 0}));
  }
  transform().localPosition.z = 0;
  CheckCollisionWall();
  // The movement is measured after the wall check, so a listener moves as far as the piece did,
  // not as far as the finger.
  if (catchAction) catchAction(transform().localPosition - before);
}

void StationaryMove::CheckCollisionWall() {
  if (nonWall) return;
  engine::Vector3& p = transform().localPosition;
  float h = scaleHalf_;
  if (p.x <= h - wallX_) {
    p.x = h - wallX_;
  } else if (p.x >= wallX_ - h) {
    p.x = wallX_ - h;
  }
  // With the default walls and a half size of 50, y runs from 50 - 400 + 100 = -250 to 400 - 50 -
  // 100 = 250, and x from -190 to 190.
  float bottom = h - wallY_ + wallYUnderGap_, top = wallY_ - h - wallYTopGap_;
  if (p.y <= bottom) {
    p.y = bottom;
  } else if (p.y >= top) {
    p.y = top;
  }
}
