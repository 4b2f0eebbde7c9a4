#pragma once
// Physics queries (plain 2D geometry) and the contact reports of kinematic bodies.
//
//   RaycastHit hit;
//   if (Physics::CircleCast(origin, radius, direction, hit, 2.0f, Layers::GetMask({"Wall",
//   "Bubble"})))
//     ... hit.collider, hit.point, hit.normal, hit.distance
//
// Casts answer the nearest hit (ties: the collider registered first) or every hit by distance.
// A cast ignores colliders that it starts inside or touching, so a path that bounces off a wall
// can be cast again from the wall point. Triggers are hit like any collider.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Layers.h"

namespace engine {

class KinematicBody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector2 point;   // contact point on the collider
  Vector2 normal;  // surface normal at the contact, pointing back toward the caster
  float distance = 0;
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  bool Raycast(Vector2 origin, Vector2 direction, RaycastHit& hit, float maxDistance = kInfinity,
               int layerMask = kAllLayers) const;
  std::vector<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction,
                                     float maxDistance = kInfinity,
                                     int layerMask = kAllLayers) const;
  bool CircleCast(Vector2 origin, float radius, Vector2 direction, RaycastHit& hit,
                  float maxDistance = kInfinity, int layerMask = kAllLayers) const;
  std::vector<RaycastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                        float maxDistance = kInfinity,
                                        int layerMask = kAllLayers) const;
  std::vector<Collider*> OverlapCircle(Vector2 center, float radius,
                                       int layerMask = kAllLayers) const;
  std::vector<Collider*> OverlapPoint(Vector2 point, int layerMask = kAllLayers) const;
  // The collider under a point that is nearest the camera (smallest z), as a touch picks it.
  Collider* PickPoint(Vector2 point, int layerMask = kAllLayers) const;

  // Which layers touch each other in the contact reports (all do until told otherwise).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool LayersCollide(int layerA, int layerB) const;

  // Moves the bodies by their velocity and reports new and ended contacts.
  void FixedStep(float dt);
  // Reports contacts of bodies that game code moved itself.
  void DetectContacts();

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(KinematicBody* b);
  void Remove(KinematicBody* b);
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  template <class Visit>
  void Cast(Vector2 origin, float radius, Vector2 direction, const float& bound, int layerMask,
            Visit&& visit) const;
  void DetectFor(KinematicBody& body);

  Engine& engine_;
  Engine::HookId fixedHook_, updateHook_;
  std::vector<Collider*> colliders_;
  std::vector<KinematicBody*> bodies_;
  std::array<uint32_t, 32> collide_;
};

// The same queries on the running engine's world.
class Physics {
 public:
  static PhysicsWorld& World();
  static bool Raycast(Vector2 origin, Vector2 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask);
  }
  static std::vector<RaycastHit> RaycastAll(Vector2 origin, Vector2 direction,
                                            float maxDistance = kInfinity,
                                            int layerMask = kAllLayers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask);
  }
  static bool CircleCast(Vector2 origin, float radius, Vector2 direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kAllLayers) {
    return World().CircleCast(origin, radius, direction, hit, maxDistance, layerMask);
  }
  static std::vector<RaycastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                               float maxDistance = kInfinity,
                                               int layerMask = kAllLayers) {
    return World().CircleCastAll(origin, radius, direction, maxDistance, layerMask);
  }
  static std::vector<Collider*> OverlapCircle(Vector2 center, float radius,
                                              int layerMask = kAllLayers) {
    return World().OverlapCircle(center, radius, layerMask);
  }
  static Collider* PickPoint(Vector2 point, int layerMask = kAllLayers) {
    return World().PickPoint(point, layerMask);
  }
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
    World().IgnoreLayerCollision(a, b, ignore);
  }
};

}  // namespace engine
