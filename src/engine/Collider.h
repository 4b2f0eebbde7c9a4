#pragma once
// Circle and box colliders. Plain 2D geometry in world space: the circle's radius grows with the
// larger of the object's x/y world scale; boxes stay axis-aligned (scaled, never turned). A
// collider takes part in queries while it is enabled and its object is shown; its layer is the
// object's `layer` name.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ColliderShape { Circle, Box };

// The collider in world space.
struct WorldShape {
  ColliderShape shape;
  Vector2 center;
  float radius = 0;  // circles
  Vector2 half;      // boxes
  float z = 0;       // depth of the object (smaller is nearer the camera)
};

class Collider : public Behaviour<Collider> {
 public:
  bool isTrigger = false;
  Vector2 center;  // offset in the object's local units

  ColliderShape shape() const { return shape_; }
  WorldShape World() const;
  // World() of a live collider on one of the mask's layers, in one walk up the parents; false
  // (w untouched) otherwise.
  bool Query(int layerMask, WorldShape& w) const;
  // The bit of the object's layer (0 when the layer table is full).
  int LayerMaskBit() const;
  // Enabled, shown and not being destroyed.
  bool Live() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  bool LiveWorld(WorldShape& w, bool mustBeLive) const;
  void Fill(WorldShape& w, Vector2 scale) const;
  ColliderShape shape_;
  mutable std::string layerName_;
  mutable int layerBit_ = -1;
};

class CircleCollider : public Behaviour<CircleCollider, Collider> {
 public:
  explicit CircleCollider(float r = 0.5f) : Behaviour(ColliderShape::Circle) { radius = r; }
  float radius = 0.5f;
};

class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  explicit BoxCollider(Vector2 s = {1, 1}) : Behaviour(ColliderShape::Box) { size = s; }
  Vector2 size{1, 1};
};

}  // namespace engine
