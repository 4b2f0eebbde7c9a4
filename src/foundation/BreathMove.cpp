/*
 * Swings a transform's local position, scale and rotation around their starting values along a
 * sine curve. Start records the rest pose and picks one function per axis, then Update runs either
 * the delay step or the motion step through a replaceable function. One curve value, counted in
 * seconds from -pi to pi, drives all nine axes. With stepsPerSecond set, the pose changes only in
 * steps, and StepDueIn tells how long until the next one is due.
 */
#include "foundation/BreathMove.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Paced.h"
#include "engine/Transform.h"

using engine::Vector3;

namespace {
constexpr float kPi = 3.1415927f;

// The curve runs from -pi to pi; a paced motion shows it by steps counted from -pi.
float ShownCurve(const BreathMove& self) {
  if (self.stepsPerSecond <= 0) return self.curve;
  return engine::PacedTime(self.curve + kPi, self.stepsPerSecond) - kPi;
}

// An axis with zero speed hands back its current value, so other code can still move it. The
// choice is made once in Start, so raising a speed from zero later has no effect, while a change
// between other speeds is picked up on the next step.
BreathMove::AxisStep Choose(float speed, const BreathMove& self) {
  if (speed == 0) return [](float current, float, float, float) { return current; };
  // With def 10, radius 2 and speed 1, a shown curve of pi/2 gives 12 and one of -pi/2 gives 8.
  // The function refers to the component, so it must not outlive it.
  return [&self](float, float def, float radius, float s) {
    return def + radius * std::sin(ShownCurve(self) * s);
  };
}
}  // namespace

// The pose found here is the centre of the swing, so any placement has to be done before Start.
void BreathMove::Start() {
  posDef = transform().localPosition;
  sclDef = transform().localScale;
  rotDef = transform().localEulerAngles;
  delaying_ = startTime != 0;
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
  if (timer >= startTime) {
    delaying_ = false;
    update = [this] { MotionStep(); };
  }
}

// Answers in seconds, where 0 means the next frame: an unpaced motion moves on each frame, and a
// delay that has run out is held at 0 and not below.
double BreathMove::StepDueIn() const {
  if (delaying_) return std::max(0.0f, startTime - timer);
  if (stepsPerSecond <= 0) return 0;
  // At the end of its swing the curve starts over on the next frame.
  if (curve >= kPi) return 0;
  return engine::PacedDueIn(curve + kPi, stepsPerSecond);
}

Vector3 BreathMove::StepAxes(Vector3 current, Vector3 def, Vector3 radius, Vector3 speed,
                             const AxisStep& x, const AxisStep& y, const AxisStep& z) const {
  return {x(current.x, def.x, radius.x, speed.x), y(current.y, def.y, radius.y, speed.y),
          z(current.z, def.z, radius.z, speed.z)};
}

void BreathMove::MotionStep() {
  // The curve can pass pi by part of a frame, and the frame after that puts it back to -pi without
  // adding time. At whole-number speeds the sine is 0 at both ends and the swing joins up; at
  // speed 0.5 it goes from 1 to -1.
  if (curve < kPi) {
    curve += engine().time().deltaTime();
  } else {
    curve = -kPi;
  }
  // Between its steps a paced motion leaves the transform as it stands.
  const float shown = ShownCurve(*this);
  // An unpaced motion is never skipped here, so it writes the transform on each motion step.
  if (stepsPerSecond > 0 && shown == shownCurve_) return;
  shownCurve_ = shown;
  engine::Transform& t = transform();
  // The present values are passed in so that the axes with zero speed are written back unchanged.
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
