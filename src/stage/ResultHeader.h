#pragma once
// Lives on screen: the result's header (lives, timer, diamonds), the map's hearts with the
// heart that flies to the Play button, and the no-life popup's flag and entries.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

// "FREE", the time to the next life as mm:ss while 4 or fewer lives are owned, or "FULL".
std::string LifeTimerText(int chancePoint, float addChanceTimer, bool free);

class ResultHeader : public engine::Behaviour<ResultHeader> {
 public:
  engine::Handle<engine::UILabel> hartLabel, label, diamondNum;
  void Update() override {
    UpdateLife();
    UpdateDiamond();
  }
  double StepDueIn() const override { return kNever; }  // follows input and others
  void UpdateLife();
  void UpdateDiamond();
};

class Heart : public engine::Behaviour<Heart> {
 public:
  engine::Handle<engine::UISprite> heartBase, heartFrame;
  std::vector<engine::Handle<engine::UISprite>> heartList;
  engine::Handle<engine::UILabel> HartLabel, timerLabel;
  bool free = false;
  engine::Handle<engine::GameObject> animeFilter;
  engine::Handle<engine::UISprite> moveHeart;
  engine::Handle<engine::GameObject> fallTarget, targetObject;
  std::string targetFunc;
  engine::Handle<engine::GameObject> heartLoopParticle, heartParticle;
  // The flying heart's drawing depth; the screen sets it above the windows it flies over.
  int moveHeartDepth = 30;
  // What the flying heart and its sparks belong to while they fly: the window that holds the
  // button it flies to, so they are drawn over that window and its landing is seen. Without
  // one they fly beside the hearts.
  engine::Handle<engine::GameObject> flightLayer;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void Free() { free = true; }
  void UpdateLife(const engine::Handle<engine::UILabel>& label);
  void PlayAnimation(engine::GameObject* targetObject, const std::string& targetFunc,
                     engine::GameObject* fallTarget, bool free);
  void PlayParticle();
  // The burst, played where `target` is, beside it under the same parent.
  void StartParticle(engine::GameObject* target);
  static void BindMethods(engine::MethodTable& t);
};

class NoLifeWindow : public engine::Behaviour<NoLifeWindow> {
 public:
  static constexpr const char* NoLifeFlagKey = "NoLifeFlagKey";
  engine::Handle<engine::GameObject> noLifeWindow, tapJoyObject, appButton, adIcon;
  bool tapJoyFlag = false;
  static bool NoLifeFlag();
  static void SetNoLifeFlag(bool value);
  void Start() override;
  void FinishAdIcon();
  void InitAdIcon();
  // The refill button: the life pack's exchange opens in place of this window.
  void Life();
  static void BindMethods(engine::MethodTable& t);
};
