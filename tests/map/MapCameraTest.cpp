// The map camera's drag, zoom and bounds, and the mascot.
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "engine/Camera.h"
#include "stage/Dog.h"
#include "stage/MapCameraCulling.h"
#include "stage/StageIcon.h"

namespace maptest {
namespace {

engine::Touch T(float x, float y, engine::TouchPhase phase, int finger = 0) {
  engine::Touch t;
  t.fingerId = finger;
  t.position = {x, y};
  t.phase = phase;
  return t;
}

class MapCameraTest : public MapTest {
 protected:
  TouchMove* Move() { return Page()->touchMove.Get(); }
  engine::Vector3& CameraPos() { return Move()->camera->transform().localPosition; }
};

TEST_F(MapCameraTest, TheViewStaysInsideTheBackground) {
  OpenMap();
  TouchMove* m = Move();
  m->defaultScale = {960, 1600, 1};
  m->setSize(1);
  CameraPos() = {1000, -1000, 0};
  m->CheckDisplay();
  EXPECT_FLOAT_EQ(CameraPos().x, 240);
  EXPECT_FLOAT_EQ(CameraPos().y, -400);
  CameraPos() = {-300, 500, 0};
  m->CheckDisplay();
  EXPECT_FLOAT_EQ(CameraPos().x, -240);
  EXPECT_FLOAT_EQ(CameraPos().y, 400);
  // A background smaller than the view keeps the view centred.
  m->defaultScale = {400, 600, 1};
  m->CheckDisplay();
  EXPECT_FLOAT_EQ(CameraPos().x, 0);
  EXPECT_FLOAT_EQ(CameraPos().y, 0);
}

// Whichever stage is next (stages 1, 3 and 7 stand in three different columns), the page comes
// to its height on its middle, and every icon in sight shows whole between the screen's edges.
TEST_F(MapCameraTest, EveryColumnShowsAndThePageStandsTheSameOnEveryVisit) {
  for (int next : {1, 3, 7}) {
    SCOPED_TRACE(next);
    SetStars(std::vector<int>(next - 1, 3));
    OpenMap();
    Move()->setSize(1);
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
    engine::Camera* camera = Move()->camera.Get();
    int inSight = 0;
    for (StageIcon* icon : Icons()) {
      engine::Transform& body = *icon->transform().Find("Body");
      engine::Vector3 at = camera->WorldToScreenPoint(body.position());
      if (at.y < 0 || at.y > 960) continue;
      ++inSight;
      // The icon's frame is 76 units wide; a unit is 960 / 800 pixels.
      EXPECT_GE(at.x - 38 * 1.2f, 0) << icon->stageIndex;
      EXPECT_LE(at.x + 38 * 1.2f, 540) << icon->stageIndex;
    }
    EXPECT_GE(inSight, 20);
  }
}

// The page's icons and roads are looked over only now and then as the view goes over them, yet
// at every frame of a slow drag, a fling and a zoom out everything that reaches into the view
// is shown.
TEST_F(MapCameraTest, WhateverReachesIntoTheViewIsShownAtEveryFrame) {
  OpenMap();
  TouchMove* m = Move();
  m->setSize(1);
  engine::Camera* camera = m->camera.Get();
  auto* culling = camera->gameObject().GetComponent<MapCameraCulling>();
  ASSERT_NE(culling, nullptr);
  ASSERT_GT(culling->items.size(), 300u);
  // An item's centre within its own half size (a road piece is the longest, under 50 units) of
  // the view reaches into it.
  auto checkShown = [&](const char* what) {
    const engine::Vector3 at = camera->transform().position();
    const float halfH = camera->orthographicSize + 50;
    const float halfW = camera->orthographicSize * camera->aspect() + 50;
    int shown = 0;
    for (auto& h : culling->items) {
      engine::GameObject* o = h.Get();
      const engine::Vector3 p = o->transform().position();
      if (std::abs(p.x - at.x) > halfW || std::abs(p.y - at.y) > halfH) continue;
      ASSERT_TRUE(o->activeSelf())
          << what << ": " << o->name << " at " << p.y << ", view at " << at.y;
      ++shown;
    }
    EXPECT_GT(shown, 10) << what;
  };
  const float start = CameraPos().y;
  for (int i = 0; i < 120; ++i) {
    CameraPos().y = start + 4.0f * static_cast<float>(i);
    engine->RunFrames(1);
    checkShown("a slow drag");
  }
  for (int i = 0; i < 20; ++i) {
    CameraPos().y -= 29;
    engine->RunFrames(1);
    checkShown("a fling");
  }
  m->setSize(1.6f);
  engine->RunFrames(1);
  checkShown("zoomed out");
}

TEST_F(MapCameraTest, OneFingerDragsTheMapAtTheCurrentZoom) {
  OpenMap();
  TouchMove* m = Move();
  CameraPos() = {0, 0, 0};
  m->setSize(1);
  using P = engine::TouchPhase;
  m->Step({T(100, 100, P::Began)});
  m->Step({T(100, 196, P::Moved)});  // 96 pixels up = 80 page units at size 1
  EXPECT_FLOAT_EQ(CameraPos().y, -80);
  EXPECT_TRUE(m->dragged());
  m->Step({});
  // Through the real input: a mouse drag moves the camera too.
  input.Down({270, 500})
      .NextFrame()
      .Move({270, 404})
      .NextFrame()
      .Move({270, 308})
      .NextFrame()
      .Up({270, 308});
  engine->RunFrames(4);
  EXPECT_FLOAT_EQ(CameraPos().y, 80);
}

TEST_F(MapCameraTest, PinchZoomWaitsForSettledFingersAndEasesBack) {
  OpenMap();
  TouchMove* m = Move();
  m->setSize(1);
  using P = engine::TouchPhase;
  m->Step({T(200, 400, P::Began)});
  m->Step({T(200, 400, P::Stationary), T(300, 400, P::Began, 1)});
  m->Step({T(200, 400, P::Stationary), T(340, 400, P::Moved, 1)});  // the one settled frame
  EXPECT_FLOAT_EQ(m->size(), 1);
  m->Step({T(200, 400, P::Stationary), T(380, 400, P::Moved, 1)});  // spread 40: zoom in
  EXPECT_NEAR(m->size(), 1 - 40 * 0.0075f, 1e-5);
  m->Step({T(200, 400, P::Stationary), T(500, 400, P::Moved, 1)});
  EXPECT_FLOAT_EQ(m->size(), 0.65f);  // the floor
  m->Step({T(200, 400, P::Stationary), T(500, 400, P::Ended, 1)});
  for (int i = 0; i < 200; ++i) m->Step({});
  EXPECT_FLOAT_EQ(m->size(), 1);
  // Zooming out stays where it is, up to the largest size that fits.
  m->setSize(1.2f);
  m->Step({});
  EXPECT_FLOAT_EQ(m->size(), 1.2f);
  EXPECT_FLOAT_EQ(m->MaxSize, std::min(960.0f / 480, 4400.0f / 800));
  // The wheel zooms on the desktop.
  m->Wheel(-100);
  EXPECT_FLOAT_EQ(m->size(), m->MaxSize);
}

TEST_F(MapCameraTest, APopupStopsTheDragAndTheNextDragStartsFromTheFinger) {
  OpenMap();
  TouchMove* m = Move();
  m->setSize(1);
  CameraPos() = {0, 0, 0};
  Manager()->OpenReadyWindow(Icon(1));
  engine->RunFrames(20);
  using P = engine::TouchPhase;
  m->Step({T(100, 100, P::Began)});
  m->Step({T(100, 300, P::Moved)});
  EXPECT_FLOAT_EQ(CameraPos().y, 0);
  Manager()->CloseReadyWindow();
  engine->RunFrames(30);
  m->Step({T(100, 400, P::Moved)});  // no jump from where the finger was
  EXPECT_FLOAT_EQ(CameraPos().y, 0);
  m->Step({T(100, 496, P::Moved)});
  EXPECT_FLOAT_EQ(CameraPos().y, -80);
  // Once the finger is up nothing of the drag is left to run: the map may sleep.
  m->Step({T(100, 496, P::Ended)});
  m->Step({});
  EXPECT_EQ(m->StepDueIn(), engine::Component::kNever);
}

TEST_F(MapCameraTest, TheMascotWalksToTheSelectedStage) {
  SetStars({3, 3, 3});
  OpenMap();
  Dog* dog = Dog::instance.Get();
  ASSERT_TRUE(dog);
  engine->RunFrames(120);
  StageIcon* four = Icon(4);
  engine::Vector3 rest = four->transform().position() + engine::Vector3{60, 60, 0};
  EXPECT_NEAR(dog->transform().position().x, rest.x, 1);
  EXPECT_NEAR(dog->transform().position().y, rest.y, 1);
  // It keeps its walk while it stands at the resting point beside the icon.
  EXPECT_EQ(dog->actionType(), Dog::ActionType::Walk);
  // A selected stage without an icon on this page: it stands still.
  WorldManager::SetStageNumber(999);
  engine::Vector3 before = dog->transform().position();
  engine->RunFrames(5);
  EXPECT_FLOAT_EQ(dog->transform().position().x, before.x);
  // Moving to another icon takes at most 40 units a frame.
  WorldManager::SetStageNumber(1);
  engine->RunFrames(1);
  EXPECT_LE((dog->transform().position() - before).Length(), 40.01f);
}

}  // namespace
}  // namespace maptest
