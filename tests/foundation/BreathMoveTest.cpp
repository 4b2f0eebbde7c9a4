/*
 * Steps an engine by hand and checks what the breathing, colour pulse and tween components leave
 * in the transforms, colours and durations. Except in the paced test, the engine gets a fixed step
 * of 0.125 s, which a float holds exactly, so eight frames are one second. Each test sets a
 * component's fields right after adding it, before the first frame runs. The paced test instead
 * passes its own times to two engines and compares them tick by tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Colorable.h"
#include "engine/Engine.h"
#include "engine/Tweener.h"
#include "foundation/BreathMove.h"
#include "foundation/BreathMoveColor.h"
#include "foundation/TweenManager.h"

using namespace engine;

namespace {

// A bare colour target: the pulse writes through SetColor and the test reads the field directly.
class Tint : public Behaviour<Tint>, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color = Color::White();
};

TEST(BreathMove, AllSpeedsZeroLeaveTheObjectAlone) {
  Engine engine{EngineOptions{0.125f}};
  GameObject* o = engine.CreateObject("o");
  o->transform().localPosition = {3, 4, 5};
  auto* b = o->AddComponent<BreathMove>();
  // The radius is set and the speeds are left alone, so it is the zero speed that has to hold the
  // object still. The start is off the origin so that a reset to zero would show as well.
  b->posMoveRadius = {10, 10, 10};
  engine.RunFrames(30);
  EXPECT_EQ(o->transform().localPosition, (Vector3{3, 4, 5}));
  EXPECT_EQ(o->transform().localScale, Vector3::One());
}

TEST(BreathMove, DelayThenSwingsAroundTheStartingValue) {
  Engine engine{EngineOptions{0.125f}};
  GameObject* o = engine.CreateObject("o");
  o->transform().localPosition = {0, 50, 0};
  auto* b = o->AddComponent<BreathMove>();
  b->startTime = 1.5f;
  b->posMoveRadius = {0, 10, 0};
  b->posMoveSpeed = {0, 2, 0};
  engine.RunFrames(12);  // 1.5 s: still
  EXPECT_FLOAT_EQ(o->transform().localPosition.y, 50);
  engine.RunFrames(1);  // first motion step, phase 1/8
  // The phase counts from the end of the delay, not from the start of the engine: 0.125 s at speed
  // 2 is 0.25 rad, so y is about 50 + 10 * 0.247 = 52.47.
  EXPECT_NEAR(o->transform().localPosition.y, 50 + 10 * std::sin(0.125f * 2), 1e-4f);
  float lo = 1e9f, hi = -1e9f;
  // 60 frames are 7.5 s, or 15 rad at speed 2, which is more than two full swings. Samples lie
  // 0.25 rad apart, so one falls within 0.125 rad of a peak and misses it by at most 10 * (1 - cos
  // 0.125), about 0.08; hence the tolerance of 0.1.
  for (int i = 0; i < 60; ++i) {
    engine.RunFrames(1);
    lo = std::min(lo, o->transform().localPosition.y);
    hi = std::max(hi, o->transform().localPosition.y);
  }
  EXPECT_NEAR(lo, 40, 0.1f);
  EXPECT_NEAR(hi, 60, 0.1f);
}

// A breath paced at 15 pictures a second lets the loop sleep between its steps, and shows at
// every moment the swing a run of every frame shows then.
TEST(BreathMove, APacedBreathSleepsBetweenItsStepsAndShowsTheSameSwing) {
  // Exact in binary, so multiples of it add up without drift. 64 ticks do not divide evenly by 15
  // steps: a step is due about every 4.27 ticks.
  constexpr float kTick = 1.0f / 64;
  auto make = [](Engine& e) {
    GameObject* o = e.CreateObject("o");
    o->transform().localPosition = {0, 50, 0};
    auto* b = o->AddComponent<BreathMove>();
    b->posMoveRadius = {0, 3, 0};
    b->posMoveSpeed = {0, 2, 0};
    b->stepsPerSecond = 15;
    return o;
  };
  Engine stepped, sleeping;
  GameObject* a = make(stepped);
  GameObject* b = make(sleeping);
  // Both engines run the same first frame, so both swings start from the same moment.
  stepped.Frame(kTick);
  sleeping.Frame(kTick);
  int frames = 1, last = 0;
  float lo = 1e9f, hi = -1e9f, before = a->transform().localPosition.y;
  // Three seconds: within one sweep of the curve (it starts over on a frame of its own).
  for (int tick = 1; tick < 64 * 3; ++tick) {
    stepped.Frame(kTick);
    const double due = sleeping.SecondsUntilDue();
    EXPECT_GT(due, 0) << tick;
    // The sleeping engine is not touched between its frames, so the due time counts from its last
    // frame and is compared with the ticks since then. The small slack keeps rounding from putting
    // a frame off by a tick.
    if ((tick - last) * kTick >= due - 1e-4) {
      // The whole time slept is handed over at once, for example 5 ticks as 0.078125 s; otherwise
      // this swing would fall behind the stepped one.
      sleeping.FrameAfterSleep((tick - last) * kTick);
      last = tick;
      ++frames;
    }
    const float now = a->transform().localPosition.y, shown = b->transform().localPosition.y;
    // Give or take a tick where a step falls between two.
    EXPECT_TRUE(std::abs(shown - now) < 1e-3f || std::abs(shown - before) < 1e-3f)
        << tick << ": " << shown << " against " << now;
    lo = std::min(lo, now);
    hi = std::max(hi, now);
    before = now;
  }
  EXPECT_NEAR(lo, 47, 0.1f);
  EXPECT_NEAR(hi, 53, 0.1f);
  // 15 steps a second for three seconds are about 45 frames, plus the first; the limit is 50,
  // against the 192 frames of the stepped engine.
  EXPECT_LT(frames, 3 * 16 + 2);
}

TEST(BreathMoveColor, WhiteToRedAndBackInOneSecond) {
  Engine engine{EngineOptions{0.125f}};
  GameObject* o = engine.CreateObject("o");
  auto* sprite = o->AddComponent<Tint>();
  auto* pulse = o->AddComponent<BreathMoveColor>();
  pulse->uiSpriteTarget = sprite;
  pulse->aimColor = {1, 0, 0, 1};
  pulse->speed = 1;
  // Half a second takes the colour all the way to the aim and the next half brings it back. White
  // and red differ in green and blue, so green is the channel that shows the movement.
  engine.RunFrames(4);
  EXPECT_NEAR(sprite->color.g, 0, 1e-4f);
  EXPECT_NEAR(sprite->color.r, 1, 1e-4f);
  engine.RunFrames(4);
  EXPECT_NEAR(sprite->color.g, 1, 1e-4f);

  // Without a sprite nothing is coloured and nothing fails.
  auto* lone = engine.CreateObject("p")->AddComponent<BreathMoveColor>();
  lone->speed = 1;
  engine.RunFrames(2);
  EXPECT_FALSE(lone->updateSprite);
}

TEST(TweenManager, SkipReachesGrandchildrenButNotTheNodeAndActivationReplays) {
  Engine engine{EngineOptions{0.125f}};
  GameObject* root = engine.CreateObject("root");
  auto* own = root->AddComponent<TweenPosition>();
  GameObject* child = engine.CreateObject("child", &root->transform());
  GameObject* grandchild = engine.CreateObject("grandchild", &child->transform());
  auto* deep = grandchild->AddComponent<TweenScale>();
  deep->to = {2, 2, 2};
  auto* mover = grandchild->AddComponent<TweenPosition>();
  mover->to = {100, 0, 0};
  TweenManager::TweenSkipAll(&root->transform());
  EXPECT_EQ(deep->duration, 0);
  EXPECT_EQ(mover->duration, 0);
  // The node passed in keeps its own tween at the untouched duration of 1; the skip starts below
  // it.
  EXPECT_EQ(own->duration, 1);
  // With a duration of zero a single frame puts the tween on its end value and switches it off.
  engine.RunFrames(1);
  EXPECT_EQ(grandchild->transform().localScale, (Vector3{2, 2, 2}));
  EXPECT_FALSE(mover->enabled());

  // Switching the finished tween on again replays it from its start.
  auto* manager = grandchild->AddComponent<TweenManager>();
  // The skip left this at zero, so it needs a length again for the replay to have a middle to look
  // at.
  mover->duration = 1;
  grandchild->SendMessage("OnActivePosition");
  EXPECT_TRUE(mover->enabled());
  engine.RunFrames(4);
  // Four frames are 0.5 s of 1 s, halfway from 0 to 100.
  EXPECT_NEAR(grandchild->transform().localPosition.x, 50, 1e-3f);
  (void)manager;
}

}  // namespace
