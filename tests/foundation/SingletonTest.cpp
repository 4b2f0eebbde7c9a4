/*
 * Several singleton bases are compared by what they do with a first instance, a duplicate, a
 * missing instance and a scene load. Each component goes through its creation step when added to
 * an active object, and there it registers itself or is turned away. Removal of duplicates is
 * completed by a frame, so the tests run one before counting objects by name. The bases differ in
 * whether a lookup searches the scene, creates an object or just logs, and in whether the whole
 * object or just the component goes.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "foundation/ComponentSingleton.h"
#include "foundation/EngineObjectSingleton.h"
#include "foundation/SceneNodeMarkers.h"
#include "foundation/SceneScriptSingleton.h"
#include "foundation/Singleton.h"
#include "support/LogCapture.h"

using namespace engine;
using Velmora::SceneScript::Singleton::ComponentSingleton;
using Velmora::SceneScript::Singleton::DontDestroySingleton;

namespace {

// RegisterInstance answers true when there is nothing left to set up, either because another
// instance holds the place or because this one is already registered. An override must call the
// base first and do its own set-up only after false, as counted here.
struct Older : Behaviour<Older, Zorvan::Singleton<Older>> {
  int setUps = 0;
  bool RegisterInstance() override {
    if (Zorvan::Singleton<Older>::RegisterInstance()) return true;
    ++setUps;
    return false;
  }
  // Shows that the surviving instance is still updated after the duplicate has been dealt with.
  int updates = 0;
  void Update() override { ++updates; }
};
struct OlderKept : Behaviour<OlderKept, Zorvan::SingletonDontDestroy<OlderKept>> {};
struct Looked : Behaviour<Looked, ComponentSingleton<Looked>> {};
struct Kept : Behaviour<Kept, DontDestroySingleton<Kept>> {};
struct Made : Behaviour<Made, SceneScriptSingleton<Made>> {
  int inits = 0;
  void Init() override { ++inits; }
};
// An ordinary component that shares an object with a duplicate singleton; its survival proves that
// the object itself was spared.
struct Neighbour : Behaviour<Neighbour> {};

// Objects alive at the end of the frame, by name.
int CountNamed(Engine& engine, const std::string& name) {
  int n = 0;
  for (auto& o : engine.objects()) n += o->name == name;
  return n;
}

TEST(Singletons, OlderBaseFirstRegistersDuplicateSwitchesOffAndGoes) {
  Engine engine;
  auto* first = engine.CreateObject("a")->AddComponent<Older>();
  auto* second = engine.CreateObject("b")->AddComponent<Older>();
  EXPECT_EQ(Older::Instance(), first);
  EXPECT_EQ(first->setUps, 1);
  EXPECT_EQ(second->setUps, 0);  // its step answered true, so the set-up was skipped
  // The duplicate is switched off straight away, while its object "b" stays until the end of the
  // frame.
  EXPECT_FALSE(second->enabled());
  EXPECT_TRUE(first->RegisterInstance());  // the registered one again: true, nothing changes
  EXPECT_EQ(first->setUps, 1);
  engine.Frame();
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(CountNamed(engine, "b"), 0);
  EXPECT_EQ(CountNamed(engine, "a"), 1);
}

// Both bases return null and log when no instance exists, each with its own wording.
TEST(Singletons, OlderInstanceLogsWhenNoneAndNeverSearches) {
  testsupport::LogCapture log;
  Engine engine;
  EXPECT_EQ(Older::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Older is not exist."));
  EXPECT_EQ(Kept::Instance(), nullptr);  // the lookup bases search, then log
  EXPECT_TRUE(log.Contains("Keptは存在しません。"));
}

TEST(Singletons, SceneLoadsForgetTheOlderInstanceButKeepTheDontDestroyOne) {
  SceneRegistry::Register("SingletonScene", [](Engine& e) {
    e.CreateObject("plain")->AddComponent<Older>();
    e.CreateObject("kept")->AddComponent<OlderKept>();
    e.CreateObject("newKept")->AddComponent<Kept>();
  });
  Engine engine;
  engine.LoadSceneNow("SingletonScene");
  // A handle turns false when its object is destroyed. A raw pointer could not show this, because
  // a new instance may be given the same address; the kept ones survive, so plain pointers are
  // enough for them.
  Handle<Older> firstOlder(Older::Instance());
  OlderKept* firstKept = OlderKept::Instance();
  Kept* firstNewKept = Kept::Instance();
  engine.LoadSceneNow("SingletonScene");
  // The second load makes another "kept" and "newKept"; this frame removes those duplicates before
  // they are counted.
  engine.Frame();
  EXPECT_NE(Older::Instance(), nullptr);  // the new copy registered normally
  EXPECT_FALSE(firstOlder);               // the first scene's instance went with its scene
  EXPECT_EQ(OlderKept::Instance(), firstKept);
  EXPECT_EQ(Kept::Instance(), firstNewKept);
  EXPECT_EQ(CountNamed(engine, "kept"), 1);
  EXPECT_EQ(CountNamed(engine, "newKept"), 1);
}

TEST(Singletons, ComponentSingletonDuplicateLosesOnlyItsComponent) {
  Engine engine;
  auto* first = engine.CreateObject("a")->AddComponent<Looked>();
  GameObject* other = engine.CreateObject("b");
  other->AddComponent<Neighbour>();
  other->AddComponent<Looked>();
  engine.Frame();
  EXPECT_EQ(Looked::Instance(), first);
  ASSERT_EQ(CountNamed(engine, "b"), 1);
  EXPECT_EQ(other->GetComponent<Looked>(), nullptr);
  EXPECT_NE(other->GetComponent<Neighbour>(), nullptr);
}

// A lookup can come before the singleton's own creation step. The search then registers the
// component early, and its later step must recognise itself instead of taking itself for a
// duplicate and destroying the holder.
TEST(Singletons, LookupBaseFoundFromAnotherCreationStepIsKept) {
  struct Asker : Behaviour<Asker> {
    Kept* seen = nullptr;
    void Awake() override { seen = Kept::Instance(); }
  };
  Engine engine;
  GameObject* holder = engine.CreateObject("holder");
  // While the object is inactive, adding components does not run their creation steps, so both are
  // in place before activation starts them in order.
  holder->SetActive(false);
  auto* asker = holder->AddComponent<Asker>();  // its creation step runs first on activation
  auto* kept = holder->AddComponent<Kept>();
  holder->SetActive(true);
  EXPECT_EQ(asker->seen, kept);
  EXPECT_EQ(Kept::Instance(), kept);
  engine.Frame();
  EXPECT_EQ(CountNamed(engine, "holder"), 1);
  EXPECT_TRUE(holder->keptAcrossLoads());
}

TEST(Singletons, SceneScriptSingletonCreatesOnDemandAndInitialisesOnce) {
  testsupport::LogCapture log;
  Engine engine;
  // No Made exists yet, so this lookup creates an object named after the type and initialises it;
  // the second lookup returns the same one without another Init.
  Made* made = Made::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name, "Temp Instance of " + foundation::FullTypeNameOf<Made>());
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(Made::instance(), made);
  EXPECT_EQ(made->inits, 1);
  int awaking = 0;
  // Searching backwards from position 0 can match only at the start, so this counts the lines that
  // begin with the prefix.
  for (auto& l : log.lines()) awaking += l.rfind("Awaking: ", 0) == 0;
  EXPECT_EQ(awaking, 1);
  // A second one stays, unregistered; quitting forgets the instance.
  auto* second = engine.CreateObject("second")->AddComponent<Made>();
  EXPECT_EQ(second->inits, 0);
  engine.Quit();
  // Two instances are alive now, and the search by type still gives the first. Its count stays at
  // 1 because having been initialised is remembered apart from the registration that quitting
  // cleared.
  EXPECT_EQ(Made::instance(), made);  // found again by type, not initialised again
  EXPECT_EQ(made->inits, 1);
}

// Here a later instance replaces the earlier one, the reverse of the bases above, where the first
// keeps its place.
TEST(Singletons, EngineObjectSingletonAnswersTheLastOne) {
  Engine engine;
  engine.CreateObject("a")->AddComponent<EngineObjectSingleton>();
  auto* last = engine.CreateObject("b")->AddComponent<EngineObjectSingleton>();
  EXPECT_EQ(EngineObjectSingleton::GetInstance(), last);
}

// Uniqueness goes by the marker component, not the object's name: "second" is removed whole
// although no other object is called that.
TEST(Singletons, UniqueScenenodeAllowsOneObjectAndDontDestroyNodeIsKept) {
  Engine engine;
  engine.CreateObject("first")->AddComponent<Zorvan::UniqueScenenode>();
  engine.CreateObject("second")->AddComponent<Zorvan::UniqueScenenode>();
  GameObject* kept = engine.CreateObject("kept");
  kept->AddComponent<Zorvan::DontDestroySceneNode>();
  engine.Frame();
  EXPECT_EQ(CountNamed(engine, "first"), 1);
  EXPECT_EQ(CountNamed(engine, "second"), 0);
  EXPECT_TRUE(kept->keptAcrossLoads());
}

}  // namespace
