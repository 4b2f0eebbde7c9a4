#include "engine/CameraStack.h"

#include <algorithm>
#include <array>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

void CameraStack::Refresh() {
  // Asked many times a frame (each hit test, the window stack, the renderer): worked out again
  // only when an object, an activation, an enabling, a parent or a camera's depth changed.
  const std::array<uint64_t, 4> key{engine_.contentsVersion(), GameObject::hierarchyGeneration(),
                                    Component::liveGeneration(), Transform::parentsGeneration()};
  if (key == key_ && std::equal(cameras_.begin(), cameras_.end(), depths_.begin(), depths_.end(),
                                [](const Camera* c, float d) { return c->depth == d; }))
    return;
  key_ = key;
  cameras_.clear();
  for (Camera* c : engine_.AllComponentsOfType<Camera>())
    if (c->isActiveAndEnabled() && !c->destroyPending() && !c->gameObject().destroyPending())
      cameras_.push_back(c);
  // An insertion sort keeps the object order among equals and needs no scratch buffer: few
  // cameras, asked every frame.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  tops_.clear();
  depths_.clear();
  for (Camera* c : cameras_) {
    tops_.push_back(TopOf(c->transform()));
    depths_.push_back(c->depth);
  }
}

const Transform* CameraStack::TopOf(const Transform& t) {
  const Transform* top = &t;
  while (top->parent()) top = top->parent();
  return top;
}

bool CameraStack::Loose(const Transform* top) const {
  return std::find(tops_.begin(), tops_.end(), top) == tops_.end();
}

bool CameraStack::Draws(const Camera& cam, const Transform* top, const std::string& layer) const {
  if (!cam.SeesLayer(layer)) return false;
  if (!Loose(top)) return TopOf(cam.transform()) == top;
  for (const Camera* c : cameras_)
    if (c->SeesLayer(layer)) return c == &cam;
  return false;
}

bool CameraStack::Draws(const Camera& cam, const GameObject& object) const {
  return Draws(cam, TopOf(object.transform()), object.layer);
}

Camera* CameraStack::TopCameraOf(const GameObject& object) const {
  const Transform* top = TopOf(object.transform());
  for (size_t i = cameras_.size(); i-- > 0;)
    if (Draws(*cameras_[i], top, object.layer)) return cameras_[i];
  return nullptr;
}

}  // namespace engine
