#pragma once
// The mixing popup of the house: the confirmation of a picked pair, the progress of the running
// mix (countdown, gauge, the offer to shorten it, and once it is over the control that collects
// the result), and the birth: three heart beats, the new cat popping up, the parents walking back
// in, a message, and the newborn's name input, after which the house reloads. Each frame it also
// drives the house screen's small mixing indicator, open or not.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class BreathMove;
class BuyDiamondButton;
class CatIcon;
class CatManager;
class CatSelectWindow;
class MessageWindow;
class NameInputWindow;

class CouplingCheckWindow : public engine::Behaviour<CouplingCheckWindow> {
 public:
  engine::Handle<CatSelectWindow> catSelectWindow;
  engine::Handle<MessageWindow> window;
  engine::Handle<engine::UILabel> titleLabel;
  engine::Handle<CatManager> iconLeftSprite, iconRightSprite, babyIconSprite, afterLeftSprite,
      afterRightSprite;
  engine::Handle<engine::UILabel> catLeftNameLabel, catRightNameLabel, afterLeftNameLabel,
      afterRightNameLabel;
  engine::Handle<BuyDiamondButton> buyShortButton;
  engine::Handle<NameInputWindow> babyCatNameInputWindow;
  engine::Handle<engine::GameObject> catObject, babyCatObject, afterLeftCatObject,
      afterRightCatObject, textObject, parameterObject, nextObject, buyShortObject, heartObject,
      finishButtonObject, fillterObject;
  engine::Handle<engine::UISprite> heartSprite;
  engine::Handle<BreathMove> heartBreathMove;  // the big heart breathes until the birth
  engine::Handle<engine::UILabel> bornLabel;
  engine::Handle<engine::GameObject> flutteringParticle;  // over the newborn until it rises
  engine::Handle<engine::UISprite> gaugeSprite;
  engine::Handle<engine::UILabel> restTimeLabel, buyShortTitleLabel;
  engine::Handle<engine::GameObject> babyFooterObject;
  engine::Handle<engine::UILabel> restTimeLabelFooter;
  engine::Handle<engine::GameObject> babyIconSpriteFooter;

  engine::Vector3 defaultPos;
  float defaultAlpha = 1;
  engine::Vector3 defaultScaleHeartObject{1, 1, 1};
  bool bornBabyAnimation = false;
  int heartScaleNum = 0;

  static constexpr float distanceAfterCatX = 190.0f;
  static constexpr float HeartScaleTime = 0.2f;
  static constexpr float MultipleScale = 2.0f;
  static constexpr int HeartScaleNum = 3;
  static constexpr float ParentWalkTime = 1.5f;

  // "hh:mm:ss" of a remaining time; a negative time reads as none left.
  static std::string RestTimeText(float seconds);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // Open: every frame; otherwise the house's mixing indicator, whose whole seconds count down.
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  void Open(int catNoLeft, int identityNoLeft, float scaleLeft, int catNoRight, int identityNoRight,
            float scaleRight, bool selectFlag);
  void StartBabyAnimation(int babyCatNo, int identityNo, float scale, CatIcon* parentLeftIcon,
                          CatIcon* parentRightIcon, bool newCat);
  void HeartScaleTween();
  void BabyScaleTween();
  void SetFinishButton();
  void BornBaby();
  void OpenBabyCatNameInput();
  // The title of the mode in use, and the parents' names from their rows.
  void InitText();
  void UpdateStatus();
  bool IsOpen() const;

 private:
  void WalkIn(CatManager* parent, float fromX);
  // A walking parent's name goes along with it.
  void FollowName(const engine::Handle<engine::GameObject>& object,
                  const engine::Handle<CatManager>& cat,
                  const engine::Handle<engine::UILabel>& name);
  bool selectFlag_ = true;
  int babyCatNo_ = 0;
  int babyIdentityNo_ = 0;
};
