// While nothing is due the window's loop sleeps: what counts as due, and what wakes the sleep.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameWindow.h"
#include "engine/Http.h"
#include "engine/SceneRenderer.h"
#include "engine/StopSignal.h"
#include "engine/TweenSystem.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

struct Waiter : Behaviour<Waiter> {
  int steps = 0;
  Task Run(std::function<wait_detail::Awaiter()> wait) {
    co_await wait();
    ++steps;
  }
};

TEST(Idle, WhatIsDueAndWhen) {
  Engine engine;
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  GameObject* o = engine.CreateObject("o");
  auto* waiter = o->AddComponent<Waiter>();
  engine.RunFrames(2);
  EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "nothing waits";

  struct Case {
    const char* what;
    std::function<void()> make;
    double due;  // seconds, or infinity for "not before something else happens"
  };
  std::vector<Case> cases = {
      {"a task on a timer",
       [&] { (void)waiter->StartTask(waiter->Run([] { return WaitSeconds(2); })); }, 2},
      {"a task on real time",
       [&] { (void)waiter->StartTask(waiter->Run([] { return WaitRealSeconds(0.5f); })); }, 0.5},
      {"a task for the next frame",
       [&] { (void)waiter->StartTask(waiter->Run([] { return NextFrame(); })); }, 0},
      {"a task on a condition",
       [&] {
         (void)waiter->StartTask(waiter->Run([] { return WaitUntil([] { return false; }); }));
       },
       0},
      {"a posted message", [&] { engine.PostMessage("o", "Nothing"); }, 0},
      {"a deferred call", [&] { engine.Defer([] {}); }, 0},
      {"a tween",
       [&] {
         TweenParams p;
         p.kind = TweenKind::Move;
         p.x = 100;
         engine.Service<TweenSystem>().Start(*o, p);
       },
       0},
      // What moves a picture says when it is due: a picture drawn owes no frame after it.
      {"a picture that changed",
       [&] {
         UIRoot::Create(engine);
         auto* s = engine.CreateObject("s")->AddComponent<UISprite>();
         s->spriteName = "bubble_1";
         engine.Frame();
       },
       std::numeric_limits<double>::infinity()},
  };
  for (auto& c : cases) {
    c.make();
    if (std::isinf(c.due))
      EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << c.what;
    else
      EXPECT_NEAR(engine.SecondsUntilDue(), c.due, 0.05) << c.what;
    // Stop every task and tween and let the frame settle: nothing is due again.
    engine.tasks().StopAll(*waiter);
    engine.Service<TweenSystem>().Stop(*o);
    engine.RunFrames(3);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilDue())) << "after " << c.what;
  }
  // A held touch keeps the frames coming (the game watches held touches every frame).
  ScriptedInput input;
  engine.SetInputSource(&input);
  input.Down({10, 10});
  engine.Frame();
  EXPECT_EQ(engine.SecondsUntilDue(), 0);
  engine.SetInputSource(nullptr);
}

TEST(Idle, TheWindowWakesForInputAndForTheNetworkAndOtherwiseAtTheTimeout) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  GameWindow window(engine, {});
  if (!window.ok()) GTEST_SKIP() << "no offscreen video driver";
  engine.Frame();
  EXPECT_EQ(window.WaitForWork(0.01), GameWindow::Wake::Timeout);

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&e);
  EXPECT_EQ(window.WaitForWork(600), GameWindow::Wake::Input);
  engine.Frame();  // takes the event

  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path());
  ASSERT_TRUE(server.ok());
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // nothing from the window this time
  HttpRequest request;
  request.url = server.url() + "/";
  auto transfer = HttpClient::Shared().Start(request);
  EXPECT_EQ(window.WaitForWork(600), GameWindow::Wake::Network);
  transfer->Abort();
  HttpClient::Shared().Poll();

  // A stop signal ends even a wait for nothing in particular (the loop then closes the game).
  HttpClient::Shared().Poll();
  RequestStop();
  EXPECT_EQ(window.WaitForWork(std::numeric_limits<double>::infinity()), GameWindow::Wake::Timeout);
}

TEST(Idle, ARunOfSomeFramesEndsOnAStillScreen) {
  // Nothing is due on an empty scene, so the loop sleeps; a run of N frames still ends after
  // about N frames of time instead of sleeping for ever.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  GameWindow window(engine, {});
  if (!window.ok()) GTEST_SKIP() << "no offscreen video driver";
  auto started = std::chrono::steady_clock::now();
  window.Run(30);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

}  // namespace
