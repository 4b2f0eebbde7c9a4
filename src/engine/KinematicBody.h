#pragma once
// A body without gravity: it moves by its velocity in each fixed step (or wherever game code puts
// it) and reports touching colliders by message, with the other object as argument, to its own
// object and to the other one: "OnCollisionEnter" / "OnCollisionExit", or "OnTriggerEnter" /
// "OnTriggerExit" when either collider is a trigger. An entry is reported once until the two part.
// The body's shape is the colliders on its own object.
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"

namespace engine {

class KinematicBody : public Behaviour<KinematicBody> {
 public:
  Vector2 velocity;  // world units per second

  void OnEnable() override;
  void OnDisable() override;
  bool Touching(const Collider* other) const;

 private:
  friend class PhysicsWorld;
  struct Contact {
    Handle<Component> mine, other;
    bool trigger;
  };
  std::vector<Contact> contacts_;
};

}  // namespace engine
