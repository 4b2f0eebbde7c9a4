#pragma once
// The result window: the result artwork fades in over the board, then the panel unfolds with
// the score, the star row and the level meter.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shell/Window.h"

class Score;

class ResultWindow : public engine::Behaviour<ResultWindow> {
 public:
  engine::Handle<Score> score;
  engine::Handle<engine::UILabel> scoreLabel;
  engine::Handle<engine::UISprite> resultLogo;
  bool resultLogoFade = false;
  engine::Handle<Window> window;
  engine::Handle<engine::GameObject> Filter;
  engine::Handle<engine::UISprite> retryLogo;
  bool rankingSendFlag = false;

  void Update() override { UpdateOpenAnimation(); }
  double StepDueIn() const override { return resultLogoFade ? 0 : kNever; }
  void InitOpenAnimation();
  void Open();
  void UpdateOpenAnimation();
  void ResultFadeFinish();
  static void BindMethods(engine::MethodTable& t);
};
