/*
 * Declares two behaviours for levels. One keeps a pair of ratios and star counts and asks to be
 * stepped only while the ratios differ; the other holds the handles of the level-up popup, its
 * item and unlock displays, and the list of unlock rows.
 */
#pragma once
// The level meter of the result (progress within the player's level, filled by new stars) and
// the level-up (reward, lives refill, popup, unlock notice).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "foundation/CallMethod.h"

class LevelMeter : public engine::Behaviour<LevelMeter> {
 public:
  engine::Handle<engine::UILabel> levelNumLabel, levelMaxLabel;
  engine::Handle<engine::UISprite> levelMeter;
  engine::Handle<engine::GameObject> heartParticle;
  Zorvan::CallMethod callMethod;
  bool notStart = false;
  bool maxStart = false;
  // The counts start at -1, which no real number of stars can be, so a count not yet set stands
  // apart from zero.
  int haveStar = -1, haveStarPlus = -1, needStar = -1;
  float ratio = 0, ratioPlus = 0, ratioSpeed = 0;

  void Start() override;
  void Update() override;
  // The comparison is exact: whatever moves ratio must end by making it equal to ratioPlus, since
  // a value that merely comes close keeps this at 0 and the steps going.
  double StepDueIn() const override { return ratio != ratioPlus ? 0 : kNever; }
  void Init();
  void AddHaveStar(int add);
  bool LevelMaxCheck();
  static void BindMethods(engine::MethodTable& t);

 private:
  void ShowFill();
};

class LevelUpManager : public engine::Behaviour<LevelUpManager> {
 public:
  struct LevelUnlock {
    int level = 0;
    std::string textJp, textEn, spriteNameJp, spriteNameEn;
    engine::Handle<engine::GameObject> dispObject;
  };
  engine::Handle<engine::GameObject> levelUpWindow;  // a MessageWindow
  engine::Handle<engine::GameObject> activeFalsePanel;
  engine::Handle<engine::UILabel> levelText, itemNumText;
  engine::Handle<engine::UISprite> itemSprite;
  bool levelUp = false;
  engine::Handle<engine::GameObject> levelUpUnlockWindow;
  engine::Handle<engine::UISprite> unlockItemSprite;
  std::vector<LevelUnlock> levelUnlockList;

  void LevelUp();
  void Create();
  void Open();
  void Close();
  void Finish();
  void CheckUnlock();
  static void BindMethods(engine::MethodTable& t);
};
