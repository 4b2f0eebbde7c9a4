/*
 * Eases displayed numbers and bars towards the values set from outside. Each gauge keeps its bar's
 * original x scale from Awake as the full length, and SmoothBar moves the bar towards a share of
 * it. The StepDueIn methods repeat the same target sums to tell when the picture has settled, so a
 * change to one must be made in the other.
 */
#include "stage/HudWidgets.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

void SmoothBar(engine::GameObject* bar, float defaultX, float rest, float max, float e, float dt) {
  if (!bar) return;
  engine::Vector3 s = bar->transform().localScale;
  float target = max > 0 ? defaultX * (rest + e) / max : 0.0f;
  // A long frame takes several steps so the bar keeps its pace: 0.04 s is 2.4 sixtieths and makes
  // 3 steps. A zero dt moves nothing.
  int steps = dt > 0 ? std::max(1, static_cast<int>(std::ceil(60.0f * dt))) : 0;
  for (int i = 0; i < steps; ++i) s.x += (target - s.x) * 0.1f;
  bar->transform().localScale = s;
}

double StarGauge::StepDueIn() const {
  engine::GameObject* bar = starGaugeTemplate.Get();
  if (!bar) return kNever;
  // Clamped into a local, since this const check may run before Update has put restBubble in
  // range.
  float rest = std::clamp(restBubble, 0.0f, maxBubble);
  float target = maxBubble > 0 ? starGaugeDefScl.x * (rest + 0.00001f) / maxBubble : 0.0f;
  // Settled within a thousandth of the bar: no pixel moves any more.
  return std::abs(bar->transform().localScale.x - target) > 0.001f * std::abs(starGaugeDefScl.x)
             ? 0
             : kNever;
}

void Score::Update() {
  workValue += (currentValue - workValue) * 0.5f;
  // Halving alone would creep at the end, so within 1 the value snaps: from 0 to 100 it takes
  // seven updates. A lowered value is reached at once.
  if (workValue >= static_cast<float>(currentValue - 1))
    workValue = static_cast<float>(currentValue);
  if (auto* l = numberLabel.Get()) l->setText(std::to_string(static_cast<int>(workValue)));
}

void TimeGauge::Awake() {
  // Must be read before the first SmoothBar call, or an already shortened bar would count as full.
  if (auto* b = timeGaugeTemplate.Get()) timeGaugeDefScl = b->transform().localScale;
}

void TimeGauge::Update() {
  float dt = engine().time().smoothDeltaTime();
  if (!stop) restTime -= speed * dt;
  // Clamping here also trims what AddTime has put above maxTime.
  if (restTime < 0) restTime = 0;
  if (restTime > maxTime) restTime = maxTime;
  if (addTimeLabelAlpha > 0) {
    addTimeLabelAlpha -= labelFadeSpeed * engine().time().deltaTime();
    if (auto* l = addTimeLabel.Get()) l->color = {1, 1, 1, addTimeLabelAlpha};
  } else {
    // Emptying the label matters to StepDueIn, which asks for updates as long as text remains.
    addTimeLabelAlpha = 0;
    addTime = 0;
    if (auto* l = addTimeLabel.Get()) {
      l->color = {1, 1, 1, 0};
      l->setText("");
    }
  }
  if (auto* b = timeGaugeTemplate.Get()) {
    SmoothBar(b, timeGaugeDefScl.x, restTime, maxTime, 0.01f, dt);
    gaugeScl = b->transform().localScale;
  }
  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when time is out.
  if (auto* l = restTimeLabel.Get())
    l->setText(std::to_string(static_cast<int>(std::ceil(restTime))));
}

double TimeGauge::StepDueIn() const {
  if (!stop || addTimeLabelAlpha > 0) return 0;
  if (const engine::UILabel* l = addTimeLabel.Get(); l && !l->text().empty()) return 0;
  if (const engine::GameObject* bar = timeGaugeTemplate.Get()) {
    const float rest = std::clamp(restTime, 0.0f, maxTime);
    const float target = maxTime > 0 ? timeGaugeDefScl.x * (rest + 0.01f) / maxTime : 0.0f;
    if (std::abs(bar->transform().localScale.x - target) > 0.001f * std::abs(timeGaugeDefScl.x))
      return 0;
  }
  return kNever;
}

void TimeGauge::AddTime(float time, bool continueFlag) {
  // Less than one second is ignored, as the label shows whole seconds. A continue gets its time
  // even while addTimeFlag is off.
  if (time < 1 || (!addTimeFlag && !continueFlag)) return;
  addTime = time;
  restTime += time;
  if (auto* l = addTimeLabel.Get()) {
    l->setText("+" + std::to_string(static_cast<int>(time)));
    l->color = {1, 1, 1, addTimeLabelAlpha};
  }
  addTimeLabelAlpha = 1;
}

void StarGauge::Awake() {
  if (auto* b = starGaugeTemplate.Get()) starGaugeDefScl = b->transform().localScale;
}

void StarGauge::Update() {
  if (restBubble < 0) restBubble = 0;
  if (restBubble > maxBubble) restBubble = maxBubble;
  if (auto* b = starGaugeTemplate.Get()) {
    SmoothBar(b, starGaugeDefScl.x, restBubble, maxBubble, 0.00001f,
              engine().time().smoothDeltaTime());
    gaugeScl = b->transform().localScale;
  }
}
