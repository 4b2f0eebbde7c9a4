#include "engine/Collider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"

namespace engine {

WorldShape Collider::World() const {
  WorldShape w;
  LiveWorld(w, false);
  return w;
}

bool Collider::Query(int layerMask, WorldShape& w) const {
  // Cheapest tests first: this is the inner loop of every cast.
  if (!enabled() || destroyPending()) return false;
  const GameObject& owner = gameObject();
  if (owner.destroyPending() || (LayerMaskBit() & layerMask) == 0) return false;
  return LiveWorld(w, true);
}

bool Collider::LiveWorld(WorldShape& w, bool mustBeLive) const {
  // One walk up the parents gives the shown flag, the world point and the scale; turns cost
  // trig only where an object is turned.
  Vector2 p = center;
  Vector2 s{1, 1};
  float z = 0;
  for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
    if (mustBeLive && !t->gameObject().activeSelf()) return false;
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
  w = WorldShape{shape_, p, 0, {}, z};
  Fill(w, {std::fabs(s.x), std::fabs(s.y)});
  return true;
}

namespace {
// Layer names are short; a plain loop beats a call to memcmp on every query.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
}  // namespace

int Collider::LayerMaskBit() const {
  const std::string& name = gameObject().layer;
  if (layerBit_ < 0 || !SameName(name, layerName_)) {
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

void Collider::Fill(WorldShape& w, Vector2 scale) const {
  if (shape_ == ColliderShape::Circle) {
    w.radius = static_cast<const CircleCollider*>(this)->radius * std::max(scale.x, scale.y);
  } else {
    Vector2 size = static_cast<const BoxCollider*>(this)->size;
    w.half = {size.x * scale.x / 2, size.y * scale.y / 2};
  }
}

}  // namespace engine
