/*
 * Answers geometric queries over the registered colliders and reports when the contacts of a
 * kinematic body begin or end. Ray and circle casts share one loop, Cast, which treats a ray as a
 * circle of radius zero and passes hits to a visitor that keeps the nearest or gathers them. Two
 * engine hooks drive the contact side: the fixed step moves bodies and then detects, the update
 * phase only detects. Detection compares present overlaps with those stored on the body and sends
 * messages for the difference.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/KinematicBody.h"

namespace engine {
namespace {

struct Entry {
  float t;
  Vector2 normal;
};

// Ray o + d t (d of unit length) against a circle; misses when the ray starts inside or on it.
// Entries farther than bound are misses too (found before the square root).
[[gnu::always_inline]] inline bool RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, Entry& e,
                                             float bound = kInfinity) {
  Vector2 m = o - c;
  float b = m.Dot(d);
  float q = m.Dot(m) - r * r;
  // q is the squared distance to the centre less the squared radius, so q <= 0 means the start is
  // inside or on the circle. A positive b means the centre lies behind the ray.
  if (q <= 0 || b > 0) return false;
  // Solves t * t + 2bt + q = 0 for the nearer root. With the centre 5 ahead and radius 1, b is -5,
  // q is 24, disc is 1 and t is 4.
  float disc = b * b - q;
  if (disc < 0) return false;
  float k = -b - bound;  // t = -b - sqrt(disc) > bound  <=>  k > sqrt(disc)
  if (k > 0 && k * k > disc) return false;
  e.t = -b - std::sqrt(disc);
  Vector2 p = o + d * e.t;
  // A circle of radius zero has no surface direction, so its normal faces back along the ray,
  // which also avoids dividing by zero.
  e.normal = r > 0 ? (p - c) / r : -d;
  return true;
}

// Ray against an axis-aligned box; misses when the ray starts inside or on it.
bool RayBox(Vector2 o, Vector2 d, Vector2 c, Vector2 h, Entry& e) {
  // Intersects the spans of t that the ray spends between each pair of parallel sides; the latest
  // entry and the earliest exit bound the time inside the box.
  float tEnter = -kInfinity, tExit = kInfinity;
  Vector2 normal;
  const float oc[2] = {o.x - c.x, o.y - c.y}, dd[2] = {d.x, d.y}, hh[2] = {h.x, h.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(dd[axis]) < 1e-12f) {
      // A ray parallel to this pair of sides can never enter from outside or along an edge; from
      // between them, this axis sets no limit.
      if (std::fabs(oc[axis]) >= hh[axis]) return false;
      continue;
    }
    float t1 = (-hh[axis] - oc[axis]) / dd[axis], t2 = (hh[axis] - oc[axis]) / dd[axis];
    // The normal opposes the travel: moving toward +x enters by the low side, normal -1. When the
    // two times come out reversed, the ray moves the other way and the sign flips.
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      normal = axis == 0 ? Vector2{sign, 0} : Vector2{0, sign};
    }
    tExit = std::min(tExit, t2);
  }
  // The spans must meet, and entry must lie ahead: tEnter <= 0 means the start is inside, on the
  // border or past the box.
  if (tEnter > tExit || tEnter <= 0) return false;
  e = {tEnter, normal};
  return true;
}

float BoxDistance(Vector2 p, Vector2 c, Vector2 h) {
  // A gap is zero on an axis where the point is within the box's extent, so inside gives 0 and
  // beyond a corner both gaps count.
  float dx = std::max(0.0f, std::fabs(p.x - c.x) - h.x),
        dy = std::max(0.0f, std::fabs(p.y - c.y) - h.y);
  return std::sqrt(dx * dx + dy * dy);
}

// A circle of radius r swept along the ray: the box grown by r (two slabs and four corners).
bool SweepBox(Vector2 o, Vector2 d, float r, Vector2 c, Vector2 h, Entry& e) {
  // The starting rule is tested on the whole rounded shape, because a start inside one of the
  // pieces below could still hit another piece.
  if (BoxDistance(o, c, h) <= r) return false;
  bool found = false;
  auto take = [&](const Entry& candidate) {
    if (!found || candidate.t < e.t) e = candidate;
    found = true;
  };
  Entry x;
  // With r at zero this is the box itself, so the taller box and the corner circles are needed
  // only for a real radius.
  if (RayBox(o, d, c, {h.x + r, h.y}, x)) take(x);
  if (r > 0) {
    if (RayBox(o, d, c, {h.x, h.y + r}, x)) take(x);
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        if (RayCircle(o, d, {c.x + sx * h.x, c.y + sy * h.y}, r, x)) take(x);
      }
    }
  }
  return found;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.shape == ColliderShape::Circle && b.shape == ColliderShape::Circle) {
    Vector2 d = a.center - b.center;
    float r = a.radius + b.radius;
    // Strict comparison: shapes that merely touch do not overlap, whereas Contains counts a point
    // on the border as inside.
    return d.Dot(d) < r * r;
  }
  if (a.shape == ColliderShape::Box && b.shape == ColliderShape::Box) {
    return std::fabs(a.center.x - b.center.x) < a.half.x + b.half.x &&
           std::fabs(a.center.y - b.center.y) < a.half.y + b.half.y;
  }
  const WorldShape& circle = a.shape == ColliderShape::Circle ? a : b;
  const WorldShape& box = a.shape == ColliderShape::Circle ? b : a;
  return BoxDistance(circle.center, box.center, box.half) < circle.radius;
}

bool Contains(const WorldShape& w, Vector2 p) {
  if (w.shape == ColliderShape::Circle)
    return (p - w.center).Dot(p - w.center) <= w.radius * w.radius;
  return std::fabs(p.x - w.center.x) <= w.half.x && std::fabs(p.y - w.center.y) <= w.half.y;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  // Sets every bit, so all layer pairs touch at first.
  collide_.fill(~0u);
  fixedHook_ = engine_.AddPhaseHook(FramePhase::FixedStep,
                                    [this] { FixedStep(engine_.time().fixedDeltaTime()); });
  updateHook_ = engine_.AddPhaseHook(FramePhase::Update, [this] { DetectContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
  // The hooks capture this, so they must be gone before the world is.
  engine_.RemovePhaseHook(fixedHook_);
  engine_.RemovePhaseHook(updateHook_);
}

void PhysicsWorld::Add(Collider* c) {
  // Ignores a repeated registration and keeps the list in order of arrival, which settles ties in
  // the casts and in PickPoint.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
    colliders_.push_back(c);
}
void PhysicsWorld::Remove(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}
void PhysicsWorld::Add(KinematicBody* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsWorld::Remove(KinematicBody* b) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

// The bound comes by reference because the visitor of CircleCast lowers it while the loop runs.
// Normalising the direction makes t a distance in world units.
template <class Visit>
void PhysicsWorld::Cast(Vector2 origin, float radius, Vector2 direction, const float& bound,
                        int layerMask, Visit&& visit) const {
  Vector2 d = direction.Normalized();
  if (d.x == 0 && d.y == 0) return;
  radius = std::max(0.0f, radius);
  for (Collider* c : colliders_) {
    WorldShape w;
    if (!c->Query(layerMask, w)) continue;
    Entry e;
    bool hit = w.shape == ColliderShape::Circle
                   ? RayCircle(origin, d, w.center, w.radius + radius, e, bound)
                   : SweepBox(origin, d, radius, w.center, w.half, e);
    // SweepBox takes no bound, so the range check for boxes happens here.
    if (!hit || e.t > bound) continue;
    Vector2 at = origin + d * e.t;
    // At contact the moving circle's centre is at "at"; stepping back by its radius gives the
    // touching point. Radius 1 against a circle of radius 1 at x = 10 stops at 8 and touches at 9.
    visit(RaycastHit{c, at - e.normal * radius, e.normal, e.t});
  }
}

bool PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) const {
  return CircleCast(origin, 0, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction,
                                                 float maxDistance, int layerMask) const {
  return CircleCastAll(origin, 0, direction, maxDistance, layerMask);
}

bool PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, RaycastHit& hit,
                              float maxDistance, int layerMask) const {
  // The bound shrinks to the nearest hit so far, so farther colliders are dropped early.
  bool found = false;
  float bound = maxDistance;
  Cast(origin, radius, direction, bound, layerMask, [&](const RaycastHit& h) {
    // Strict comparison keeps the earlier collider on a tie. With no hit, the caller's hit is left
    // as it was.
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
    bound = hit.distance;
  });
  return found;
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                    float maxDistance, int layerMask) const {
  std::vector<RaycastHit> hits;
  Cast(origin, radius, direction, maxDistance, layerMask,
       [&](const RaycastHit& h) { hits.push_back(h); });
  // A stable sort keeps registration order among equal distances.
  std::stable_sort(hits.begin(), hits.end(),
                   [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector2 center, float radius,
                                                   int layerMask) const {
  std::vector<Collider*> out;
  WorldShape probe{ColliderShape::Circle, center, radius, {}, 0};
  for (Collider* c : colliders_) {
    WorldShape w;
    if (c->Query(layerMask, w) && Overlap(probe, w)) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) const {
  std::vector<Collider*> out;
  for (Collider* c : colliders_) {
    WorldShape w;
    if (c->Query(layerMask, w) && Contains(w, point)) out.push_back(c);
  }
  return out;
}

Collider* PhysicsWorld::PickPoint(Vector2 point, int layerMask) const {
  Collider* best = nullptr;
  float bestZ = 0;
  for (Collider* c : colliders_) {
    WorldShape w;
    if (!c->Query(layerMask, w)) continue;
    if (Contains(w, point) && (!best || w.z < bestZ)) {
      best = c;
      bestZ = w.z;
    }
  }
  return best;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    // Both rows change together so the table stays symmetric; DetectFor reads only the row of the
    // body's own layer.
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  } else {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (collide_[a] >> b) & 1u;
}

void PhysicsWorld::FixedStep(float dt) {
  auto bodies = bodies_;
  for (KinematicBody* b : bodies) {
    Handle<Component> h(b);
    if (!h || !b->isActiveAndEnabled() || b->destroyPending()) continue;
    if (b->velocity.x != 0 || b->velocity.y != 0) {
      Transform& t = b->transform();
      t.setPosition(t.position() + Vector3(b->velocity * dt));
    }
  }
  // Runs after the whole movement loop, so contacts are judged from final positions and not from a
  // half-moved scene.
  DetectContacts();
}

void PhysicsWorld::DetectContacts() {
  // Receivers may add or remove bodies; walk a copy and check each one is still alive.
  std::vector<Handle<Component>> bodies(bodies_.begin(), bodies_.end());
  for (auto& h : bodies) {
    auto* b = static_cast<KinematicBody*>(h.Get());
    if (b && b->isActiveAndEnabled() && !b->destroyPending()) DetectFor(*b);
  }
}

void PhysicsWorld::DetectFor(KinematicBody& body) {
  GameObject& self = body.gameObject();
  // Contacts are pairs of colliders, not of objects: a body with two colliders inside one other
  // collider has two contacts.
  std::vector<KinematicBody::Contact> now;
  for (Collider* mine : self.GetComponents<Collider>()) {
    if (!mine->Live()) continue;
    WorldShape a = mine->World();
    int layerA = Layers::NameToLayer(self.layer);
    // A negative layer index gives an empty mask, so the body touches nothing.
    uint32_t touches = layerA < 0 ? 0u : collide_[layerA];
    for (Collider* other : colliders_) {
      if (&other->gameObject() == &self || !other->Live()) continue;
      if ((touches & static_cast<uint32_t>(other->LayerMaskBit())) == 0) continue;
      if (Overlap(a, other->World()))
        now.push_back({mine, other, mine->isTrigger || other->isTrigger});
    }
  }
  auto has = [](const std::vector<KinematicBody::Contact>& list, const KinematicBody::Contact& c) {
    for (auto& x : list) {
      if (x.mine == c.mine && x.other == c.other) return true;
    }
    return false;
  };
  std::vector<KinematicBody::Contact> entered, left;
  for (auto& c : now) {
    if (!has(body.contacts_, c)) entered.push_back(c);
  }
  for (auto& c : body.contacts_) {
    if (!has(now, c)) left.push_back(c);
  }
  // Stored before any message goes out, so a receiver that starts another detection compares
  // against the new list and these changes are not reported again. The body is not used after
  // this, as a receiver may destroy it.
  body.contacts_ = now;
  Handle<GameObject> selfHandle(&self);
  // Receivers can destroy either object, so both are looked up again through handles before each
  // send. If the other collider is already gone, no message is sent, not even an exit.
  auto tell = [&](const KinematicBody::Contact& c, const char* trigger, const char* collision) {
    Component* other = c.other.Get();
    GameObject* me = selfHandle.Get();
    if (!other || !me) return;
    Handle<GameObject> otherObject(&other->gameObject());
    const char* name = c.trigger ? trigger : collision;
    me->SendMessage(name, otherObject);
    if (GameObject* o = otherObject.Get(); o && selfHandle) o->SendMessage(name, selfHandle);
  };
  // Exits go first, so a body passing from one collider to another hears of the old one ending
  // before the new one begins.
  for (auto& c : left) tell(c, "OnTriggerExit", "OnCollisionExit");
  for (auto& c : entered) tell(c, "OnTriggerEnter", "OnCollisionEnter");
}

PhysicsWorld& Physics::World() {
  return Engine::Current().Service<PhysicsWorld>();
}

}  // namespace engine
