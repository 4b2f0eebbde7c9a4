/*
 * Names two cloud sprites in Start; the first Update only sets a flag, after which StepDueIn
 * answers kNever instead of 0.
 */
#pragma once
// The map's cloud pictures, chosen by world.
#include "engine/Component.h"
#include "engine/UISprite.h"

class StageSelectObjects : public engine::Behaviour<StageSelectObjects> {
 public:
  engine::Handle<engine::UISprite> cloud1, cloud2;
  void Start() override;
  void Update() override { firstFrameDone_ = true; }
  double StepDueIn() const override { return firstFrameDone_ ? kNever : 0; }
  void InitFriendIcons() {}

 private:
  bool firstFrameDone_ = false;
};
