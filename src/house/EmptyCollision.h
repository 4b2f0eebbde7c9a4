#pragma once
// The touch area of the house's empty floor: a double tap calls the house cat to the tapped
// point. A long press on the floor starts nothing.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "house/DoubleTap.h"

class CageManager;

class EmptyCollision : public engine::Behaviour<EmptyCollision> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<engine::Camera> camera;
  // Panels the floor drag would move; the first one's position is the tap's origin.
  std::vector<engine::Handle<engine::UIPanel>> panelList;
  std::vector<engine::Handle<engine::UISprite>> stationarySpriteList;
  static constexpr float Speed = 4.0f;
  bool catchFlag = false;
  DoubleTap doubleTap;

  void Start() override { doubleTap.Init(false); }
  void Update() override;
  double StepDueIn() const override { return catchFlag ? 0 : kNever; }  // held: follows
  static void BindMethods(engine::MethodTable& t);

  void TouchEventDown();
  void TouchEventStationary();
  void TouchEventMove() {}
  void TouchEventUp() { InitStationary(); }
  void Init(bool touchFlag) { doubleTap.Init(touchFlag); }
  void SetStationary();
  void InitStationary();
  void UpdateTouch();

 private:
  float count_ = 0;
  engine::Vector3 catchPos_;
};

// The house point under the first touch as seen through `camera` (the screen origin without a
// touch): the world point at depth 10 in the camera's own coordinates, z 0.
engine::Vector3 HouseTapPoint(engine::Engine& engine, engine::Camera* camera);
