#pragma once
// One row frame of the achievement window: the reward icon and amount, the condition and its
// progress, the claim button and the claimed mark.
#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/AchieveManager.h"

class AchieveBase : public engine::Behaviour<AchieveBase> {
 public:
  AchieveRow achieve;
  bool hasRow = false;
  engine::Handle<AchieveManager> achieveManager;
  engine::Handle<engine::UISprite> itemSprite;
  engine::Handle<engine::UILabel> itemLabel, conditionLabel, conditionNumLabel, getButtonLabel;
  engine::Handle<engine::GameObject> getButton, clearLabel;
  bool clearFlag = false;
  bool getFlag = false;
  bool getItem = false;

  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& t);
  // The claim button.
  void GetItem();
};
