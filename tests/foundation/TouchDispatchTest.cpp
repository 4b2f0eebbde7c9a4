/*
 * Scripted finger input is played frame by frame into a touch dispatcher on the UI camera, which
 * finds the collider under the finger and sends it a message named after the phase. Input is
 * queued first and consumed by the frames run afterwards, one queued step per frame, so the number
 * of frames has to match the script. Receivers write down what reaches them, and the order of
 * those records is what the tests compare. The later tests add a click relay with a limit and an
 * object dragged by the finger.
 */
#include <gtest/gtest.h>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "foundation/Flick.h"
#include "foundation/FoundationNeeds.h"
#include "foundation/TouchEventCamera.h"
#include "foundation/TouchUtility.h"
#include "support/LogCapture.h"

using namespace engine;
using Velmora::SceneScript::Touch::TouchEventCamera;

namespace {

struct Receiver : Behaviour<Receiver> {
  std::vector<std::string> got;
  void Down() { got.push_back("Down"); }
  void Stationary() { got.push_back("Stationary"); }
  void Move() { got.push_back("Move"); }
  void Up() { got.push_back("Up"); }
  void OnClick() { got.push_back("OnClick"); }
  // Records the sender's name, which shows that the relay passes its own object along.
  void Clicked(GameObject* from) {
    got.push_back("Clicked:" + (from ? from->name : std::string("none")));
  }
  // The dispatcher finds methods by these message names, which differ from the names of the C++
  // methods.
  static void BindMethods(MethodTable& t) {
    t.Bind("TouchEventDown", &Receiver::Down);
    t.Bind("TouchEventStationary", &Receiver::Stationary);
    t.Bind("TouchEventMove", &Receiver::Move);
    t.Bind("TouchEventUp", &Receiver::Up);
    t.Bind("Clicked", &Receiver::Clicked);
  }
};

// A 540 × 960 screen: 5% of its height is 48 pixels.
struct TouchFixture : ::testing::Test {
  Engine engine;
  ScriptedInput input;
  UIRoot* root = nullptr;
  TouchEventCamera* dispatcher = nullptr;
  // The order matters: the UI root creates the camera, and the dispatcher has to be placed on that
  // camera's object.
  void SetUp() override {
    engine.SetInputSource(&input);
    root = UIRoot::Create(engine);
    dispatcher = root->camera()->gameObject().AddComponent<TouchEventCamera>();
  }
  // Makes a square touch area centred on the given position: size 400 at the origin reaches 200
  // units each way.
  Receiver* Target(const std::string& name, Vector3 at, int size) {
    GameObject* o = engine.CreateObject(name, &root->transform());
    o->transform().localPosition = at;
    auto* c = o->AddComponent<UIBoxCollider>();
    c->size = {static_cast<float>(size), static_cast<float>(size), 0};
    return o->AddComponent<Receiver>();
  }
  // Positions in the tests are measured from the centre of the screen, while input counts from a
  // corner, so half of 540 and half of 960 are added.
  static Vector2 Screen(float x, float y) { return {x + 270, y + 480}; }
};

// The phase depends on the distance from the down point, not on movement since the last frame.
// That is why resting 49 pixels away still counts as a move, and (10, 10), about 14 pixels away,
// is stationary again.
TEST_F(TouchFixture, PhasesFollowTheDistanceFromWhereTheFingerWentDown) {
  auto* cat = Target("cat", {0, 0, 0}, 400);
  input.Down(Screen(0, 0)).NextFrame();
  input.NextFrame();                       // held still
  input.Move(Screen(0, 48)).NextFrame();   // exactly 5%: still stationary
  input.Move(Screen(0, 49)).NextFrame();   // beyond 5%: move
  input.NextFrame();                       // resting far away: still move
  input.Move(Screen(10, 10)).NextFrame();  // back near the start: stationary again
  input.Up(Screen(10, 10)).NextFrame();
  engine.RunFrames(7);
  EXPECT_EQ(cat->got, (std::vector<std::string>{"Down", "Stationary", "Stationary", "Move", "Move",
                                                "Stationary", "Up"}));
  // The state remains Up after the frame of the release and returns to Wait one frame later.
  EXPECT_EQ(dispatcher->event, TouchEventCamera::Event::Up);
  engine.Frame();
  EXPECT_EQ(dispatcher->event, TouchEventCamera::Event::Wait);
}

TEST_F(TouchFixture, MessagesGoToWhateverIsUnderTheFingerAndNothingOnEmptySpace) {
  auto* a = Target("a", {-150, 0, 0}, 100);
  auto* b = Target("b", {150, 0, 0}, 100);
  input.Down(Screen(-150, 0))
      .NextFrame()
      .Move(Screen(150, 0))
      .NextFrame()
      .Up(Screen(150, 0))
      .NextFrame();
  // Down on empty space, slide onto a: measured from the last recorded down point (a's centre).
  input.Down(Screen(0, 300))
      .NextFrame()
      .Move(Screen(-150, 0))
      .NextFrame()
      .Up(Screen(-150, 0))
      .NextFrame();
  engine.RunFrames(6);
  // The second touch adds "Stationary": the empty spot recorded no down point, so the distance is
  // measured from a's centre and is 0. In the first touch the slide to b covers 300 pixels, well
  // over 48, so b gets "Move".
  EXPECT_EQ(a->got, (std::vector<std::string>{"Down", "Stationary", "Up"}));
  EXPECT_EQ(b->got, (std::vector<std::string>{"Move", "Up"}));
}

// The floor reaches 100 units from the centre and the UI target 200. The tap at 0 hits both and
// goes to the floor alone; the tap at 150 misses the floor and reaches the UI target.
TEST_F(TouchFixture, PhysicsCollidersOfTheSceneReceiveTouchesFirst) {
  auto* ui = Target("ui", {0, 0, 0}, 400);
  GameObject* floor = engine.CreateObject("floor");
  floor->AddComponent<BoxCollider>(Vector2{200, 200});
  auto* rx = floor->AddComponent<Receiver>();
  input.Tap(Screen(0, 0)).Tap(Screen(150, 0));
  engine.RunFrames(4);
  EXPECT_EQ(rx->got, (std::vector<std::string>{"Down", "Up"}));
  EXPECT_EQ(ui->got, (std::vector<std::string>{"Down", "Up"}));  // outside the floor
}

// A cancelled touch ends without "Up", so a receiver cannot count on an "Up" after each "Down".
TEST_F(TouchFixture, CancelledTouchSendsNothing) {
  auto* cat = Target("cat", {0, 0, 0}, 400);
  input.Down(Screen(0, 0)).NextFrame().Cancel().NextFrame();
  engine.RunFrames(3);
  EXPECT_EQ(cat->got, (std::vector<std::string>{"Down"}));
}

TEST_F(TouchFixture, TouchUtilityCountsItsLimitAndSendsItselfToItsReceivers) {
  // Turns the taps into clicks on the button, so it has to stay alive while the frames run.
  UIEventSystem events(engine);
  // Placed far from the button and small, so that what it records comes from the relay and not
  // from the taps.
  auto* rx = Target("rx", {200, 300, 0}, 10);
  GameObject* button = engine.CreateObject("PlayButton", &root->transform());
  auto* sprite = button->AddComponent<UISprite>();
  sprite->SetDimensions(100, 50);
  button->AddComponent<UIBoxCollider>()->FitToWidget();
  auto* relay = button->AddComponent<TouchUtility>();
  EXPECT_EQ(relay->name, "PlayButton");
  // The first tap lowers the limit to 0 and the second is ignored. Entries with no object or no
  // method name are skipped, which leaves one message out of three entries.
  relay->limit = 1;
  relay->sendSceneNode = {
      {&rx->gameObject(), "Clicked"}, {nullptr, "Clicked"}, {&rx->gameObject(), ""}};
  input.Tap(Screen(0, 0)).Tap(Screen(0, 0));
  engine.RunFrames(4);
  EXPECT_EQ(rx->got, (std::vector<std::string>{"Clicked:PlayButton"}));
  EXPECT_EQ(relay->limit, 0);
  // Reading the click also clears it, so a second read answers false.
  EXPECT_TRUE(relay->GetClick());
  EXPECT_FALSE(relay->GetClick());

  // With a scene set the relay asks for the scene change and sends nothing.
  int changed = -1;
  // The comma expression stores the scene number and then returns true. The lambda refers to a
  // local variable, so it must be removed before the test ends.
  FoundationNeeds::Get().changeScene = [&](int s) { return changed = s, true; };
  // At -1 the relay keeps acting on clicks, whereas at 0 it had stopped.
  relay->limit = -1;
  relay->scene = 3;
  relay->OnClick();
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(rx->got.size(), 1u);
  FoundationNeeds::Reset();

  // With no switcher at all the click is reported and goes nowhere.
  testsupport::LogCapture log;
  relay->OnClick();
  EXPECT_TRUE(log.Contains("no scene switcher for scene 3"));
  EXPECT_EQ(rx->got.size(), 1u);
}

// The object moves by the finger's travel, not to the finger's position: from (100, 50) to (120,
// 80) is 20 across and 30 up, and that is where it ends.
TEST_F(TouchFixture, FlickFollowsTheFingerAndLetsGoWhenItArrives) {
  GameObject* toy = engine.CreateObject("toy", &root->transform());
  auto* flick = toy->AddComponent<Velmora::SceneScript::Finger::Flick>();
  flick->speed = 1000;  // arrives within a frame
  input.Down(Screen(100, 50))
      .NextFrame()
      .Move(Screen(120, 80))
      .NextFrame()
      .Up(Screen(120, 80))
      .NextFrame();
  engine.Frame();
  // Grabbing puts a helper object between the toy and its parent. It exists only while the toy is
  // following, and afterwards the toy is back under the root.
  ASSERT_TRUE(flick->offset);
  EXPECT_EQ(toy->transform().parent(), &flick->offset->transform());
  EXPECT_NEAR(toy->transform().position().x, 0, 1e-3);  // the object keeps its place when grabbed
  engine.RunFrames(4);
  EXPECT_FALSE(flick->offset);
  EXPECT_EQ(toy->transform().parent(), &root->transform());
  EXPECT_NEAR(toy->transform().position().x, 20, 1e-2);
  EXPECT_NEAR(toy->transform().position().y, 30, 1e-2);
}

}  // namespace
