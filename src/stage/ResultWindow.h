#pragma once
// The result window: the result artwork fades in over the board, then the panel unfolds with
// the score, the star row and the level meter.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class Score;

// The panel that unfolds vertically (the shell's Window stands here until it lands).
class ResultPanel : public engine::Behaviour<ResultPanel> {
 public:
  float openCloseTime = 0.3f;
  std::function<void()> openFinish;
  bool openFlag = false;
  bool tweenFinish = true;
  void Init();
  void Open();
  void OpenTweenFinish();
  static void BindMethods(engine::MethodTable& t);
};

class ResultWindow : public engine::Behaviour<ResultWindow> {
 public:
  engine::Handle<Score> score;
  engine::Handle<engine::UILabel> scoreLabel;
  engine::Handle<engine::UISprite> resultLogo;
  bool resultLogoFade = false;
  engine::Handle<ResultPanel> window;
  engine::Handle<engine::GameObject> Filter;
  engine::Handle<engine::UISprite> retryLogo;
  bool rankingSendFlag = false;

  void Update() override { UpdateOpenAnimation(); }
  void InitOpenAnimation();
  void Open();
  void UpdateOpenAnimation();
  void ResultFadeFinish();
  static void BindMethods(engine::MethodTable& t);
};
