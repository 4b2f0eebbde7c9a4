#pragma once
// The map mascot: on the world map it walks from the middle of the view to the icon of the
// selected stage and follows the selection; in a stage it hides. Each action type has an entry
// step and a per-frame step; the scene step runs before the action's step each frame.
//
// Distances are in page units: `unitScale` page units stand for one unit of the mascot's steps
// (its step limit of 0.1, its resting offset of 0.15 and its arrival distance of 0.01).
#include <array>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/UISprite.h"

class Dog : public engine::Behaviour<Dog> {
 public:
  enum class ActionType {
    None = 0,
    Neutral = 1,
    StageSelectNeutral = 2,
    Walk = 3,
    ComboAction = 4
  };

  static inline engine::Handle<Dog> instance;

  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::GameObject> animationLayer;
  engine::Handle<engine::Camera> stageIconCamera;
  float animationTimer = 0;
  int currentStage = -1;
  engine::Handle<engine::GameObject> currentStageIcon;
  engine::Vector3 movePosition;
  float unitScale = 400;

  ActionType actionType() const { return actionTypeValue; }
  void setActionType(ActionType t) { SetActionType(t); }
  void SetActionType(ActionType actionType);
  void InitActionType();
  void InitStageSelect();
  void InitGame();
  void UpdateStageSelect();

  void Awake() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override;

 private:
  using Step = void (Dog::*)();
  void RunNone();
  void RunNeutral();
  void RunStageSelectNeutral();
  void RunWalk();
  void RunComboAction();
  void ActionDummy() {}
  void UpdateNeutral();
  void UpdateStageSelectNeutral();
  void UpdateWalk();
  void UpdateComboAction();
  void UpdateGame() {}
  void SetLayerScale(engine::Vector3 s);
  void SetSprite(const char* name);

  ActionType actionTypeValue = ActionType::Neutral;
  std::array<Step, 5> actionRunList{};
  std::array<Step, 5> actionUpdateList{};
  Step sceneUpdate = nullptr;
};
