// A screen where nothing happens runs no frame: after the title, a stage and the house have
// settled, the window's loop would sleep for more than a second. What counts frame
// time meanwhile keeps the real time: the hearts' countdown wakes the loop when its number
// turns, and reads on after the sleep as it would after that many frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "scenes/SceneList.h"
#include "shell/Header.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shop/ads/DesktopAdPlugins.h"

using namespace shelltest;

namespace {

class StillScreenTest : public ShellTest {
 protected:
  StillScreenTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    shop::RegisterDesktopAdPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
    store.record.chancePoint = store.record.chanceMax;
    scene_ = std::make_unique<engine::SceneRenderer>(engine(), picture_);
    engine().LoadSceneNow("Start");
  }
  ~StillScreenTest() override { scene_.reset(); }
  SceneManager2& Loader() { return *SceneManager2::instance(); }
  // Opens the scene the way the game does and runs frames (at most `seconds` of them) until
  // nothing is due for `still` seconds: the sleep the window's loop would take.
  double OpenAndSettle(const std::string& name, double seconds = 20, double still = 1) {
    Frames(2);
    Loader().Load(name);
    for (int i = 0; i < seconds * 60; ++i) {
      engine().Frame(1.0f / 60);
      bool loading = Loader().busy() || Loader().updateFunc != SceneManager2::Step::Idle;
      if (!loading && engine().activeSceneName() == name && engine().SecondsUntilDue() > still)
        break;
    }
    return engine().SecondsUntilDue();
  }
  engine::HeadlessRenderer picture_;
  std::unique_ptr<engine::SceneRenderer> scene_;
};

// The map's mascot, come to rest by its stage, turns its step picture twice a second.
TEST_F(StillScreenTest, TheTitleAStageTheHouseAndTheMapSleep) {
  for (const char* name : {"Title", "Stage", "Cage"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(OpenAndSettle(name), 1.0);
    EXPECT_EQ(engine().activeSceneName(), name);
  }
  EXPECT_GT(OpenAndSettle("StageSelect000", 20, 0.2), 0.2);
  EXPECT_EQ(engine().activeSceneName(), "StageSelect000");
}

TEST_F(StillScreenTest, TheHeartsCountdownKeepsTheRealTimeAcrossASleep) {
  store.record.chancePoint = 0;
  store.record.addChanceTimer = 100;
  OpenAndSettle("StageSelect000", 3);
  // The countdown's label changes every second: the loop wakes for it, never later.
  double due = engine().SecondsUntilDue();
  EXPECT_GT(due, 0.0);
  EXPECT_LE(due, 1.0);
  float before = store.record.addChanceTimer;
  engine().FrameAfterSleep(static_cast<float>(due));
  EXPECT_NEAR(store.record.addChanceTimer, before - due, 0.02);
  EXPECT_EQ(Header::FormatLifeTimer(0, store.record.chanceMax, store.record.addChanceTimer),
            Header::FormatLifeTimer(0, store.record.chanceMax, before - static_cast<float>(due)));
}

}  // namespace
