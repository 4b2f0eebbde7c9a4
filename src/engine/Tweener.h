#pragma once
// Tween components, as the UI toolkit's scenes use them: a tween that lives on its object, runs
// while the component is enabled, plays forward or in reverse from `from` to `to` over
// `duration` (after `startDelay`), and calls `onFinished` by name when it reaches its end. A
// one-shot tween switches itself off at the end; switching it on again replays it from the start.
// A duration of 0 ends at the target on the next step.
#include <algorithm>

#include "engine/Colorable.h"
#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Tween.h"

namespace engine {

class Tweener : public Behaviour<Tweener> {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  float startDelay = 0;
  Style style = Style::Once;
  EaseType ease = EaseType::linear;
  bool ignoreTimeScale = true;
  TweenCall onFinished;  // target none: this object

  void OnEnable() override;
  void Update() override;
  double StepDueIn() const override { return finished_ ? kNever : std::max(0.0f, delayLeft_); }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to the start of the current direction, value applied, without playing.
  void ResetToBeginning();
  // Jumps to the end without a completion.
  void Finish();
  float factor() const { return factor_; }
  bool forward() const { return forward_; }

 protected:
  // Eased progress 0..1 from `from` to `to`.
  virtual void Sample(float eased) = 0;

 private:
  void Apply();
  float factor_ = 0, delayLeft_ = 0;
  bool forward_ = true, finished_ = false, resetPending_ = true;
};

class TweenPosition : public Behaviour<TweenPosition, Tweener> {
 public:
  Vector3 from, to;

 protected:
  void Sample(float e) override { transform().localPosition = from + (to - from) * e; }
};

class TweenScale : public Behaviour<TweenScale, Tweener> {
 public:
  Vector3 from = Vector3::One(), to = Vector3::One();

 protected:
  void Sample(float e) override { transform().localScale = from + (to - from) * e; }
};

class TweenRotation : public Behaviour<TweenRotation, Tweener> {
 public:
  Vector3 from, to;  // Euler angles in degrees
 protected:
  void Sample(float e) override { transform().localEulerAngles = from + (to - from) * e; }
};

// Colours the Colorable components of its own object.
class TweenColor : public Behaviour<TweenColor, Tweener> {
 public:
  Color from = Color::White(), to = Color::White();

 protected:
  void Sample(float e) override;
};

class TweenAlpha : public Behaviour<TweenAlpha, Tweener> {
 public:
  float from = 1, to = 1;

 protected:
  void Sample(float e) override;
};

}  // namespace engine
