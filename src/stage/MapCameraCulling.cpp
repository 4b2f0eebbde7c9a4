/*
 * Switches game objects on or off by their distance from the camera on the page. LateUpdate
 * decides whether a new look is due and Apply does it, recording the camera's place, size and
 * aspect and zeroing the frame count that the next LateUpdate compares with.
 */
#include "stage/MapCameraCulling.h"

#include <cmath>

#include "engine/GameObject.h"

void MapCameraCulling::LateUpdate() {
  engine::Camera* c = camera.Get();
  if (!c) return;
  const engine::Vector3 at = c->transform().position();
  ++framesSince_;
  if (looked_ && framesSince_ < kLookEveryFrames && std::abs(at.x - lookedAt_.x) < kStride &&
      std::abs(at.y - lookedAt_.y) < kStride && c->orthographicSize == lookedSize_ &&
      c->aspect() == lookedAspect_)
    return;
  Apply();
}

void MapCameraCulling::Apply() {
  engine::Camera* c = camera.Get();
  if (!c) return;
  engine::Vector3 at = c->transform().position();
  looked_ = true;
  lookedAt_ = at;
  lookedSize_ = c->orthographicSize;
  lookedAspect_ = c->aspect();
  framesSince_ = 0;
  float halfH = c->orthographicSize + margin;
  // With an orthographicSize of 400, an aspect of 0.5 and a margin of 120 the half width is 320.
  float halfW = c->orthographicSize * std::max(c->aspect(), 0.1f) + margin;
  for (auto& h : items) {
    engine::GameObject* o = h.Get();
    if (!o) continue;
    engine::Vector3 p = o->transform().position();
    bool near = std::abs(p.x - at.x) <= halfW && std::abs(p.y - at.y) <= halfH;
    if (o->activeSelf() != near) o->SetActive(near);
  }
}
