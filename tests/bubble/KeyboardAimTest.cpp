// The keyboard aims through the same touch path as the mouse: arrows turn the guide, Space or
// Up shoots along it, Down or Tab swaps the next bubble; a held mouse button wins over the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/StageModeManager.h"

namespace {

using engine::Key;

class KeyboardAimTest : public ::testing::Test {
 protected:
  KeyboardAimTest() {
    engine::EngineOptions o;
    o.seed = 5;
    e = std::make_unique<engine::Engine>(o);
    scenes::RegisterAll();
    bubble::BoardSetup s = scenes::StageBoardSetup();
    s.seed = 42;
    scenes::SetStageBoardSetup(s);
    e->SetInputSource(&input);
    EXPECT_TRUE(e->LoadSceneNow("Stage"));
    e->Frame();
    board = e->FindObjectOfType<BubbleManager>();
    modes = e->FindObjectOfType<StageModeManager>();
  }
  void Hold(Key k, int frames) {
    input.KeyDown(k).NextFrame();
    for (int i = 1; i < frames; ++i) input.NextFrame();
    input.KeyUp(k).NextFrame();
    Run(frames + 1);
  }
  void Press(Key k) { Hold(k, 1); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e->Frame();
  }
  engine::ScriptedInput input;
  std::unique_ptr<engine::Engine> e;
  BubbleManager* board = nullptr;
  StageModeManager* modes = nullptr;
};

TEST_F(KeyboardAimTest, ArrowsTurnTheGuideAndSpaceShootsAlongIt) {
  ASSERT_TRUE(board && modes);
  const float up = 1.5707964f;
  Hold(Key::Left, 90);
  float turned = board->keyboard.angle();
  EXPECT_GT(turned, up + 0.3f);
  EXPECT_NEAR(board->logic.angleArchery, turned, 1e-3f);  // the board's own aim follows
  Hold(Key::Right, 10);
  EXPECT_LT(board->keyboard.angle(), turned);
  int moves = modes->restTouch();
  Press(Key::Space);
  Run(120);
  EXPECT_LT(modes->restTouch(), moves) << "the shot was not taken";
}

// A tap moves the aim a hair, half a second of holding a few degrees, and a longer hold turns
// faster, so the player can both sweep and fine-tune.
TEST_F(KeyboardAimTest, APressNudgesAndAHeldKeySpeedsUp) {
  ASSERT_TRUE(board);
  constexpr float kDegree = 3.14159265f / 180;
  float start = board->keyboard.angle();
  Press(Key::Left);
  float nudge = board->keyboard.angle() - start;
  EXPECT_GT(nudge, 0.0f);
  EXPECT_LT(nudge, 1 * kDegree);
  start = board->keyboard.angle();
  Hold(Key::Left, 30);  // half a second
  float half = board->keyboard.angle() - start;
  EXPECT_GT(half, 3 * kDegree);
  EXPECT_LT(half, 20 * kDegree);
  // The second half second of a hold turns further than the first.
  start = board->keyboard.angle();
  Hold(Key::Right, 60);
  float second = start - board->keyboard.angle();
  EXPECT_GT(second - half, half * 1.5f);
}

TEST_F(KeyboardAimTest, TheAimStaysInsideTheAnglesATouchMayShootAt) {
  ASSERT_TRUE(board);
  Hold(Key::Right, 600);
  float low = board->keyboard.angle();
  EXPECT_GT(low, 0.05f * 3.14159265f);
  EXPECT_LT(low, 0.3f);
  int moves = modes->restTouch();
  Press(Key::Up);  // Up shoots as Space does
  Run(120);
  EXPECT_EQ(modes->restTouch(), moves - 1) << "a shot at the edge still goes";
}

TEST_F(KeyboardAimTest, DownAndTabSwapTheNextBubble) {
  ASSERT_TRUE(board);
  for (Key k : {Key::Down, Key::Tab}) {
    int next = board->logic.nextBubble.bubbleColor;
    int after = board->logic.nextNextBubble.bubbleColor;
    Press(k);
    EXPECT_EQ(board->logic.nextBubble.bubbleColor, after);
    EXPECT_EQ(board->logic.nextNextBubble.bubbleColor, next);
  }
}

TEST_F(KeyboardAimTest, AHeldMouseButtonWinsOverTheKeys) {
  ASSERT_TRUE(board);
  engine::Vector2 at{400, 500};
  input.Down(at).NextFrame();
  Run(1);
  float mouseAim = board->logic.angleArchery;
  input.KeyDown(Key::Left).NextFrame();
  for (int i = 0; i < 20; ++i) input.Move(at).NextFrame();
  Run(21);
  EXPECT_NEAR(board->logic.angleArchery, mouseAim, 1e-3f);
  input.KeyUp(Key::Left).Up(at).NextFrame();
  Run(1);
}

}  // namespace
