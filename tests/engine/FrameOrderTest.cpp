/*
 * Checks when the engine calls component steps, tasks, messages and phase hooks within a frame,
 * and how activation, destruction and exceptions change that. The first tests have components,
 * coroutines and hooks append tags to one shared log, then compare it with the exact expected
 * sequence. The log is global, so it is emptied before each fixture test and again wherever setup
 * calls would blur the result. The later tests count steps per component instead, to show that a
 * pass neither skips nor repeats one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour<Recorder> {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ":Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ":OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ":Start"); }
  void Update() override { g_calls.push_back(tag_ + ":Update"); }
  void LateUpdate() override { g_calls.push_back(tag_ + ":LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag_ + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ":OnDestroy"); }
  void Ping() { g_calls.push_back(tag_ + ":Ping"); }
  // PostMessage finds its target method by name, so Ping has to be bound here to be reachable.
  static void BindMethods(MethodTable& t) { t.Bind("Ping", &Recorder::Ping); }

 private:
  std::string tag_;
};

// The entry is logged before the wait, so the first one appears as soon as the task starts and the
// second when the next frame resumes it.
Task RecordEachFrame(int frames) {
  for (int i = 0; i < frames; ++i) {
    g_calls.push_back("task");
    co_await NextFrame();
  }
}

// Nothing is logged until the wait ends, so the entry marks the moment end-of-frame tasks resume.
Task RecordEndOfFrame() {
  co_await EndOfFrame();
  g_calls.push_back("endOfFrame");
}

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

TEST_F(FrameOrderTest, PhasesRunInTheFixedOrder) {
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Recorder>("r");
  engine.AddPhaseHook(FramePhase::Input, [] { g_calls.push_back("input"); });
  engine.AddPhaseHook(FramePhase::FixedStep, [] { g_calls.push_back("fixed"); });
  engine.AddPhaseHook(FramePhase::Tweens, [] { g_calls.push_back("tweens"); });
  engine.AddPhaseHook(FramePhase::Messages, [] { g_calls.push_back("messages"); });
  engine.AddPhaseHook(FramePhase::Destroy, [] { g_calls.push_back("destroy"); });
  engine.AddPhaseHook(FramePhase::Render, [] { g_calls.push_back("render"); });
  // The list below expects exactly one fixed step in the frame, a count that depends on this step
  // length.
  engine.time().setFixedDeltaTime(1.0f / 60.0f);
  // Both calls happen inside AddComponent, before any frame has run.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  g_calls.clear();

  engine.Frame();  // first frame: Start before Update; the task's first step ran at StartTask
  r->StartTask(RecordEachFrame(2));
  r->StartTask(RecordEndOfFrame());
  engine.PostMessage("o", "Ping");
  // Drops the first frame's calls and the "task" entry logged by StartTask, leaving one whole
  // frame to compare.
  g_calls.clear();
  engine.Frame();
  // The single "task" is the second of its two entries. The posted Ping waits for the message
  // phase, after LateUpdate, and arrives before that phase's hook; the end-of-frame task resumes
  // ahead of destruction and rendering.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "fixed", "r:Update", "task", "tweens",
                                               "r:LateUpdate", "r:Ping", "messages", "endOfFrame",
                                               "destroy", "render"}));
}

TEST_F(FrameOrderTest, StartRunsOnceBeforeTheFirstUpdate) {
  engine.CreateObject("o")->AddComponent<Recorder>("r");
  g_calls.clear();
  engine.RunFrames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate", "r:Update",
                                               "r:LateUpdate"}));
}

TEST_F(FrameOrderTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* o = engine.CreateObject("o");
  // Deactivated before the component is added, so AddComponent must hold back Awake and OnEnable;
  // the frame that follows must not call them either.
  o->SetActive(false);
  o->AddComponent<Recorder>("r");
  engine.Frame();
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  o->SetActive(false);
  EXPECT_EQ(g_calls.back(), "r:OnDisable");
}

TEST_F(FrameOrderTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", &parent->transform());
  auto* r = child->AddComponent<Recorder>("c");
  // Handles turn false once their object is gone, so they can be tested after destruction where
  // the raw pointers could not be used.
  Handle<GameObject> parentHandle(parent);
  Handle<Recorder> recorderHandle(r);
  engine.Frame();
  g_calls.clear();

  // Only the parent is marked; the child and its component must go with it.
  engine.Destroy(parent);
  EXPECT_TRUE(parentHandle);  // still there for the rest of the frame
  engine.Frame();
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(recorderHandle);
  // This lookup also covers inactive objects, so a null result means the child is gone and not
  // merely switched off.
  EXPECT_EQ(engine.FindIncludingInactive("child"), nullptr);
  // Marked before the frame: it no longer steps, and it is told it goes.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(FrameOrderTest, ExceptionInAStepIsContained) {
  struct Thrower : Behaviour<Thrower> {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // The thrower is created ahead of the recorder, so its exception comes up before the recorder's
  // turn. Two updates in two frames show that the rest of the pass still ran each time.
  engine.CreateObject("t")->AddComponent<Thrower>();
  engine.CreateObject("o")->AddComponent<Recorder>("r");
  g_calls.clear();
  EXPECT_NO_THROW(engine.RunFrames(2));
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:Update"), 2);
}

}  // namespace

namespace {

// Switches another object on or off from its own step.
class Toggler : public engine::Behaviour<Toggler> {
 public:
  engine::GameObject* other = nullptr;
  bool on = true;
  void Update() override {
    if (other) other->SetActive(on);
  }
};

class Counter : public engine::Behaviour<Counter> {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

}  // namespace

// The child's count goes 1, 1, 2, 2 over the four frames: stepped, switched off, switched on
// before its turn, switched off before its turn. The last object counts 1 to 4 throughout, so
// changing the active set during a pass must not make it miss a step or take one twice.
TEST(FrameOrderActivation, ActivationWithinAStepPassIsSeenByLaterObjects) {
  engine::Engine e;
  auto* toggler = e.CreateObject("Toggler")->AddComponent<Toggler>();
  engine::GameObject* parent = e.CreateObject("Parent");
  auto* child = e.CreateObject("Child", &parent->transform())->AddComponent<Counter>();
  // Inactive objects put a gap between the child and the last object, which the pass has to cross
  // without losing its place.
  for (int i = 0; i < 20; ++i) e.CreateObject("Idle")->SetActive(false);
  auto* last = e.CreateObject("Last")->AddComponent<Counter>();
  e.Frame();
  EXPECT_EQ(child->updates, 1);
  EXPECT_EQ(last->updates, 1);
  parent->SetActive(false);
  e.Frame();
  EXPECT_EQ(child->updates, 1);
  toggler->other = parent;  // switched on by an earlier object in the same pass
  e.Frame();
  EXPECT_EQ(child->updates, 2);
  EXPECT_EQ(last->updates, 3);
  toggler->on = false;  // and off again
  e.Frame();
  EXPECT_EQ(child->updates, 2);
  EXPECT_EQ(last->updates, 4);
}

namespace {

// A step reached through a base class of its own, and one kept out of public view.
class StepsInABase : public engine::Behaviour<StepsInABase> {
 public:
  int updates = 0, lates = 0, fixed = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};
// Declares no step itself; both of its steps come from the base named as the second template
// argument.
class DerivedSteps : public engine::Behaviour<DerivedSteps, StepsInABase> {};
class HiddenStep : public engine::Behaviour<HiddenStep> {
 public:
  int fixed = 0;

 private:
  // Private access does not stop a virtual call through the base class, so the step must still be
  // detected and run.
  void FixedUpdate() override { ++fixed; }
};
class NoSteps : public engine::Behaviour<NoSteps> {};

}  // namespace

// The passes leave out components whose class has no step of its own, and must still reach
// every step a class has, however it got it, and a step added later to an object without one.
TEST(FrameOrderActivation, EveryStepAComponentHasIsCalled) {
  // The step masks are checked at compile time: none for a class without steps, exactly two bits
  // for the inherited ones, and at least the fixed-step bit for the private one.
  static_assert(engine::StepsOf<NoSteps>() == 0);
  static_assert(engine::StepsOf<DerivedSteps>() == (engine::kUpdateStep | engine::kLateUpdateStep));
  static_assert(engine::StepsOf<HiddenStep>() & engine::kFixedUpdateStep);
  engine::Engine e;
  auto* derived = e.CreateObject("Derived")->AddComponent<DerivedSteps>();
  auto* hidden = e.CreateObject("Hidden")->AddComponent<HiddenStep>();
  engine::GameObject* plain = e.CreateObject("Plain");
  plain->AddComponent<NoSteps>();
  e.Frame();
  e.Frame();
  EXPECT_EQ(derived->updates, 2);
  EXPECT_EQ(derived->lates, 2);
  // Only a lower bound, because fixed steps follow elapsed time and need not match the two frames
  // one for one.
  EXPECT_GE(hidden->fixed, 1);
  // The object has already been through two frames without a step. A count of 2 after two more
  // shows that the new component is picked up from the very next frame.
  auto* late = plain->AddComponent<Counter>();
  e.Frame();
  e.Frame();
  EXPECT_EQ(late->updates, 2);
}
