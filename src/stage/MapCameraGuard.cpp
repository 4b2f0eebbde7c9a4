#include "stage/MapCameraGuard.h"

#include "engine/GameObject.h"

void MapCameraGuard::Apply() {
  engine::Camera* own = gameObject().GetComponent<engine::Camera>();
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (c == own || !c->cullingMask.empty()) continue;
    c->cullingMask = {"UI", "Default"};
  }
}
