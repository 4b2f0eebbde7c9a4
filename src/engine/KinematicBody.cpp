/*
 * Keeps the body registered with the physics world only between enable and disable, and answers
 * touch queries from its own contact list.
 */
#include "engine/KinematicBody.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

void KinematicBody::OnEnable() {
  engine().Service<PhysicsWorld>().Add(this);
}

void KinematicBody::OnDisable() {
  contacts_.clear();
  engine().Service<PhysicsWorld>().Remove(this);
}

bool KinematicBody::Touching(const Collider* other) const {
  for (auto& c : contacts_) {
    if (c.other.Get() == other) return true;
  }
  return false;
}

}  // namespace engine
