/*
 * Checks the viewport that fits a wanted aspect ratio into a screen of another shape, centred with
 * equal bars on two sides. The screen size is read from the engine, so it has to be set before an
 * adjustment is made. The first test calls the static functions directly; the second goes through
 * components and the messages logged when there is no camera.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Engine.h"
#include "foundation/CameraFit.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

TEST(CameraAspect, ViewportTable) {
  // For 9:16 on 1080 x 2160 the picture needs 1080 * 16 / 9 = 1920 rows, so the height is 1920 /
  // 2160 = 0.8889 and y is half the rest, 0.0556. On the wide 1920 x 1080 the width shrinks
  // instead: 607.5 / 1920 = 0.3164.
  struct Case {
    float tw, th;
    int w, h;
    Rect expected;
  } cases[] = {
      {9, 16, 1080, 1920, {0, 0, 1, 1}},          {9, 16, 1080, 2160, {0, 0.0556f, 1, 0.8889f}},
      {9, 16, 1536, 2048, {0.125f, 0, 0.75f, 1}}, {9, 16, 1920, 1080, {0.3418f, 0, 0.3164f, 1}},
      {16, 9, 1024, 768, {0, 0.125f, 1, 0.75f}},  {9, 16, 1000, 1000, {0.21875f, 0, 0.5625f, 1}},
      {1, 1, 1000, 1000, {0, 0, 1, 1}},           {1, 1, 1080, 1920, {0, 0.21875f, 1, 0.5625f}},
  };
  Engine engine;
  auto* cam = engine.CreateObject("cam")->AddComponent<Camera>();
  for (auto& c : cases) {
    engine.screen() = {c.w, c.h};
    // Back to the default, so that no case passes on the result of the one before.
    cam->rect = {};
    Zorvan::CameraCustom::Aspect::AdjustAspect(cam, c.tw, c.th);
    EXPECT_NEAR(cam->rect.x, c.expected.x, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->rect.y, c.expected.y, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->rect.width, c.expected.width, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(cam->rect.height, c.expected.height, 1e-4) << c.w << "x" << c.h;
  }
  // A zero-sized screen leaves the viewport as it was.
  engine.screen() = {0, 0};
  Velmora::Basic::Camera::Aspect::AdjustAspect(cam);
  // Still the value from the last row of the table: (1 - 0.5625) / 2.
  EXPECT_NEAR(cam->rect.y, 0.21875f, 1e-4);
  // So does a zero-sized target, whichever side is zero.
  engine.screen() = {1080, 1920};
  for (auto [tw, th] : {std::pair{0.0f, 16.0f}, {9.0f, 0.0f}, {0.0f, 0.0f}}) {
    Zorvan::CameraCustom::Aspect::AdjustAspect(cam, tw, th);
    EXPECT_NEAR(cam->rect.y, 0.21875f, 1e-4) << tw << "x" << th;
    EXPECT_NEAR(cam->rect.height, 0.5625f, 1e-4) << tw << "x" << th;
  }
}

TEST(CameraAspect, ComponentsAndMissingCameras) {
  Engine engine;
  // Set before the component is added, because that one adjusts as it becomes active.
  engine.screen() = {1000, 1000};
  GameObject* o = engine.CreateObject("cam");
  auto* cam = o->AddComponent<Camera>();
  o->AddComponent<Zorvan::AdjustAspect>();  // takes its own camera when it becomes active
  EXPECT_NEAR(cam->rect.x, 0.21875f, 1e-4);

  auto* newer =
      engine.CreateObject("adjuster")->AddComponent<Velmora::SceneScript::Camera::Aspect>();
  newer->target = cam;
  engine.screen() = {1080, 2160};
  engine.Frame();  // the newer one follows the screen every frame
  EXPECT_NEAR(cam->rect.y, 0.0556f, 1e-4);

  testsupport::LogCapture log;
  // A null camera is reported in the log and the call returns; the object without a camera below
  // gets a message of its own.
  Zorvan::AdjustAspect::Adjust(static_cast<Camera*>(nullptr));
  EXPECT_TRUE(log.Contains("cameraが設定されていません。"));
  Zorvan::CameraCustom::Aspect::AdjustAspect(engine.CreateObject("no camera"));
  EXPECT_TRUE(log.Contains("sceneNodeにCameraのComponentが付いていません。"));
}

}  // namespace
