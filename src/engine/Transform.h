#pragma once
// Position, scale and rotation of an object relative to its parent. The game is 2D: only the
// z angle turns children, x and y angles are kept for the code that reads them back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition;
  Vector3 localScale = Vector3::One();
  Vector3 localEulerAngles;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Searches direct children by name; "a/b" walks down one level per part.
  Transform* Find(const std::string& path) const;

  // Keeps the local values (the world position moves with the new parent).
  void SetParent(Transform* newParent);
  bool IsChildOf(const Transform* other) const;
  // Moves on with every parent change anywhere.
  static uint64_t parentsGeneration() { return parentsGeneration_; }
  int GetSiblingIndex() const;

  Vector3 position() const;
  void setPosition(Vector3 world);
  Vector3 lossyScale() const;
  float worldAngle() const;  // degrees about z

  Vector3 TransformPoint(Vector3 local) const;
  // TransformPoint of each, walking up the parents once (the same numbers).
  std::array<Vector3, 4> TransformPoints(std::array<Vector3, 4> local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  static inline uint64_t parentsGeneration_ = 1;
};

}  // namespace engine
