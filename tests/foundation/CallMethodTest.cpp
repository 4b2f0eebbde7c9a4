/*
 * Checks the records that call a method on a target object by its name, and the Debug calls that
 * write to the log. The fixture supplies an engine and a target whose Listener stores what reaches
 * it, so a test sends through records and then compares the stored texts and sum. A record whose
 * target is null or destroyed sends nothing and does not throw.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/CallMethod.h"
#include "foundation/Debug.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

struct Listener : Behaviour<Listener> {
  std::vector<std::string> texts;
  int numbers = 0;
  void Hear(const std::string& t) { texts.push_back(t); }
  void Count(int n) { numbers += n; }
  // Pairs each name a record can carry with the method it runs.
  static void BindMethods(MethodTable& t) {
    t.Bind("Hear", &Listener::Hear);
    t.Bind("Count", &Listener::Count);
  }
};

// Members are built in the order declared: the target needs the engine, and the listener needs the
// target.
struct CallMethodTest : ::testing::Test {
  Engine engine;
  GameObject* target = engine.CreateObject("target");
  Listener* listener = target->AddComponent<Listener>();
};

TEST_F(CallMethodTest, SendReachesTheBoundMethodWithItsOwnOrTheGivenText) {
  CallMethod record(target, "Hear", "");
  record.Send();  // an empty parameter is still sent
  record.Send("given");
  CallMethod(nullptr, "Hear", "x").Send();  // no target: nothing
  EXPECT_EQ(listener->texts, (std::vector<std::string>{"", "given"}));
}

TEST_F(CallMethodTest, NoReceiverAndDestroyedTargetsAreQuiet) {
  CallMethod missing(target, "NoSuchMethod", "x");
  EXPECT_NO_THROW(missing.Send());
  Zorvan::CallMethod older(target, "Hear");
  engine.Destroy(target);
  // A frame runs after Destroy before the record's target is read; from then on it tests false.
  engine.Frame();
  EXPECT_FALSE(older.target);
  EXPECT_NO_THROW(older.Call());
  EXPECT_NO_THROW(CallMethod(nullptr, "Hear", "x").Send());
}

TEST_F(CallMethodTest, OlderRecordNeedsANameAndSendsAnyValue) {
  Zorvan::CallMethod record(target, "Hear");  // target and name only: the empty text
  record.Call();
  record.Call("text");
  Zorvan::CallMethod counter;
  counter.Set(target, "Count", "5");
  counter.Call();               // the text parameter, parsed for an int method
  counter.Call(MessageArg(2));  // any value
  // Without a name nothing is sent even though the target is there: "ignored" is missing from the
  // texts below.
  Zorvan::CallMethod unnamed(target, "", "ignored");
  unnamed.Call();
  EXPECT_EQ(listener->texts, (std::vector<std::string>{"", "text"}));
  // 5 parsed from the text plus 2 passed as a number.
  EXPECT_EQ(listener->numbers, 7);
}

TEST(DebugFacade, ReleaseWritesNothingDevelopmentWritesEverySeverity) {
  testsupport::LogCapture log;
  // With development off even errors are dropped, which the empty log below confirms.
  Log::SetDevelopment(false);
  Debug::Log("info");
  Debug::LogError("error");
  Debug::LogWarning(42);
  EXPECT_TRUE(log.lines().empty());
  Log::SetDevelopment(true);
  Debug::Log(3.5);
  Debug::LogError(std::string("bad"));
  Debug::LogWarning(true);
  // 2.25 lies exactly between two one-decimal values and comes out as 2.2, not 2.3.
  Debug::Log(std::string("タッチ位置 = ") + foundation::TextOf(Vector3{1, 2.25f, 0}));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"3.5", "bad", "True", "タッチ位置 = (1.0, 2.2, 0.0)"}));
}

}  // namespace
