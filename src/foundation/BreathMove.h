#pragma once
// A continuous breathing motion: each axis of the local position, scale and rotation can swing
// on a sine around its starting value, optionally after a delay.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class BreathMove : public engine::Behaviour<BreathMove> {
 public:
  using AxisStep = std::function<float(float current, float def, float radius, float speed)>;

  float startTime = 0;
  engine::Vector3 posMoveRadius, posMoveSpeed;
  engine::Vector3 sclMoveRadius, sclMoveSpeed;
  engine::Vector3 rotMoveRadius, rotMoveSpeed;
  engine::Vector3 posDef, sclDef, rotDef;
  float curve = 0;
  float timer = 0;
  // Pictures a second the motion needs (0: one each frame). A swing of a few pixels shows as
  // smoothly at 15 as at 60, and the window sleeps between them.
  float stepsPerSecond = 0;
  engine::Vector3 tempVec;
  std::function<void()> update;
  AxisStep updatePosX, updatePosY, updatePosZ, updateSclX, updateSclY, updateSclZ, updateRotX,
      updateRotY, updateRotZ;

  void Start() override;
  void Update() override;
  double StepDueIn() const override;

 private:
  void DelayStep();
  void MotionStep();
  bool delaying_ = false;
  float shownCurve_ = -1e9f;  // the step of the curve last laid on the transform
  engine::Vector3 StepAxes(engine::Vector3 current, engine::Vector3 def, engine::Vector3 radius,
                           engine::Vector3 speed, const AxisStep& x, const AxisStep& y,
                           const AxisStep& z) const;
};
