#pragma once
// Dragging a piece of furniture (or the bowl) in the house: a finger resting 0.6 s on it picks
// it up, the piece follows the finger inside the house walls, half transparent, and is put down
// when the finger lifts. A double tap on it calls the house cat there.
#include <functional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UISprite.h"
#include "house/DoubleTap.h"

class CageManager;

class StationaryMove : public engine::Behaviour<StationaryMove> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<engine::Camera> camera;
  std::vector<engine::Handle<engine::UISprite>> stationarySpriteList;
  // Told the piece's movement in each dragged frame (the bed carries a sleeping cat with it).
  std::function<void(engine::Vector3)> catchAction;
  bool catchFlag = false;
  static constexpr float CatchLimit = 0.6f;
  static constexpr float WallX = 240, WallY = 400, WallYTopGap = 100, WallYUnderGap = 100;
  bool nonWall = false;
  DoubleTap doubleTap;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return catchFlag ? 0 : kNever; }  // held: follows
  static void BindMethods(engine::MethodTable& t);

  void TouchEventDown();
  void TouchEventStationary();
  void TouchEventMove() {}
  void TouchEventUp() { InitStationary(); }
  void Init(bool touchFlag) { doubleTap.Init(touchFlag); }
  void InitWall();
  void InitWall(float wallX, float wallY, float wallYTopGap, float wallYUnderGap);
  void SetStationary();
  void InitStationary();
  void UpdateTouch();
  void CheckCollisionWall();
  float pressTimer() const { return count_; }

 private:
  void SetAlpha(float a);
  float count_ = 0;
  engine::Vector3 catchPos_;
  float wallX_ = 0, wallY_ = 0, wallYTopGap_ = 0, wallYUnderGap_ = 0;
  float scaleHalf_ = 0;
};
