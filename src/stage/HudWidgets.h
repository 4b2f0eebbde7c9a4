#pragma once
// The stage's heads-up readouts: the score that chases its value, the time bar and the star
// gauge bars. They hold no rules; the stage play manager writes their values.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UILabel.h"

// Scales a bar's x towards defaultX × (rest + e) / max, a tenth of the gap per 1/60 s step;
// a zero or negative length aims at the empty bar.
void SmoothBar(engine::GameObject* bar, float defaultX, float rest, float max, float e, float dt);

class Score : public engine::Behaviour<Score> {
 public:
  engine::Handle<engine::UILabel> numberLabel;
  int currentValue = 0;
  float workValue = 0;
  void Update() override;
  double StepDueIn() const override {
    return workValue != static_cast<float>(currentValue) ? 0 : kNever;
  }
};

class TimeGauge : public engine::Behaviour<TimeGauge> {
 public:
  float maxTime = 100;
  float restTime = 0;
  float speed = 0.01f;
  bool stop = false;
  engine::Handle<engine::GameObject> timeGaugeTemplate;
  engine::Vector3 timeGaugeDefScl{1, 1, 1};
  engine::Vector3 gaugeScl{1, 1, 1};
  engine::Handle<engine::UILabel> restTimeLabel;
  engine::Handle<engine::UILabel> addTimeLabel;
  float addTimeLabelAlpha = 0;
  float labelFadeSpeed = 0.5f;
  float addTime = 0;
  bool addTimeFlag = false;

  void Awake() override;
  void OnEnable() override { Init(); }
  void Update() override;
  double StepDueIn() const override;  // while the clock runs, "+N" fades or the bar slides
  void Init() { restTime = maxTime; }
  void AddTime(float time, bool continueFlag);
};

class StarGauge : public engine::Behaviour<StarGauge> {
 public:
  float maxBubble = 0;
  float restBubble = 0;
  engine::Handle<engine::GameObject> starGaugeTemplate;
  engine::Vector3 starGaugeDefScl{1, 1, 1};
  engine::Vector3 gaugeScl{1, 1, 1};

  void Awake() override;
  void Update() override;
  void setBubble(int bubbleNum) { maxBubble = restBubble = static_cast<float>(bubbleNum); }
  void updateBubble(int bubbleNum) { restBubble = bubbleNum < 0 ? 0.0f : bubbleNum; }
  double StepDueIn() const override;  // while the bar still slides
};
