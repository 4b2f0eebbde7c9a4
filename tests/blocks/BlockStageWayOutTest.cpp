// Entering a block stage from the title and leaving it: the pause holds the board, and the back
// key never leaves a stage in play without asking: with nothing open it opens the pause, a second
// press closes it, and only the pause's own button goes to the title. Over the result the result's
// buttons lead on.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "blocks/BlockStagePlay.h"
#include "engine/Input.h"
#include "scenes/SceneList.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"

using namespace shelltest;

namespace {

class BlockStageWayOut : public ShellTest {
 protected:
  BlockStageWayOut() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
    engine().LoadSceneNow("Start");
    Settle();
    // The title's button leads to the block stages.
    engine().Find("Blocks Button")->SendMessage("OnClick");
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      SceneManager2* m = SceneManager2::instance();
      if (m && !m->busy() && m->updateFunc == SceneManager2::Step::Idle &&
          engine().activeSceneName() != "Start")
        return;
    }
    FAIL() << "the loader did not settle";
  }
  void Back() {
    script.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine().SetInputSource(&script);
    Frames(2);
    Frames(61);  // the key's one-second lock runs out before the next press
  }
  BlockStagePlay* Play() { return engine().FindObjectOfType<BlockStagePlay>(); }
  engine::ScriptedInput script;
};

TEST_F(BlockStageWayOut, TheBackKeyAsksFirstAndThenClosesThePause) {
  ASSERT_EQ(engine().activeSceneName(), "BlockStage");
  BlockStagePlay* play = Play();
  ASSERT_NE(play, nullptr);
  BlockManager* board = play->board.Get();
  // With nothing open the key opens the pause over the stage instead of leaving it.
  Back();
  EXPECT_EQ(engine().activeSceneName(), "BlockStage");
  ASSERT_TRUE(play->paused());
  EXPECT_TRUE(play->pauseWindow.Get()->openFlag());
  EXPECT_FALSE(board->enabled());  // the board holds still under the pause

  Back();
  EXPECT_EQ(engine().activeSceneName(), "BlockStage");
  EXPECT_FALSE(play->pauseWindow.Get()->openFlag());
  EXPECT_FALSE(play->paused());
  EXPECT_TRUE(board->enabled());

  // The pause button's window closes on the key the same way.
  engine().Find("PauseButton")->SendMessage("OnClick");
  Frames(30);
  ASSERT_TRUE(play->paused());
  Back();
  EXPECT_FALSE(play->paused());
  EXPECT_EQ(engine().activeSceneName(), "BlockStage");
}

TEST_F(BlockStageWayOut, OverTheResultTheKeyLeavesTheWayToTheResultsButtons) {
  BlockStagePlay* play = Play();
  ASSERT_NE(play, nullptr);
  play->Stalemate("stuck");
  ASSERT_EQ(play->result(), BlockStagePlay::Result::GameOver);
  Back();
  EXPECT_EQ(engine().activeSceneName(), "BlockStage");
  EXPECT_FALSE(play->paused());
  engine().Find("ResultBack")->SendMessage("OnClick");
  Settle();
  EXPECT_EQ(engine().activeSceneName(), "Title");
}

TEST_F(BlockStageWayOut, ThePausesTitleButtonLeavesTheStage) {
  engine().Find("PauseButton")->SendMessage("OnClick");
  Frames(30);
  engine().Find("PauseTitle")->SendMessage("OnClick");
  Settle();
  EXPECT_EQ(engine().activeSceneName(), "Title");
}

}  // namespace
