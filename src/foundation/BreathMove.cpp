#include "foundation/BreathMove.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Transform.h"

using engine::Vector3;

namespace {
constexpr float kPi = 3.1415927f;

BreathMove::AxisStep Choose(float speed, const BreathMove& self) {
  if (speed == 0) return [](float current, float, float, float) { return current; };
  return [&self](float, float def, float radius, float s) {
    return def + radius * std::sin(self.curve * s);
  };
}
}  // namespace

void BreathMove::Start() {
  posDef = transform().localPosition;
  sclDef = transform().localScale;
  rotDef = transform().localEulerAngles;
  update =
      startTime == 0 ? std::function<void()>([this] { MotionStep(); }) : [this] { DelayStep(); };
  updatePosX = Choose(posMoveSpeed.x, *this);
  updatePosY = Choose(posMoveSpeed.y, *this);
  updatePosZ = Choose(posMoveSpeed.z, *this);
  updateSclX = Choose(sclMoveSpeed.x, *this);
  updateSclY = Choose(sclMoveSpeed.y, *this);
  updateSclZ = Choose(sclMoveSpeed.z, *this);
  updateRotX = Choose(rotMoveSpeed.x, *this);
  updateRotY = Choose(rotMoveSpeed.y, *this);
  updateRotZ = Choose(rotMoveSpeed.z, *this);
}

void BreathMove::Update() {
  if (update) update();
}

void BreathMove::DelayStep() {
  timer += engine().time().deltaTime();
  // The motion starts with the next frame; this one stays still.
  if (timer >= startTime) update = [this] { MotionStep(); };
}

Vector3 BreathMove::StepAxes(Vector3 current, Vector3 def, Vector3 radius, Vector3 speed,
                             const AxisStep& x, const AxisStep& y, const AxisStep& z) const {
  return {x(current.x, def.x, radius.x, speed.x), y(current.y, def.y, radius.y, speed.y),
          z(current.z, def.z, radius.z, speed.z)};
}

void BreathMove::MotionStep() {
  if (curve < kPi) {
    curve += engine().time().deltaTime();
  } else {
    curve = -kPi;
  }
  engine::Transform& t = transform();
  tempVec = StepAxes(t.localPosition, posDef, posMoveRadius, posMoveSpeed, updatePosX, updatePosY,
                     updatePosZ);
  t.localPosition = tempVec;
  tempVec = StepAxes(t.localScale, sclDef, sclMoveRadius, sclMoveSpeed, updateSclX, updateSclY,
                     updateSclZ);
  t.localScale = tempVec;
  tempVec = StepAxes(t.localEulerAngles, rotDef, rotMoveRadius, rotMoveSpeed, updateRotX,
                     updateRotY, updateRotZ);
  t.localEulerAngles = tempVec;
}
