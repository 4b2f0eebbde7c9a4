#pragma once
// Two stand-alone heads-up pieces: a countdown that sends by-name messages when it reaches 0,
// and the combo effect that pops in the artwork of the combo's level.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UISprite.h"

class CountDown : public engine::Behaviour<CountDown> {
 public:
  struct SendObject {
    engine::Handle<engine::GameObject> sendObject;
    std::string methodName;
    std::string stringParam;
  };
  engine::Handle<engine::UISprite> backSprite;
  engine::Handle<engine::UISprite> numberSprite;
  int numberStart = 3;
  int numberCurrent = 0;
  bool countDownFlag = true;
  engine::Handle<engine::GameObject> frontObject;
  std::vector<SendObject> sendObjects;

  void OnEnable() override { Init(); }
  void Update() override;
  void Init();
  void End();
  void CountDownStop() { countDownFlag = false; }
  static void BindMethods(engine::MethodTable& t);

 private:
  void ShowNumber();
};

class Effect : public engine::Behaviour<Effect> {
 public:
  struct EffectLevel {
    int combo = 0;
    std::string spriteName;
  };
  std::vector<EffectLevel> effectLevel;
  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::Component> color;  // a colour tween component, enabled to fade

  void TweenEffect(int combo);
  void FinishScale();
  static void BindMethods(engine::MethodTable& t);
};
