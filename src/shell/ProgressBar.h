#pragma once
// The waiting wheel: while running it turns its object once a second in the negative direction;
// stopped, it keeps its angle and goes on from there when started again.
#include "engine/Component.h"

class ProgressBar : public engine::Behaviour<ProgressBar> {
 public:
  static constexpr float SPEED = -1.0f;
  bool start = false;

  void Start() override { start = true; }
  void Update() override;
  double StepDueIn() const override { return start ? 0 : kNever; }
  void InitStart() { start = true; }
  void ReStart() { start = true; }
  void Stop() { start = false; }
  void Finish() { start = false; }

  static void BindMethods(engine::MethodTable& table);
};
