/*
 * Behaviours whose Start and Update do the scene work, while methods registered through
 * BindMethods can be called by name. The back key comes in through Execute, which hands straight
 * over to ModeBack.
 */
#pragma once
// The small managers of the boot, title and mode-select scenes, and the back key per scene.
#include "engine/ResetForTests.h"
#include "engine/UISprite.h"
#include "shell/AndroidKeys.h"
#include "shell/MessageWindow.h"

// The boot scene asks for the title on its second frame.
class StartManager : public engine::Behaviour<StartManager> {
 public:
  int frame = 0;
  void Update() override;
};

class TitleManager : public engine::Behaviour<TitleManager> {
 public:
  engine::Handle<engine::UISprite> titleLogo;
  engine::Handle<engine::GameObject> adExitDialog;
  engine::Handle<engine::GameObject> adExitDialogReferrer;
  engine::Handle<engine::GameObject> exitDialog;
  bool exitInterstitialStartFlag = false;
  bool exitInterstitialEndFlag = false;
  engine::Handle<engine::GameObject> androidMoreButton;
  engine::Handle<engine::GameObject> iOSMoreButton;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void Positive();
  void TouchToStart() {}
  void InitAdExitDialog() {}
  static void BindMethods(engine::MethodTable& table);
};

class AndroidBackButtonCustom
    : public engine::Behaviour<AndroidBackButtonCustom, Zorvan::Android::AndroidBackButton> {
 public:
  // These are static, so a value set in one scene is still there after the component is gone,
  // until something clears it.
  static inline bool EventRankingFlag = false;
  static inline bool WeeklyEventRankingFlag = false;
  static inline bool NormalRankingFlag = false;

  void Execute() override { ModeBack(); }
  void ModeBack();
};

class ModeSelectManager : public engine::Behaviour<ModeSelectManager> {
 public:
  engine::Handle<MessageWindow> window;
  // Counted in seconds as a plain member, so each new component begins again at 0.2.
  float openTimer = 0.2f;

  void Start() override;
  void Update() override;
  double StepDueIn() const override;
  void FacebookLoginFinish();
  void SetRankingToTitle();
  void InitStageButton() {}
  static void BindMethods(engine::MethodTable& table);
};

// Being inline, this registers one reset for the whole program however many sources include the
// header. Without it a flag raised in one test would still be up in the next.
inline engine::ResetForTests resetBackButtonFlags{[] {
  AndroidBackButtonCustom::EventRankingFlag = false;
  AndroidBackButtonCustom::WeeklyEventRankingFlag = false;
  AndroidBackButtonCustom::NormalRankingFlag = false;
}};
