/*
 * Sends messages to components by method name and checks which methods run and what argument
 * reaches them. Receiver stores whatever arrives in its fields, so a test sends first and then
 * reads the fields back. SendMessage calls the method before it returns and reports a SendResult,
 * while PostMessage finds its object by name and delivers during the next engine.Frame().
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Receiver : Behaviour<Receiver> {
  int calls = 0;
  std::string text;
  int number = 0;
  float real = 0;
  bool flag = false;
  GameObject* object = nullptr;
  void None() { ++calls; }
  void Text(const std::string& t) { text = t; }
  void Int(int i) { number = i; }
  void Float(float f) { real = f; }
  void Bool(bool b) { flag = b; }
  void Object(GameObject* o) { object = o; }
  static void BindMethods(MethodTable& t) {
    t.Bind("None", &Receiver::None);
    t.Bind("Text", &Receiver::Text);
    t.Bind("Int", &Receiver::Int);
    t.Bind("Float", &Receiver::Float);
    t.Bind("Bool", &Receiver::Bool);
    t.Bind("Object", &Receiver::Object);
  }
};

struct Derived : Behaviour<Derived, Receiver> {
  int own = 0;
  void Own() { ++own; }
  static void BindMethods(MethodTable& t) {
    // The static BindMethods declared here hides the base's one, so the base's names get into the
    // table only through this call. Without it a Derived would bind "Own" alone.
    Receiver::BindMethods(t);
    t.Bind("Own", &Derived::Own);
  }
};

TEST(Messages, EveryArgumentKindReachesItsMethod) {
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Receiver>();
  EXPECT_EQ(o->SendMessage("None"), SendResult::Sent);
  // None takes no parameter, so the string is dropped and the send still succeeds; both sends
  // together make calls 2.
  EXPECT_EQ(o->SendMessage("None", std::string("ignored")), SendResult::Sent);
  o->SendMessage("Text", std::string("こんにちは"));
  o->SendMessage("Int", 7);
  o->SendMessage("Float", 2.5f);
  o->SendMessage("Bool", true);
  // Sent as a handle, received as a plain GameObject pointer.
  o->SendMessage("Object", Handle<GameObject>(o));
  EXPECT_EQ(r->calls, 2);
  EXPECT_EQ(r->text, "こんにちは");
  EXPECT_EQ(r->number, 7);
  EXPECT_FLOAT_EQ(r->real, 2.5f);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->object, o);
  // A text argument for a number method is parsed; a missing one is the default.
  o->SendMessage("Int", std::string("42"));
  EXPECT_EQ(r->number, 42);
  o->SendMessage("Text");
  // The field held the earlier greeting, so an empty string shows that Text ran with a default
  // argument and was not skipped.
  EXPECT_EQ(r->text, "");
}

TEST(Messages, NoReceiverEmptyNameAndInactiveObjects) {
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Receiver>();
  EXPECT_EQ(o->SendMessage("Missing"), SendResult::NoReceiver);
  EXPECT_EQ(o->SendMessage(""), SendResult::NoReceiver);
  o->SetActive(false);
  // Receiver does bind "None", so this result comes from the inactive object alone.
  EXPECT_EQ(o->SendMessage("None"), SendResult::NoReceiver);
  EXPECT_EQ(r->calls, 0);
}

TEST(Messages, EveryComponentWithTheMethodIsCalledAndBasesAreInherited) {
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  auto* a = o->AddComponent<Receiver>();
  auto* b = o->AddComponent<Derived>();
  o->SendMessage("None");
  o->SendMessage("Own");
  // One send of "None" reaches both components on the object, while "Own" is bound by Derived
  // only.
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(b->own, 1);
  EXPECT_EQ(o->GetComponents<Receiver>().size(), 2u);  // lookups include base types
}

TEST(Messages, PostedMessageArrivesNextFrameByObjectName) {
  Engine engine;
  auto* r = engine.CreateObject("Target")->AddComponent<Receiver>();
  engine.Frame();
  engine.PostMessage("Target", "Text", std::string("answer"));
  // Posting delivers nothing by itself; the text stays empty until the next frame runs.
  EXPECT_EQ(r->text, "");
  engine.Frame();
  EXPECT_EQ(r->text, "answer");
  engine.PostMessage("Nobody", "Text", std::string("lost"));
  EXPECT_NO_THROW(engine.Frame());
}

TEST(Messages, ReceiverThatDestroysItsObjectIsSafe) {
  struct SelfDestroy : Behaviour<SelfDestroy> {
    void Go() { engine().Destroy(&gameObject()); }
    static void BindMethods(MethodTable& t) { t.Bind("Go", &SelfDestroy::Go); }
  };
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<SelfDestroy>();
  // Go destroys the object while SendMessage is still running on it. The later lookup includes
  // inactive objects, so a null result means the object is gone, not just switched off.
  o->SendMessage("Go");
  engine.Frame();
  EXPECT_EQ(engine.FindIncludingInactive("o"), nullptr);
}

}  // namespace
