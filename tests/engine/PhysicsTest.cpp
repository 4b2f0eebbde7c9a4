/*
 * Places box and circle colliders in an engine and checks what rays, circle casts, overlaps, point
 * picks and a moving body report. The fixture's helpers build named objects, and tests mostly
 * recognise a hit by that name. GoogleTest makes a new fixture for each test, so colliders do not
 * carry over. Queries see the scene as it stands, including moves, layer changes and destroyed
 * objects, with no frame run in between; only the contact test steps the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/KinematicBody.h"
#include "engine/Physics.h"

using namespace engine;

namespace {

// The bubble board's frame: side walls at x = +-240, a roof at y = 290.
class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* Box(const std::string& name, Vector2 at, Vector2 size, const std::string& layer) {
    GameObject* o = engine.CreateObject(name);
    o->layer = layer;
    o->transform().localPosition = at;
    o->AddComponent<BoxCollider>(size);
    return o;
  }
  // The default layer is part of the walls mask below, so a circle made without a layer is found
  // by casts that use it.
  GameObject* Circle(const std::string& name, Vector2 at, float r,
                     const std::string& layer = "Bubble") {
    GameObject* o = engine.CreateObject(name);
    o->layer = layer;
    o->transform().localPosition = at;
    o->AddComponent<CircleCollider>(r);
    return o;
  }
  // Must be called by the tests that need walls. Each box is 20 thick and centred 10 outside the
  // face that counts: 250 - 10 = 240 for the sides, 300 - 10 = 290 for the roof. There is no
  // floor, so a ray straight down hits nothing.
  void Frame() {
    Box("WallL", {-250, 0}, {20, 1000}, "Wall");
    Box("WallR", {250, 0}, {20, 1000}, "Wall");
    Box("Roof", {0, 300}, {520, 20}, "Wall");
  }
  int walls = Layers::GetMask({"Wall", "Bubble"});
};

TEST_F(PhysicsTest, RayFindsWallAndRoofWithNormals) {
  Frame();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0}, {1, 0}, hit, 1000, walls));
  EXPECT_EQ(hit.gameObject()->name, "WallR");
  EXPECT_FLOAT_EQ(hit.point.x, 240);
  EXPECT_FLOAT_EQ(hit.distance, 240);
  EXPECT_EQ(hit.normal, (Vector2{-1, 0}));

  ASSERT_TRUE(Physics::Raycast({0, 0}, {0, 5}, hit, 1000, walls));  // direction need not be unit
  EXPECT_EQ(hit.gameObject()->name, "Roof");
  EXPECT_FLOAT_EQ(hit.point.y, 290);

  // The wall's face is 240 away, beyond the limit of 200.
  EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, hit, 200, walls));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0}, {0, -1}, hit, 1000, walls));
}

TEST_F(PhysicsTest, CircleCastStopsAtTheSphereContactAndBouncesOff) {
  Frame();
  RaycastHit hit;
  ASSERT_TRUE(Physics::CircleCast({0, 0}, 20, {1, 0}, hit, 1000, walls));
  EXPECT_EQ(hit.gameObject()->name, "WallR");
  // Distance is how far the circle's centre travels, 240 - 20 = 220, while the hit point lies on
  // the wall itself.
  EXPECT_FLOAT_EQ(hit.distance, 220);
  EXPECT_FLOAT_EQ(hit.point.x, 240);

  // Cast again from the wall point: the wall it starts against is not hit again.
  Vector2 from = {240, 0};
  // Going up and left at 45 degrees, the ray meets the roof at (-50, 290), long before it could
  // reach the left wall at x = -240.
  ASSERT_TRUE(Physics::Raycast(from, {-1, 1}, hit, 1000, walls));
  EXPECT_EQ(hit.gameObject()->name, "Roof");
  // A circle of radius 20 centred at x = 220 already touches the right wall, yet the cast away
  // from it reports the left one.
  ASSERT_TRUE(Physics::CircleCast({220, 0}, 20, {-1, 0}, hit, 1000, walls));
  EXPECT_EQ(hit.gameObject()->name, "WallL");

  // A corner of a box is rounded by the sphere.
  ASSERT_TRUE(
      Physics::CircleCast({-260 + 10, -600}, 20, {0, 1}, hit, 1000, Layers::MaskOf("Wall")));
  EXPECT_EQ(hit.gameObject()->name, "WallL");
  // The wall is 1000 high and centred on y = 0, so its lower end is at -500, where the circle
  // rising from -600 touches it.
  EXPECT_NEAR(hit.point.y, -500, 0.01f);
}

TEST_F(PhysicsTest, NearestOfSeveralCirclesAndAllHitsByDistance) {
  Circle("far", {0, 200}, 20);
  Circle("near", {5, 100}, 20);
  Circle("aside", {100, 100}, 20);
  RaycastHit hit;
  ASSERT_TRUE(Physics::CircleCast({0, 0}, 20, {0, 1}, hit, 1000, walls));
  EXPECT_EQ(hit.gameObject()->name, "near");
  // Centres 40 apart at contact: travelled sqrt(40^2 - 5^2) short of y = 100.
  EXPECT_NEAR(hit.distance, 100 - std::sqrt(1600.0f - 25.0f), 1e-3f);
  // The hit point lies on the struck circle's edge, one radius from its centre.
  EXPECT_NEAR((hit.point - Vector2{5, 100}).Length(), 20, 1e-3f);

  auto all = Physics::CircleCastAll({0, 0}, 20, {0, 1}, 1000, walls);
  // Two radii of 20 reach 40 sideways, so "aside", 100 off the path, is missed. The others come
  // nearest first: "near" at about 60.3, "far" at 200 - 40 = 160.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "near");
  EXPECT_EQ(all[1].gameObject()->name, "far");
}

TEST_F(PhysicsTest, LayerMasksHiddenAndDisabledCollidersAreExcluded) {
  GameObject* guide = Circle("guide", {0, 50}, 10, "RayBubble");
  GameObject* hidden = Circle("hidden", {0, 80}, 10);
  GameObject* off = Circle("off", {0, 100}, 10);
  Circle("target", {0, 150}, 10, "TargetBubble");
  Circle("bubble", {0, 200}, 10);
  hidden->SetActive(false);
  off->GetComponent<Collider>()->setEnabled(false);
  RaycastHit hit;
  // Four circles stand nearer than "bubble" on this ray. Two are left out by their layers, one by
  // its inactive object and one by its disabled collider.
  ASSERT_TRUE(Physics::Raycast({0, 0}, {0, 1}, hit, 1000, Layers::GetMask({"Bubble", "Wall"})));
  EXPECT_EQ(hit.gameObject()->name, "bubble");
  ASSERT_TRUE(Physics::Raycast({0, 0}, {0, 1}, hit));  // every layer
  EXPECT_EQ(hit.gameObject(), guide);

  // A layer change takes effect at the next query.
  guide->layer = "Bubble";
  ASSERT_TRUE(Physics::Raycast({0, 0}, {0, 1}, hit, 1000, Layers::MaskOf("Bubble")));
  EXPECT_EQ(hit.gameObject(), guide);
  engine.Destroy(guide);
  // No frame has run since Destroy, yet the destroyed circle is no longer hit.
  ASSERT_TRUE(Physics::Raycast({0, 0}, {0, 1}, hit, 1000, Layers::MaskOf("Bubble")));
  EXPECT_EQ(hit.gameObject()->name, "bubble");
}

TEST_F(PhysicsTest, WorldShapesFollowParentsAndScale) {
  GameObject* board = engine.CreateObject("board");
  board->transform().localPosition = {100, 0, 0};
  board->transform().localScale = {2, 2, 1};
  GameObject* b = engine.CreateObject("b", &board->transform());
  b->layer = "Bubble";
  // The board doubles this offset and adds its own position, so the world centre is (100, 100);
  // the radius doubles as well.
  b->transform().localPosition = {0, 50, 0};
  b->AddComponent<CircleCollider>(10);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({100, 0}, {0, 1}, hit, 1000, Layers::MaskOf("Bubble")));
  EXPECT_FLOAT_EQ(hit.point.y, 80);  // centre at 100, radius 20
  EXPECT_EQ(Physics::OverlapCircle({100, 100}, 1).size(), 1u);
  EXPECT_EQ(Physics::PickPoint({100, 100}), b->GetComponent<Collider>());
  // A point that no collider covers gives null, so a caller must check before using the result.
  EXPECT_EQ(Physics::PickPoint({0, 0}), nullptr);

  // A touch picks the collider nearest the camera: the smaller depth wins.
  GameObject* back = Box("back", {0, -300}, {100, 100}, "UI");
  GameObject* front = Box("front", {0, -300}, {20, 20}, "UI");
  front->transform().localPosition.z = -1;
  EXPECT_EQ(Physics::PickPoint({0, -300})->gameObject().name, "front");
  // The front box reaches only 10 to each side, so x = 30 falls outside it but within the back
  // box's 50.
  EXPECT_EQ(Physics::PickPoint({30, -300})->gameObject().name, "back");
  (void)back;
}

// Keeps one line per contact message, in order of arrival, so a test can check both the sequence
// and that nothing came twice. The methods are bound under the "On..." names, which are the ones
// the contact messages use. A null object is logged as "-".
class ContactLog : public Behaviour<ContactLog> {
 public:
  std::vector<std::string> seen;
  void TriggerEnter(GameObject* o) { seen.push_back("trigger:" + (o ? o->name : "-")); }
  void CollisionEnter(GameObject* o) { seen.push_back("collision:" + (o ? o->name : "-")); }
  void TriggerExit(GameObject* o) { seen.push_back("exit:" + (o ? o->name : "-")); }
  static void BindMethods(MethodTable& t) {
    t.Bind("OnTriggerEnter", &ContactLog::TriggerEnter);
    t.Bind("OnCollisionEnter", &ContactLog::CollisionEnter);
    t.Bind("OnTriggerExit", &ContactLog::TriggerExit);
  }
};

TEST_F(PhysicsTest, KinematicBodyReportsTriggerEntryOnceAndCollisionsToBoth) {
  engine.time().setFixedDeltaTime(1.0f / 60.0f);
  GameObject* shot = Circle("shot", {0, 0}, 10, "NextBubble");
  auto* log = shot->AddComponent<ContactLog>();
  auto* body = shot->AddComponent<KinematicBody>();
  body->velocity = {0, 600};  // 10 per fixed step
  GameObject* ghost = Circle("ghost", {0, 100}, 10, "TransparentBubble");
  ghost->GetComponent<Collider>()->isTrigger = true;
  GameObject* wall = Circle("grid", {0, 300}, 10);
  auto* wallLog = wall->AddComponent<ContactLog>();

  engine.RunFrames(10);  // inside the trigger from y = 90
  // The shot overlaps the ghost for several steps on its way, but the entry is logged once, not
  // once per step.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"trigger:ghost"}));
  engine.RunFrames(12);
  // Both circles have radius 10, so they part once the centres are more than 20 apart, past y =
  // 120.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"trigger:ghost", "exit:ghost"}));
  engine.RunFrames(15);
  ASSERT_EQ(log->seen.size(), 3u);
  EXPECT_EQ(log->seen[2], "collision:grid");
  // The grid circle has no KinematicBody of its own and still hears of the collision, with the
  // shot as the argument.
  EXPECT_EQ(wallLog->seen, (std::vector<std::string>{"collision:shot"}));

  // Layers told not to touch report nothing.
  body->velocity = {};
  shot->transform().localPosition = {0, 0, 0};
  // A frame spent at the origin, clear of the grid circle, makes the later jump to y = 300 a fresh
  // contact. The unchanged log then shows that the ignored layer pair is what keeps it silent.
  engine.RunFrames(1);
  engine.Service<PhysicsWorld>().IgnoreLayerCollision(Layers::NameToLayer("NextBubble"),
                                                      Layers::NameToLayer("Bubble"));
  shot->transform().localPosition = {0, 300, 0};
  engine.RunFrames(2);
  EXPECT_EQ(log->seen.size(), 3u);
}

}  // namespace
