// Entering a block stage from the title and leaving it: the pause holds the board, the back key
// closes the pause first, and with nothing open it goes to the title, as the pause's own button
// does.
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

TEST_F(BlockStageWayOut, TheBackKeyClosesThePauseThenLeavesForTheTitle) {
  ASSERT_EQ(engine().activeSceneName(), "BlockStage");
  BlockStagePlay* play = Play();
  ASSERT_NE(play, nullptr);
  BlockManager* board = play->board.Get();
  engine().Find("PauseButton")->SendMessage("OnClick");
  Frames(30);
  ASSERT_TRUE(play->paused());
  EXPECT_TRUE(play->pauseWindow.Get()->openFlag());
  EXPECT_FALSE(board->enabled());  // the board holds still under the pause

  Back();
  EXPECT_EQ(engine().activeSceneName(), "BlockStage");
  EXPECT_FALSE(play->pauseWindow.Get()->openFlag());
  EXPECT_FALSE(play->paused());
  EXPECT_TRUE(board->enabled());

  Back();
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
