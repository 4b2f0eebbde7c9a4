/*
 * Drags an object by easing a temporary parent toward the pointer, so the object keeps the
 * distance it had from the pointer when grabbed. Grab sets up the parent, WorldOf turns pointer
 * positions into the target finishPosition, and EaseAndRelease moves toward it and finally undoes
 * the parenting. Touch and mouse input share these steps and the same offset handle, which is set
 * only while a drag or its easing lasts.
 */
#include "foundation/Flick.h"

#include <algorithm>

#include "engine/Engine.h"

namespace Velmora {
namespace SceneScript {
namespace Finger {
namespace {

// Re-parenting keeps the object's place in the world.
void SetParentKeepWorld(engine::Transform& t, engine::Transform* parent) {
  // Both are read before SetParent, which changes what the local values mean. A world scale of 2
  // under a parent scaled 4 becomes a local 0.5; a zero parent scale leaves the value undivided.
  engine::Vector3 world = t.position();
  engine::Vector3 scale = t.lossyScale();
  t.SetParent(parent);
  engine::Vector3 ps = parent ? parent->lossyScale() : engine::Vector3::One();
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  t.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  t.setPosition(world);
}

}  // namespace

engine::Vector3 Flick::WorldOf(engine::Vector2 screen) {
  engine::Camera* cam = mainCamera.Get();
  if (!cam) return {};
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Keeping the object's own z confines the drag to x and y.
  return {w.x, w.y, transform().position().z};
}

void Flick::EaseAndRelease(bool mayRelease) {
  engine::GameObject* o = offset.Get();
  if (!o) return;
  // With speed 10, a 0.016 s frame covers 16% of the remaining way; from 0.1 s on the clamp makes
  // it arrive exactly instead of overshooting.
  float k = std::clamp(engine().time().deltaTime() * speed, 0.0f, 1.0f);
  engine::Vector3 p = o->transform().position();
  o->transform().setPosition(p + (finishPosition - p) * k);
  // Released once the offset has reached the finger's last point.
  if (mayRelease && (o->transform().position() - finishPosition).Length() <= 0.01f) {
    // The object must leave the offset before the offset is destroyed, or it would go with it.
    SetParentKeepWorld(transform(), o->transform().parent());
    engine().Destroy(o);
    offset.Reset();
  }
}

void Flick::Grab(engine::Vector2 screen) {
  engine::Transform* parent = transform().parent();
  engine::GameObject* o = offset.Get();
  if (!o) {
    o = engine().CreateObject("Offset", parent);
    o->transform().localPosition = {};
    o->transform().localScale = engine::Vector3::One();
    offset = o;
  }
  // An offset still easing from an earlier grab is reused. The object is taken off it first, so
  // that moving it to the new point does not drag the object along.
  SetParentKeepWorld(transform(), o->transform().parent());
  engine::Vector3 at = WorldOf(screen);
  o->transform().setPosition(at);
  SetParentKeepWorld(transform(), &o->transform());
  finishPosition = at;
}

void Flick::TouchFlick(int index) {
  if (!mainCamera) mainCamera = engine::Camera::main();
  const auto& in = engine().input();
  // Let go only once the finger is off the screen, so a finger that pauses keeps its object.
  bool held = in.touchCount() >= index + 1 &&
              in.GetTouch(index).phase != engine::TouchPhase::Ended &&
              in.GetTouch(index).phase != engine::TouchPhase::Canceled;
  // Runs even with no touch left, so a released object still finishes its way.
  EaseAndRelease(!held);
  if (in.touchCount() < index + 1) return;
  const engine::Touch& t = in.GetTouch(index);
  if (t.phase == engine::TouchPhase::Began) {
    Grab(t.position);
  } else if (offset) {
    finishPosition = WorldOf(t.position);
  }
}

void Flick::MouseFlick() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  const auto& in = engine().input();
  if (in.GetMouseButtonDown()) Grab(in.mousePosition());
  if (offset && in.GetMouseButton()) finishPosition = WorldOf(in.mousePosition());
  EaseAndRelease(!in.GetMouseButton());
}

}  // namespace Finger
}  // namespace SceneScript
}  // namespace Velmora
