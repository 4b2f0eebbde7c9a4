/*
 * Drives a component tween by moving factor_ between 0 and 1 and handing the eased factor to
 * Sample, which the derived components implement. Update does this each step, and the end of a run
 * is handled by style before onFinished is sent.
 */
#include "engine/Tweener.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Tweener::OnEnable() {
  // A tween switched off in mid-run passes by here and resumes where it stopped.
  if (finished_ || resetPending_) {
    factor_ = forward_ ? 0 : 1;
    delayLeft_ = startDelay;
    finished_ = resetPending_ = false;
  }
}

// A running tween turns round from its present factor; a finished one restarts at 0 going forward
// or at 1 in reverse.
void Tweener::Play(bool forward) {
  forward_ = forward;
  if (finished_) {
    factor_ = forward_ ? 0 : 1;
    delayLeft_ = startDelay;
    finished_ = false;
  }
  resetPending_ = false;
  setEnabled(true);
}

void Tweener::ResetToBeginning() {
  factor_ = forward_ ? 0 : 1;
  delayLeft_ = startDelay;
  finished_ = false;
  resetPending_ = false;
  Apply();
}

void Tweener::Finish() {
  factor_ = forward_ ? 1 : 0;
  Apply();
  finished_ = true;
  setEnabled(false);
}

void Tweener::Apply() {
  Sample(Ease(ease, factor_));
}

void Tweener::Update() {
  float dt = ignoreTimeScale ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  float step = duration > 0 ? dt / duration : 1;
  factor_ += forward_ ? step : -step;
  bool ended = forward_ ? factor_ >= 1 : factor_ <= 0;
  if (!ended) {
    Apply();
    return;
  }
  switch (style) {
    case Style::Once:
      factor_ = forward_ ? 1 : 0;
      Apply();
      finished_ = true;
      setEnabled(false);
      break;
    case Style::Loop:
      // The overshoot carries into the next cycle: 1.2 going forward continues at 0.2.
      factor_ = forward_ ? factor_ - 1 : factor_ + 1;
      Apply();
      break;
    case Style::PingPong:
      // Reflects the overshoot at the end: 1.2 becomes 0.8 going back, and -0.2 becomes 0.2 going
      // forward.
      factor_ = forward_ ? 2 - factor_ : -factor_;
      forward_ = !forward_;
      Apply();
      break;
  }
  if (!onFinished.method.empty()) {
    GameObject* target =
        onFinished.target.Id().generation != 0 ? onFinished.target.Get() : &gameObject();
    if (target) target->SendMessage(onFinished.method, onFinished.param);
  }
}

void TweenColor::Sample(float e) {
  Color c{from.r + (to.r - from.r) * e, from.g + (to.g - from.g) * e, from.b + (to.b - from.b) * e,
          from.a + (to.a - from.a) * e};
  for (auto* colorable : gameObject().GetComponents<Colorable>()) colorable->SetColor(c);
}

void TweenAlpha::Sample(float e) {
  for (auto* colorable : gameObject().GetComponents<Colorable>()) {
    // Reads each colour afresh, so changes others make to red, green and blue survive.
    Color c = colorable->GetColor();
    c.a = from + (to - from) * e;
    colorable->SetColor(c);
  }
}

}  // namespace engine
