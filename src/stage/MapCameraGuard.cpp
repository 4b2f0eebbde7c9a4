/*
 * Looks for cameras other than the one on this object whose culling mask is empty and gives them
 * the mask UI and Default; once none is left, StepDueIn answers kNever.
 */
#include "stage/MapCameraGuard.h"

#include "engine/GameObject.h"

double MapCameraGuard::StepDueIn() const {
  engine::Camera* own = gameObject().GetComponent<engine::Camera>();
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (c != own && c->cullingMask.empty()) return 0;
  }
  return kNever;
}

void MapCameraGuard::Apply() {
  engine::Camera* own = gameObject().GetComponent<engine::Camera>();
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (c == own || !c->cullingMask.empty()) continue;
    c->cullingMask = {"UI", "Default"};
  }
}
