/*
 * Turns its object about the z axis while a flag is set; bound methods set and clear the flag.
 */
#include "shell/ProgressBar.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void ProgressBar::BindMethods(engine::MethodTable& t) {
  t.Bind("InitStart", &ProgressBar::InitStart);
  t.Bind("ReStart", &ProgressBar::ReStart);
  t.Bind("Stop", &ProgressBar::Stop);
  t.Bind("Finish", &ProgressBar::Finish);
}

void ProgressBar::Update() {
  if (!start) return;
  engine::Transform& t = transform();
  float z = t.localEulerAngles.z;
  // A frame of 0.25 s adds 360 * -1 * 0.25 = -90 degrees.
  t.localEulerAngles = {0, 0, z + 360 * SPEED * engine().time().deltaTime()};
}
