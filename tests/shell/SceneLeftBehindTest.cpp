// What a screen leaves behind once it is left: opening the title, going to another screen the
// way the game does and coming back gives the title what it had the first time: the same
// objects, tasks and tweens, and in the window's renderer the same labels and none of the other
// screen's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRegistry.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/TweenSystem.h"
#include "scenes/SceneList.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shop/ads/DesktopAdPlugins.h"
#include "support/OnTop.h"

using namespace shelltest;

namespace {

struct Held {
  size_t objects = 0, tasks = 0, labels = 0, pictureBytes = 0;
  int tweens = 0;
  std::vector<std::string> pictures;
};

class SceneLeftBehindTest : public ShellTest {
 protected:
  SceneLeftBehindTest() {
    engine::InitHeadlessVideo();
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    shop::RegisterDesktopAdPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
    store.record.chancePoint = store.record.chanceMax;
    target_ = std::make_unique<engine::OffscreenTarget>(engine().screen().width,
                                                        engine().screen().height);
    backend_ =
        std::make_unique<engine::SdlRenderer>(target_->renderer(), engine::FindJapaneseFont());
    backend_->FollowScenes(engine());
    scene_ = std::make_unique<engine::SceneRenderer>(engine(), *backend_);
    engine().LoadSceneNow("Start");
  }
  ~SceneLeftBehindTest() override {
    scene_.reset();
    backend_.reset();
  }
  // Opens the scene through the scene loader and runs frames until its screen stands still.
  void Open(const std::string& name) {
    engine().Frame(1.0f / 60);
    SceneManager2::instance()->Load(name);
    for (int i = 0; i < 20 * 60; ++i) {
      engine().Frame(1.0f / 60);
      SceneManager2& loader = *SceneManager2::instance();
      bool loading = loader.busy() || loader.updateFunc != SceneManager2::Step::Idle;
      if (!loading && engine().activeSceneName() == name && engine().SecondsUntilDue() > 1) break;
    }
    ASSERT_EQ(engine().activeSceneName(), name);
  }
  Held Now() {
    Held h;
    h.objects = engine().objects().size();
    h.tasks = engine().tasks().Count();
    h.tweens = engine().Service<engine::TweenSystem>().running();
    h.labels = backend_->cachedLabels();
    h.pictureBytes = backend_->pictureBytes();
    h.pictures = backend_->cachedPictureNames();
    return h;
  }
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<engine::SdlRenderer> backend_;
  std::unique_ptr<engine::SceneRenderer> scene_;
};

TEST_F(SceneLeftBehindTest, TheTitleAfterAnotherScreenHoldsWhatItHeldBefore) {
  ASSERT_TRUE(target_->ok());
  Open("Title");
  Held first = Now();
  ASSERT_GT(first.pictureBytes, 0u);
  for (const char* other : {"Stage", "Cage", "StageSelect000"}) {
    SCOPED_TRACE(other);
    Open(other);
    Held there = Now();
    EXPECT_NE(there.pictures, first.pictures);  // the other screen drew pictures of its own
    Open("Title");
    Held back = Now();
    EXPECT_EQ(back.objects, first.objects);
    EXPECT_EQ(back.tasks, first.tasks);
    EXPECT_EQ(back.tweens, first.tweens);
    EXPECT_EQ(back.labels, first.labels);
    // The title may draw a picture it did not draw the first time (its button in the language
    // settled since), but none that only the other screen drew stays.
    for (const std::string& name : back.pictures) {
      bool title = std::count(first.pictures.begin(), first.pictures.end(), name) > 0;
      bool others = std::count(there.pictures.begin(), there.pictures.end(), name) > 0;
      EXPECT_TRUE(title || !others) << name;
    }
    // What it holds beyond what it held before is its own new picture, not the other screen's.
    EXPECT_LT(back.pictureBytes, first.pictureBytes + there.pictureBytes / 4);
  }
}

// Every screen builds each of its pictures under a camera of its own: a drawable outside every
// camera's hierarchy would be drawn without a place in the stack of what is on top.
TEST_F(SceneLeftBehindTest, EveryScreenDrawsOnlyUnderItsCameras) {
  ASSERT_TRUE(target_->ok());
  std::set<std::string> loose;
  for (const std::string& name : engine::SceneRegistry::Names()) {
    if (name == "Start") continue;
    Open(name);
    engine().RunFrames(30);
    for (const engine::GameObject* o : scene_->looseDrawables())
      loose.insert(name + ": " + testsupport::PathOf(*o));
  }
  EXPECT_EQ(std::vector<std::string>(loose.begin(), loose.end()), std::vector<std::string>{});
}

}  // namespace
