/*
 * Checks coroutine tasks that a component starts and the engine resumes from its frame loop. A
 * test builds an Engine, attaches a Host, starts one of the coroutines below and steps frames by
 * hand. The coroutines report through raw pointers to the test's locals, so those must live as
 * long as the task may still be resumed.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Host : Behaviour<Host> {};

// Counts frames + 1 times in total: with 2 it reaches 1 at the start, 2 after one frame and 3
// after the second, where it ends.
Task Count(int* steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*steps;
    co_await NextFrame();
  }
  ++*steps;
}

Task Sleep(float seconds, bool* woke) {
  co_await WaitSeconds(seconds);
  *woke = true;
}

Task Parent(int* steps, bool* finished) {
  co_await Count(steps, 2);
  *finished = true;
}

TEST(Tasks, FirstStepRunsInsideTheStartCall) {
  Engine engine;
  auto* host = engine.CreateObject("h")->AddComponent<Host>();
  int steps = 0;
  TaskRef ref = host->StartTask(Count(&steps, 2));
  EXPECT_EQ(steps, 1);
  engine.Frame();
  EXPECT_EQ(steps, 2);
  engine.Frame();
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(ref.IsDone());
}

TEST(Tasks, DieWithTheirHostAndWithItsObjectSwitchedOff) {
  Engine engine;
  GameObject* o = engine.CreateObject("h");
  auto* host = o->AddComponent<Host>();
  int steps = 0;
  TaskRef ref = host->StartTask(Count(&steps, 100));
  engine.Destroy(o);
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(ref.IsDone());
  // Leaves room for one more resume after Destroy; what must hold is that the task ends.
  EXPECT_LE(steps, 2);
  EXPECT_EQ(engine.tasks().Count(), 0u);

  auto* other = engine.CreateObject("h2")->AddComponent<Host>();
  TaskRef second = other->StartTask(Count(&steps, 100));
  other->gameObject().SetActive(false);
  engine.Frame();
  EXPECT_TRUE(second.IsDone());
}

TEST(Tasks, SecondsFollowTheScaledClock) {
  Engine engine;
  auto* host = engine.CreateObject("h")->AddComponent<Host>();
  bool woke = false;
  host->StartTask(Sleep(0.5f, &woke));
  engine.time().setTimeScale(0.5f);
  engine.RunFrames(59);  // 59 frames at half speed: under half a second of game time
  EXPECT_FALSE(woke);
  engine.RunFrames(2);
  EXPECT_TRUE(woke);
}

TEST(Tasks, AwaitingAChildResumesWhenItEnds) {
  Engine engine;
  auto* host = engine.CreateObject("h")->AddComponent<Host>();
  int steps = 0;
  bool finished = false;
  host->StartTask(Parent(&steps, &finished));
  EXPECT_EQ(steps, 1);
  // Count ends on the second frame, and the third leaves the parent time to resume.
  engine.RunFrames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(finished);
}

TEST(Tasks, StopEndsATaskAndAnExceptionEndsOnlyThatTask) {
  Engine engine;
  auto* host = engine.CreateObject("h")->AddComponent<Host>();
  int steps = 0;
  TaskRef ref = host->StartTask(Count(&steps, 100));
  host->StopTask(ref);
  engine.RunFrames(3);
  EXPECT_EQ(steps, 1);
  auto failing = []() -> Task {
    // Waiting first moves the throw out of StartTask and into a later frame.
    co_await NextFrame();
    throw std::runtime_error("bad");
  };
  TaskRef bad = host->StartTask(failing());
  EXPECT_NO_THROW(engine.RunFrames(2));
  EXPECT_TRUE(bad.IsDone());
}

}  // namespace
