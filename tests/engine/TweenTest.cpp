/*
 * Checks the easing curves as plain functions, then runs tweens on real objects frame by frame. A
 * tween is described by a table of named values or by a TweenParams struct, advances as the
 * engine's frames run, and reports back by calling a method looked up by its name on a component.
 * Receiver turns those calls into strings in a shared list, so a test can compare both which
 * callbacks came and in what order. The expected positions rest on the fixture's step of 0.125 s:
 * 4 frames are half a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Colorable.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Shared by the Receivers of a test, so the order of calls across objects is kept. It is global
// and outlives the fixture, which is why SetUp empties it.
std::vector<std::string> g_calls;

// Callbacks arrive by string, so a method can be reached only under the name given in BindMethods.
// Done and DoneWith write "object:method" entries to the shared list, while Value keeps its
// numbers per instance.
class Receiver : public Behaviour<Receiver> {
 public:
  void Done() { g_calls.push_back(gameObject().name + ":Done"); }
  void DoneWith(const std::string& p) { g_calls.push_back(gameObject().name + ":DoneWith:" + p); }
  void Value(float v) { values.push_back(v); }
  std::vector<float> values;
  static void BindMethods(MethodTable& t) {
    t.Bind("Done", &Receiver::Done);
    t.Bind("DoneWith", &Receiver::DoneWith);
    t.Bind("Value", &Receiver::Value);
  }
};

// The smallest colourable component: it stores what a colour tween writes, so a test can read the
// result back directly.
class Tint : public Behaviour<Tint>, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color = Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Frames of 1/8 s add up exactly in binary, so the ends of tweens fall on known frames.
  Engine engine{EngineOptions{0.125f}};
  GameObject* Make(const std::string& name) {
    GameObject* o = engine.CreateObject(name);
    o->AddComponent<Receiver>();
    return o;
  }
};

// One curve sampled at both ends, at the middle and at a further point t. The extra point is
// needed because the middle is 0.5 for linear and for the in-out curves in the table, and so
// cannot tell them apart.
struct EaseCase {
  EaseType type;
  float at0, atHalf, at1, t, atT;
};

// The numbers follow from the usual formulas: easeOutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
// easeInExpo at 0.9 is 2 to the power -1, or 0.5.
TEST(Easing, KnownValues) {
  const EaseCase cases[] = {
      {EaseType::linear, 0, 0.5f, 1, 0.25f, 0.25f},
      {EaseType::easeInQuad, 0, 0.25f, 1, 0.25f, 0.0625f},
      {EaseType::easeOutQuad, 0, 0.75f, 1, 0.25f, 0.4375f},
      {EaseType::easeInOutQuad, 0, 0.5f, 1, 0.25f, 0.125f},
      {EaseType::easeInCubic, 0, 0.125f, 1, 0.25f, 0.015625f},
      {EaseType::easeOutCubic, 0, 0.875f, 1, 0.25f, 0.578125f},
      {EaseType::easeInOutCubic, 0, 0.5f, 1, 0.25f, 0.0625f},
      {EaseType::easeInQuart, 0, 0.0625f, 1, 0.75f, 0.31640625f},
      {EaseType::easeOutQuart, 0, 0.9375f, 1, 0.25f, 0.68359375f},
      {EaseType::easeInQuint, 0, 0.03125f, 1, 0.75f, 0.2373046875f},
      {EaseType::easeOutQuint, 0, 0.96875f, 1, 0.25f, 0.7626953125f},
      {EaseType::easeInSine, 0, 0.29289322f, 1, 0.25f, 0.07612047f},
      {EaseType::easeOutSine, 0, 0.70710677f, 1, 0.25f, 0.38268343f},
      {EaseType::easeInOutSine, 0, 0.5f, 1, 0.25f, 0.14644661f},
      {EaseType::easeInExpo, 0, 0.03125f, 1, 0.9f, 0.5f},
      {EaseType::easeOutExpo, 0, 0.96875f, 1, 0.1f, 0.5f},
      {EaseType::easeInCirc, 0, 0.13397460f, 1, 0.6f, 0.2f},
      {EaseType::easeOutCirc, 0, 0.86602540f, 1, 0.4f, 0.8f},
      {EaseType::easeInBack, 0, -0.08769750f, 1, 0.25f, -0.06413656f},
      {EaseType::easeOutBack, 0, 1.08769750f, 1, 0.75f, 1.06413656f},
      {EaseType::easeOutBounce, 0, 0.765625f, 1, 0.25f, 0.47265625f},
      {EaseType::easeInBounce, 0, 0.234375f, 1, 0.75f, 0.52734375f},
      {EaseType::easeInOutBounce, 0, 0.5f, 1, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EaseTypeName(c.type)));
    // The bare exponential formula gives 2 to the power -10 here, about 0.00098, which is outside
    // the tolerance. The exponential curves must therefore meet their ends exactly.
    EXPECT_NEAR(Ease(c.type, 0), c.at0, 1e-5f);
    EXPECT_NEAR(Ease(c.type, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(Ease(c.type, 1), c.at1, 1e-5f);
    EXPECT_NEAR(Ease(c.type, c.t), c.atT, 1e-5f);
  }
  // The overshooting curves still land on their ends.
  for (EaseType t : {EaseType::spring, EaseType::easeOutElastic, EaseType::easeInOutBack,
                     EaseType::easeInElastic}) {
    EXPECT_NEAR(Ease(t, 0), 0, 1e-5f);
    EXPECT_NEAR(Ease(t, 1), 1, 1e-5f);
  }
}

TEST(Easing, NamesParseWhateverTheCase) {
  EXPECT_EQ(ParseEaseType("easeOutExpo"), EaseType::easeOutExpo);
  EXPECT_EQ(ParseEaseType("easeinoutcubic"), EaseType::easeInOutCubic);
  EXPECT_EQ(ParseEaseType("linear"), EaseType::linear);
  EXPECT_EQ(ParseEaseType("spring"), EaseType::spring);
  // An unknown name gives an empty result and not some default curve, so the caller can tell the
  // two apart.
  EXPECT_FALSE(ParseEaseType("wobbly").has_value());
}

TEST_F(TweenTest, DefaultsAreOneSecondEasingOutExponentially) {
  GameObject* o = Make("a");
  Tween::MoveTo(o, TweenTable{{"x", 10.0f}, {"islocal", true}});
  engine.RunFrames(4);  // 0.5 s
  // Halfway through the default second the curve is already at 0.96875, so x is about 9.69.
  EXPECT_NEAR(o->transform().localPosition.x, 10 * Ease(EaseType::easeOutExpo, 0.5f), 1e-3f);
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 10);
  EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenTest, CompletionsByNameInStartOrderAfterEveryTweenMoved) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  GameObject* target = Make("target");
  // Started second, finishes in the same frame as the first: completions keep start order.
  Tween::ScaleTo(b,
                 TweenTable{{"scale", Vector3{2, 2, 2}}, {"time", 0.375f}, {"oncomplete", "Done"}});
  // The callback goes to another object than the one that moves, and the parameter reaches
  // DoneWith as its string argument.
  Tween::MoveTo(a, TweenTable{{"x", 5.0f},
                              {"time", 0.375f},
                              {"oncomplete", "DoneWith"},
                              {"oncompletetarget", target},
                              {"oncompleteparams", "p1"}});
  // Two frames are 0.25 s, short of 0.375 s; the third lands on the end exactly.
  engine.RunFrames(2);
  EXPECT_TRUE(g_calls.empty());
  engine.RunFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Done", "target:DoneWith:p1"}));
  EXPECT_FLOAT_EQ(a->transform().position().x, 5);
  EXPECT_FLOAT_EQ(b->transform().localScale.y, 2);
}

// Destroying the moving object ends its tween, while destroying only the callback's target lets
// the tween run on: b still reaches 1 and just the call is dropped.
TEST_F(TweenTest, DestroyedObjectOrTargetGetsNothing) {
  GameObject* a = Make("a");
  GameObject* target = Make("target");
  GameObject* b = Make("b");
  Tween::MoveTo(a, TweenTable{{"x", 1.0f}, {"time", 0.25f}, {"oncomplete", "Done"}});
  Tween::MoveTo(
      b, TweenTable{
             {"x", 1.0f}, {"time", 0.25f}, {"oncomplete", "Done"}, {"oncompletetarget", target}});
  engine.Destroy(a);
  engine.Destroy(target);
  engine.RunFrames(3);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FLOAT_EQ(b->transform().position().x, 1);
  EXPECT_EQ(engine.Service<TweenSystem>().running(), 0);
}

TEST_F(TweenTest, DelayThenStartValueTakenWhenItEnds) {
  GameObject* o = Make("a");
  Tween::MoveTo(o,
                TweenTable{{"x", 10.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", "linear"}});
  engine.RunFrames(3);
  o->transform().localPosition.x = 4;  // moved by someone else during the delay
  engine.RunFrames(1);                 // 0.5 s: the delay is over, no time left in this frame
  EXPECT_NEAR(o->transform().localPosition.x, 4, 1e-4f);
  // The tween starts from 4, the value found when the delay ended, so half of its second gives 4 +
  // (10 - 4) * 0.5 = 7. A start value taken at the MoveTo call would give 5.
  engine.RunFrames(4);
  EXPECT_NEAR(o->transform().localPosition.x, 7, 1e-4f);
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 10);
}

// Speed wins over time when both are given: a distance of 300 at 150 per second takes 2 s, or 16
// frames, and not 3 s. The distance counts without its sign, as the target lies at -300.
TEST_F(TweenTest, SpeedDecidesTheDuration) {
  GameObject* o = Make("a");
  Tween::MoveTo(o, TweenTable{{"y", -300.0f},
                              {"speed", 150.0f},
                              {"time", 3.0f},
                              {"easetype", "linear"},
                              {"oncomplete", "Done"}});
  engine.RunFrames(15);
  EXPECT_TRUE(g_calls.empty());
  engine.RunFrames(1);  // 2 s
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Done"}));
}

TEST_F(TweenTest, LoopAndPingPongCompleteEachCycle) {
  GameObject* loop = Make("loop");
  GameObject* ping = Make("ping");
  Tween::MoveTo(loop, TweenTable{{"x", 1.0f},
                                 {"time", 0.5f},
                                 {"easetype", "linear"},
                                 {"looptype", "loop"},
                                 {"oncomplete", "Done"}});
  Tween::MoveTo(
      ping,
      TweenTable{
          {"x", 1.0f}, {"time", 0.5f}, {"easetype", "linear"}, {"looptype", LoopType::pingPong}});
  // One cycle takes 4 frames, so the fifth is a quarter into the second cycle. The loop has jumped
  // back to 0 and stands at 0.25; the ping-pong is on its way back from 1 and stands at 0.75.
  engine.RunFrames(5);  // 0.625 s
  EXPECT_NEAR(loop->transform().localPosition.x, 0.25f, 1e-4f);
  EXPECT_NEAR(ping->transform().localPosition.x, 0.75f, 1e-4f);
  engine.RunFrames(3);
  // After 1 s two cycles have ended, and only the looping object has a callback. Its tween is
  // still counted, as a loop does not end by itself.
  EXPECT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(Tween::Count(loop), 1);
}

TEST_F(TweenTest, StopAllOfAnObjectAndNewerOfAKindWins) {
  GameObject* o = Make("a");
  Tween::MoveTo(o, TweenTable{{"x", 10.0f}, {"oncomplete", "Done"}});
  Tween::ScaleTo(o, TweenTable{{"scale", Vector3{3, 3, 3}}, {"oncomplete", "Done"}});
  Tween::ValueTo(o, TweenTable{{"from", 0.0f}, {"to", 1.0f}, {"onupdate", "Value"}});
  EXPECT_EQ(Tween::Count(o), 3);
  Tween::Stop(o);
  // These 12 frames are 1.5 s, longer than the default duration, so a tween that survived Stop
  // would have completed and shown up in the calls.
  engine.RunFrames(12);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0);

  Tween::MoveTo(o, TweenTable{{"x", 10.0f}, {"time", 0.5f}, {"oncomplete", "Done"}});
  // Replaces the running move of the same object without calling its completion, otherwise
  // "a:Done" would be in the list too. No parameter is given, so DoneWith gets an empty string.
  Tween::MoveTo(o, TweenTable{{"x", -2.0f}, {"time", 0.25f}, {"oncomplete", "DoneWith"}});
  engine.RunFrames(10);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:DoneWith:"}));
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, -2);
}

TEST_F(TweenTest, ReusedTableKeepsKindsOfValues) {
  GameObject* parent = Make("parent");
  parent->transform().localPosition = {100, 0, 0};
  GameObject* sprite = engine.CreateObject("sprite", &parent->transform());
  TweenTable table;
  // Keys are matched in any case, and an int or a double serves where a float is wanted. With
  // islocal the target is relative to the parent at 100; read as a world position, x = 0 would end
  // at local -100.
  table.Set("X", 0.0f).Set("y", 3).Set("islocal", true).Set("time", 0.25).Set("oncomplete", "Done");
  table.Set("oncompletetarget", parent).Set("EaseType", EaseType::linear);
  Tween::MoveTo(sprite, table);
  engine.RunFrames(2);
  EXPECT_EQ(sprite->transform().localPosition, (Vector3{0, 3, 0}));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"parent:Done"}));
  table.Clear();
  EXPECT_FALSE(table.Has("time"));
}

// Hiding the parent is enough to pause the child's tween. The 10 hidden frames do not count
// towards its 0.5 s, so it is still at the middle afterwards and needs just the two frames left.
TEST_F(TweenTest, HiddenObjectWaitsUntilShown) {
  GameObject* parent = Make("parent");
  GameObject* o = engine.CreateObject("child", &parent->transform());
  Tween::MoveTo(o,
                TweenTable{{"x", 1.0f}, {"time", 0.5f}, {"easetype", "linear"}, {"islocal", true}});
  engine.RunFrames(2);
  parent->SetActive(false);
  engine.RunFrames(10);
  EXPECT_NEAR(o->transform().localPosition.x, 0.5f, 1e-4f);
  parent->SetActive(true);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 1);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  GameObject* scaled = Make("s");
  GameObject* real = Make("r");
  engine.time().setTimeScale(0);
  Tween::MoveTo(scaled, TweenTable{{"x", 1.0f}, {"time", 0.5f}});
  Tween::MoveTo(real, TweenTable{{"x", 1.0f}, {"time", 0.5f}, {"ignoretimescale", true}});
  // With the scale at 0 no game time passes, while 0.625 s of unscaled time is enough to finish
  // the other tween.
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(scaled->transform().localPosition.x, 0);
  EXPECT_FLOAT_EQ(real->transform().localPosition.x, 1);
}

TEST_F(TweenTest, FromTweensJumpThenReturnAndValueTweensReport) {
  GameObject* o = Make("a");
  o->transform().localPosition = {1, 1, 0};
  Tween::MoveFrom(
      o, TweenTable{{"position", Vector3{201, -199, 0}}, {"time", 0.5f}, {"islocal", true}});
  // The jump happens inside the MoveFrom call, before a frame has run. The place the object had
  // until then becomes the end of the tween.
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 201);
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 1);

  std::vector<float> cpp;
  TweenParams params;
  params.kind = TweenKind::Value;
  params.valueFrom = 10;
  params.valueTo = 20;
  params.time = 0.25f;
  params.ease = EaseType::linear;
  // Captures a local by reference, so the tween has to end before this test returns; it lasts two
  // of the three frames run below.
  params.onValue = [&](float v) { cpp.push_back(v); };
  params.onUpdate.method = "Value";
  Tween::Start(o, params);
  engine.RunFrames(3);
  ASSERT_EQ(cpp.size(), 2u);
  EXPECT_NEAR(cpp[0], 15, 1e-4f);
  EXPECT_NEAR(cpp[1], 20, 1e-4f);
  // Compared exactly: the C++ callback and the method called by name must get the same floats,
  // equally often.
  EXPECT_EQ(o->GetComponent<Receiver>()->values, cpp);
}

TEST_F(TweenTest, ColourAndAlphaReachColourables) {
  GameObject* o = Make("a");
  auto* tint = o->AddComponent<Tint>();
  GameObject* child = engine.CreateObject("c", &o->transform());
  auto* childTint = child->AddComponent<Tint>();
  childTint->color = {1, 0, 0, 1};
  // The fade reaches the child's component as well and changes alpha alone, so the child keeps its
  // red.
  Tween::FadeTo(o, TweenTable{{"alpha", 0.0f}, {"time", 0.25f}, {"easetype", "linear"}});
  engine.RunFrames(1);
  EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(childTint->color.a, 0);
  EXPECT_FLOAT_EQ(childTint->color.r, 1);  // alpha only
  // Writes the full colour, which also brings alpha back from 0 to 1, and leaves the child out
  // because includechildren is false.
  Tween::ColorTo(
      o, TweenTable{{"color", Color{0, 0, 1, 1}}, {"time", 0.25f}, {"includechildren", false}});
  engine.RunFrames(2);
  EXPECT_EQ(tint->color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(childTint->color.r, 1);
}

TEST_F(TweenTest, AThrowingColourableEndsItsTweenNotTheFrame) {
  class Broken : public Behaviour<Broken>, public Colorable {
   public:
    Color GetColor() const override { return {}; }
    void SetColor(Color) override { throw std::runtime_error("no texture"); }
  };
  GameObject* o = Make("a");
  o->AddComponent<Broken>();
  GameObject* other = Make("b");
  Tween::FadeTo(o, TweenTable{{"alpha", 0.0f}, {"oncomplete", "Done"}});
  Tween::MoveTo(other, TweenTable{{"x", 1.0f}, {"time", 0.25f}, {"oncomplete", "Done"}});
  // Created after the tweens have started, so the message it finds must come from the frames run
  // below. The failing tween is logged and removed without its completion call, and the other one
  // finishes normally.
  testsupport::LogCapture log;
  EXPECT_NO_THROW(engine.RunFrames(3));
  EXPECT_TRUE(log.Contains("no texture"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Done"}));
  EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOfTheSameKind) {
  // Back runs from inside the completion of a scale tween and starts another on the same object.
  // The ended tween must not take the new one down with it, though both are of the same kind.
  class Chain : public Behaviour<Chain> {
   public:
    void Back() {
      ++backs;
      Tween::ScaleTo(&gameObject(), TweenTable{{"scale", Vector3::One()}, {"time", 0.25f}});
    }
    int backs = 0;
    static void BindMethods(MethodTable& t) { t.Bind("Back", &Chain::Back); }
  };
  GameObject* o = engine.CreateObject("house");
  auto* chain = o->AddComponent<Chain>();
  Tween::ScaleTo(o,
                 TweenTable{{"scale", Vector3{2, 2, 2}}, {"time", 0.25f}, {"oncomplete", "Back"}});
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 2);
  // Two frames are just enough for 0.25 s, so the second tween must have started in the frame in
  // which the first ended. It has no completion of its own, hence a single call of Back.
  engine.RunFrames(2);
  EXPECT_EQ(chain->backs, 1);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 1);
}

}  // namespace
