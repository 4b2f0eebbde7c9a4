#pragma once
// Frame animations of a UI sprite by swapping its picture name on a timer: named patterns (a
// numbered series of pictures each), played alone or one after another, and a simple list of
// pictures with their own display times.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/UISprite.h"

namespace Zorvan {

class WidgetSpriteAnimation : public engine::Behaviour<WidgetSpriteAnimation> {
 public:
  struct Pattern {
    std::string patternName;
    std::string spriteName;  // frame k (from 1) is spriteName + k
    int animationCount = 1;
    float animationSpeed = 0.1f;
    bool roop = false;
    engine::Handle<engine::GameObject> finishSceneNode;
    std::string finishSendMessage;
    std::function<void()> finish;  // not run
    void FinishSendMessage() const;
  };

  std::string animationName;
  std::string initAnimation;
  bool play = true;
  bool order = false;
  bool roop = false;
  std::vector<std::optional<Pattern>> patternList;
  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::GameObject> finishSceneNode;
  std::string finishSendMessage;
  std::function<void()> finish;
  int animationCount = 0;
  float animationSpeed = 0;
  bool stop = false;
  bool pause = false;
  int orderCount = 0;

  const Pattern* currentPattern() const {
    return current_ >= 0 ? &*patternList[current_] : nullptr;
  }

  int ChangeAnimation(const std::string& patternName);
  void ChangeAnimation(int index);
  void Play();
  void Pause() { pause = true; }
  void Stop();
  void SetRandomAnimationSpeed();

  void Start() override;
  void Update() override;
  // The next picture.
  double StepDueIn() const override {
    const Pattern* p = currentPattern();
    if (!play || pause || stop || !p) return kNever;
    return p->animationSpeed > animationSpeed ? p->animationSpeed - animationSpeed : 0;
  }
  static void BindMethods(engine::MethodTable& t);

 private:
  void Show();
  void End();
  int current_ = -1;
};

class WidgetSpriteSimpleAnimation : public engine::Behaviour<WidgetSpriteSimpleAnimation> {
 public:
  struct Status {
    float time = 0;
    std::string spriteName;
    float _time = 0;
    void Init() { _time = 0; }
    bool TimeLimit(float frameTime) {
      _time += frameTime;
      return _time >= time;
    }
  };

  bool play = true;
  bool roop = false;
  bool makePixelPerfect = false;
  engine::Handle<engine::UISprite> sprite;
  std::vector<std::optional<Status>> statusList;
  int currentIndex = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  // The next picture.
  double StepDueIn() const override {
    int n = static_cast<int>(statusList.size());
    if (!play || !sprite || currentIndex < 0 || currentIndex >= n || !statusList[currentIndex])
      return kNever;
    const Status& shown = *statusList[currentIndex];
    return shown.time > shown._time ? shown.time - shown._time : 0;
  }

 private:
  void Begin();
  void ShowCurrent();
  bool started_ = false;
};

}  // namespace Zorvan
