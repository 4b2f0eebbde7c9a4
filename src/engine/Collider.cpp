#include "engine/Collider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"

namespace engine {

WorldShape Collider::World() const {
  // One walk up the parents gives the world point and scale; turns cost trig only when present.
  Vector2 p = center;
  Vector2 s{1, 1};
  const Transform* t = &transform();
  float z = 0;
  for (; t; t = t->parent()) {
    p.x *= t->localScale.x;
    p.y *= t->localScale.y;
    float a = t->localEulerAngles.z;
    if (a != 0) {
      float r = a * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
      p = {p.x * c - p.y * sn, p.x * sn + p.y * c};
    }
    p.x += t->localPosition.x;
    p.y += t->localPosition.y;
    z += t->localPosition.z;
    s.x *= t->localScale.x;
    s.y *= t->localScale.y;
  }
  WorldShape w{shape(), p, 0, {}, z};
  Fill(w, {std::fabs(s.x), std::fabs(s.y)});
  return w;
}

int Collider::LayerMaskBit() const {
  const std::string& name = gameObject().layer;
  if (layerBit_ < 0 || name != layerName_) {
    layerName_ = name;
    layerBit_ = Layers::MaskOf(name);
  }
  return layerBit_;
}

bool Collider::Live() const {
  return enabled() && !destroyPending() && !gameObject().destroyPending() &&
         gameObject().activeInHierarchy();
}

void Collider::OnEnable() {
  engine().Service<PhysicsWorld>().Add(this);
}
void Collider::OnDisable() {
  engine().Service<PhysicsWorld>().Remove(this);
}

void CircleCollider::Fill(WorldShape& w, Vector2 scale) const {
  w.radius = radius * std::max(scale.x, scale.y);
}

void BoxCollider::Fill(WorldShape& w, Vector2 scale) const {
  w.half = {size.x * scale.x / 2, size.y * scale.y / 2};
}

}  // namespace engine
