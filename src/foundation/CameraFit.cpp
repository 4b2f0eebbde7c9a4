/*
 * Hands a target shape to the engine camera's AdjustAspect through two shared helpers, one taking
 * a camera and one a scene object. The static entry points of both namespaces only forward to
 * them, so a change in a helper reaches both generations. A missing camera or object is logged and
 * skipped.
 */
#include "foundation/CameraFit.h"

#include "foundation/Debug.h"

namespace {

void AdjustCamera(engine::Camera* camera, float width, float height) {
  if (!camera) {
    Debug::Log("cameraが設定されていません。");
    return;
  }
  camera->AdjustAspect(width, height);
}

void AdjustObject(engine::GameObject* sceneNode, float width, float height) {
  if (!sceneNode) {
    Debug::Log("cameraが設定されていません。");
    return;
  }
  auto* camera = sceneNode->GetComponent<engine::Camera>();
  if (!camera) {
    Debug::Log("sceneNodeにCameraのComponentが付いていません。");
    return;
  }
  camera->AdjustAspect(width, height);
}

}  // namespace

namespace Zorvan {

void CameraCustom::Aspect::AdjustAspect(engine::Camera* c, float w, float h) {
  AdjustCamera(c, w, h);
}
void CameraCustom::Aspect::AdjustAspect(engine::GameObject* o, float w, float h) {
  AdjustObject(o, w, h);
}
void AdjustAspect::Adjust(engine::Camera* c, float w, float h) {
  AdjustCamera(c, w, h);
}
void AdjustAspect::Adjust(engine::GameObject* o, float w, float h) {
  AdjustObject(o, w, h);
}

void AdjustAspect::OnEnable() {
  // The camera found on this object is kept in target, so the later call from Start reuses it.
  if (!target) target = gameObject().GetComponent<engine::Camera>();
  Adjust(target.Get(), width, height);
}

}  // namespace Zorvan

namespace Velmora {
namespace Basic {
void Camera::Aspect::AdjustAspect(engine::Camera* c, float w, float h) {
  AdjustCamera(c, w, h);
}
void Camera::Aspect::AdjustAspect(engine::GameObject* o, float w, float h) {
  AdjustObject(o, w, h);
}
}  // namespace Basic

namespace SceneScript {
namespace Camera {
void Aspect::Awake() {
  Basic::Camera::Aspect::AdjustAspect(target.Get(), width, height);
}
// width and height are read again each frame, so a changed shape needs no extra call.
void Aspect::Update() {
  Basic::Camera::Aspect::AdjustAspect(target.Get(), width, height);
}
}  // namespace Camera
}  // namespace SceneScript
}  // namespace Velmora
