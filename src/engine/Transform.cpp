/*
 * Keeps the parent and child links of the object tree and converts points between an object's own
 * space and the world. Going out, each level scales, turns about z and then moves, from the object
 * up to its root; coming in undoes those steps in reverse, from the root down. Nothing is cached,
 * so a changed local value shows in the next query.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// The first child with a matching name is taken and never reconsidered: with two children "a" of
// which only the second holds "b", "a/b" gives null. An empty part is looked up as an empty name,
// so a trailing slash matters.
Transform* Transform::Find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

void Transform::SetParent(Transform* newParent) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  if (parent_) {
    auto& siblings = parent_->children_;
    // Erasing this way keeps the other siblings in order, which GetSiblingIndex depends on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  // A new child goes last among its siblings.
  if (parent_) parent_->children_.push_back(this);
  ++parentsGeneration_;
  GameObject::HierarchyChanged();
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float Transform::worldAngle() const {
  return localEulerAngles.z + (parent_ ? parent_->worldAngle() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so a child turned 90 degrees under a parent scaled
// (2, 1) still reports x doubled.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  if (parent_) {
    Vector3 p = parent_->lossyScale();
    s = {s.x * p.x, s.y * p.y, s.z * p.z};
  }
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  // Most of the screen is not turned, and every widget's corners pass through here each drawn
  // frame: an unturned level skips the sine and cosine (the same numbers as turning by 0).
  Vector3 turned = scaled;
  if (localEulerAngles.z != 0) {
    float a = localEulerAngles.z * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    turned = {scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
  }
  Vector3 inParent = turned + localPosition;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

std::array<Vector3, 4> Transform::TransformPoints(std::array<Vector3, 4> points) const {
  // One level is applied to all four points before moving up, so each level's sine and cosine are
  // computed once.
  for (const Transform* t = this; t; t = t->parent_) {
    const Vector3 k = t->localScale, at = t->localPosition;
    const bool turned = t->localEulerAngles.z != 0;
    float c = 1, s = 0;
    if (turned) {
      float a = t->localEulerAngles.z * kDeg2Rad;
      c = std::cos(a), s = std::sin(a);
    }
    for (Vector3& p : points) {
      Vector3 scaled{p.x * k.x, p.y * k.y, p.z * k.z};
      if (turned) scaled = {scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
      p = scaled + at;
    }
  }
  return points;
}

// With position (10, 0), scale 2 and z 90, world (10, 4) becomes (0, 4), turns back to (4, 0) and
// divides to (2, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 d = inParent - localPosition;
  float a = -localEulerAngles.z * kDeg2Rad;
  float c = std::cos(a), s = std::sin(a);
  Vector3 turned{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
  // A zero scale has no inverse; that axis gives 0 instead of infinity or NaN.
  auto safe = [](float v, float k) { return k != 0 ? v / k : 0.0f; };
  return {safe(turned.x, localScale.x), safe(turned.y, localScale.y), safe(turned.z, localScale.z)};
}

Vector3 Transform::position() const {
  // localPosition is already in the parent's space, so this object's own scale and angle stay out
  // of it.
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

}  // namespace engine
