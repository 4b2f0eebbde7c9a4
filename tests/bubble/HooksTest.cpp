/*
 * Plays shots and checks which callbacks a board makes, in what order and on which frame. The
 * first case drives a BubbleManager through engine frames and logs calls that reach a component by
 * method name. The second steps a bare BoardLogic by hand, with no engine. The last two load the
 * Stage scene and follow a shot through to the move count, the score and the end of the stage. In
 * the scene cases the board setup has to be stored before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/HudWidgets.h"
#include "stage/StageModeManager.h"

using namespace bubble;

namespace {

// Logs each call with the frame it ran on, so a test can check order and timing. The parameter is
// appended to the name, which tells apart two entries that call the same method, such as "end1"
// and "end2".
struct Recorder : engine::Behaviour<Recorder> {
  std::vector<std::pair<uint64_t, std::string>> calls;
  void Note(const std::string& what) { calls.push_back({engine().time().frameCount(), what}); }
  void Tutorial(const std::string& p) { Note("tutorial" + p); }
  void Shot(const std::string& p) { Note("shot" + p); }
  void Collect(const std::string& p) { Note("collect" + p); }
  void End(const std::string& p) { Note("end" + p); }
  // The call lists name their target as a string, so a method can be reached from them only under
  // a name bound here. "Missing" is deliberately left unbound.
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("Tutorial", &Recorder::Tutorial);
    t.Bind("Shot", &Recorder::Shot);
    t.Bind("Collect", &Recorder::Collect);
    t.Bind("End", &Recorder::End);
  }
};

}  // namespace

TEST(Hooks, ListsRunInOrderAtTheirMoments) {
  engine::Engine e;
  auto* receiverObject = e.CreateObject("Receiver");
  auto* rec = receiverObject->AddComponent<Recorder>();
  auto* boardObject = e.CreateObject("BubbleManager");
  auto* board = boardObject->AddComponent<BubbleManager>();
  board->setup.layout = bubbletest::Layout({"11"});
  // The entry with no receiver and the one with an unbound name must be skipped without stopping
  // the list: B still has to run after A.
  board->initTutorialCallMethodList = {{receiverObject, "Tutorial", "A"},
                                       {nullptr, "Tutorial", "lost"},
                                       {receiverObject, "Missing", ""},
                                       {receiverObject, "Tutorial", "B"}};
  board->shootSuccessCallMethodList = {{receiverObject, "Shot", ""}};
  board->collectFinishCallMethodList = {{receiverObject, "Collect", ""}};
  board->diamondEndCallMethodList = {{receiverObject, "End", "1"}, {receiverObject, "End", "2"}};
  int scored = 0;
  // Adds up what each release scores: the pair and the shot make three bubbles at 10 each, so 30.
  board->bubbleReleaseFuncs.push_back([&] { scored += board->addScoreValue; });

  // The layout and lists are set before this frame, while the next bubble's colour is set after
  // it, once the board exists.
  e.Frame();  // builds the board
  ASSERT_TRUE(board->logic.createSuccess);
  board->logic.nextBubble.bubbleColor = 0;
  // Aim at the gap beside the pair so that the shot lands at (2,0).
  engine::Vector2 target = metrics::CellPosition(2, 0);
  // Only the direction from the launcher matters, so a point halfway to the target aims the same
  // as the target itself.
  board->AimEnded(metrics::kNextBubblePos + (target - metrics::kNextBubblePos) * 0.5f);
  e.Frame();
  // The frame limit makes a shot that never settles fail the checks below instead of hanging the
  // test.
  for (int i = 0; i < 120 && !board->logic.Idle(); ++i) e.Frame();

  std::vector<std::string> names;
  for (auto& [frame, what] : rec->calls) names.push_back(what);
  EXPECT_EQ(names, (std::vector<std::string>{"tutorialA", "tutorialB", "shot", "collect",
                                             "tutorialA", "tutorialB", "end1", "end2"}));
  // The settle frame runs the collect list; the release is the next board step and the end
  // list one step after that.
  uint64_t collect = rec->calls[3].first, release = rec->calls[4].first, end = rec->calls[6].first;
  EXPECT_EQ(release, collect + 1);
  EXPECT_EQ(end, release + 1);
  EXPECT_EQ(scored, 30);
}

TEST(Hooks, HaltedBoardDelaysTheReleaseAndItsChecks) {
  BoardLogic b = bubbletest::Board({"11"});
  bubbletest::RecordingHooks hooks;
  // Attached after the board was created, so the tutorial call made at creation is not in the log.
  b.SetHooks(&hooks);
  b.nextBubble.bubbleColor = 0;
  b.bShoot = true;
  // Settles the shot at (2,0), beside the pair. The collect call comes from here, before any step;
  // the release waits for Step.
  b.correctBubble(1, 0, true, true);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"CollectFinish"}));
  hooks.calls.clear();
  // While the flag is set, steps must neither pop the group nor call a hook, and the pending
  // release must not be lost.
  b.stopFlag = true;
  for (int i = 0; i < 5; ++i) b.Step(1.0f / 60);
  EXPECT_TRUE(b.cell(0, 0).shown);
  EXPECT_TRUE(hooks.calls.empty());
  b.stopFlag = false;
  // The first step releases the group and the second makes the end call, the same one-step gap as
  // in the engine test.
  b.Step(1.0f / 60);
  b.Step(1.0f / 60);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"InitTutorial", "DiamondEnd"}));
}

TEST(StageScene, BuildsTheBoardAndCountsMovesAndClears) {
  engine::Engine e;
  scenes::RegisterAll();
  BoardSetup s;
  s.layout = bubbletest::Layout({"aa"});
  s.moves = 3;
  scenes::SetStageBoardSetup(s);
  ASSERT_TRUE(e.LoadSceneNow("Stage"));
  EXPECT_NE(e.Find("UI Root/BubbleManager/Roof"), nullptr);
  EXPECT_NE(e.Find("UI Root/BubbleManager/Wall_Left"), nullptr);
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  auto* seam = e.FindObjectOfType<StageModeManager>();
  ASSERT_TRUE(board && seam);
  board->logic.nextBubble.bubbleColor = 0;
  engine::Vector2 target = metrics::CellPosition(2, 0);
  board->AimEnded(metrics::kNextBubblePos + (target - metrics::kNextBubblePos) * 0.5f);
  // Runs a fixed number of frames rather than stopping at idle, as the bonus for leftover moves
  // must be paid too.
  for (int i = 0; i < 120; ++i) e.Frame();
  // One of the three moves was spent on the shot.
  EXPECT_EQ(seam->restTouchClear, 2);
  EXPECT_EQ(board->logic.diamondNum, 0);
  EXPECT_TRUE(seam->resultFlag && seam->restTouchChangeFlag);
  EXPECT_TRUE(board->logic.stopFlag);
  // The release's 30 and the two leftover moves' bonus.
  EXPECT_EQ(seam->score.Get()->currentValue, 30 + 2 * StageModeManager::PlusPoint);
}

TEST(StageScene, ScreenTouchesAimAndFire) {
  engine::Engine e;
  scenes::RegisterAll();
  BoardSetup s;
  s.layout = bubbletest::Layout({"1"});
  s.moves = 5;
  scenes::SetStageBoardSetup(s);
  engine::ScriptedInput input;
  e.SetInputSource(&input);
  ASSERT_TRUE(e.LoadSceneNow("Stage"));
  e.Frame();
  auto* board = e.FindObjectOfType<BubbleManager>();
  ASSERT_NE(board, nullptr);
  // Straight up from the launcher, in screen pixels (540 x 960, origin bottom left).
  engine::Vector2 board0 = board->ScreenToBoard({270, 480});
  // The centre of the 540 x 960 screen is the board's origin.
  EXPECT_NEAR(board0.x, 0, 1e-3);
  EXPECT_NEAR(board0.y, 0, 1e-3);
  // Queues press, drag and lift on three successive frames; each Frame call below plays one of
  // them.
  input.Down({300, 600}).NextFrame().Move({310, 620}).NextFrame().Up({310, 620}).NextFrame();
  e.Frame();
  EXPECT_TRUE(board->logic.bTouch);
  EXPECT_GT(board->logic.cntRayBubble, 0);
  e.Frame();
  e.Frame();
  EXPECT_TRUE(board->logic.shotFlying());
  for (int i = 0; i < 120; ++i) e.Frame();
  EXPECT_TRUE(board->logic.Idle());
  // One bubble and the shot cannot make a group of three, yet the shot still costs a move: 5 - 1 =
  // 4.
  EXPECT_EQ(e.FindObjectOfType<StageModeManager>()->GetRestTouch(), 4);
}
