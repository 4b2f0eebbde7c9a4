// The map's Free-life popup and its rewarded video, through the real scenes and touches: the
// video plays as the top window, above the popup that started it, and while it plays a tap on
// that popup's buttons is not taken; the back key skips the video, and only the video.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/PluginBridge.h"
#include "engine/WindowStack.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButton.h"
#include "shopcore/DiamondShop.h"

namespace maptest {
namespace {

class MapVideoTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    shop::RegisterDesktopRewardedVideoPlugin();
    AdmobVideoMediationManager::DesktopAdSeconds = 30;
    engine->LoadSceneNow("Start");
  }
  void TearDown() override {
    engine::PluginBridge::Unregister(AdmobVideoMediationManager::PluginClassName);
    DiamondShop::ResetState();
    MapEngineTest::TearDown();
  }
  std::vector<engine::GameObject*> Windows() {
    return engine->Service<engine::WindowStack>().Shown();
  }
};

TEST_F(MapVideoTest, TheVideoIsTheTopWindowAndThePopupUnderItTakesNoTap) {
  RunUntilScene("Title");
  Tap(*engine->Find("Touch To Start"), 5);
  RunUntilScene("StageSelect000");
  // The server's video policy: a video at any time.
  DiamondShop::videoAdType = DiamondShop::VideoAdType::AnyTime;
  DiamondShop::VideoAdHeartMaxNum = 3;
  SaveData::instance->data.chancePoint = 2;
  engine->RunFrames(3);
  engine::GameObject* open = ShownObject("Video Life Button");
  ASSERT_TRUE(open);
  Tap(*open, 30);
  auto* button = engine->FindObjectOfType<VideoAdButton>();
  ASSERT_TRUE(button && button->infoWindow->openFlag());
  engine::GameObject* watch = ShownObject("Video Watch");
  engine::GameObject* close = ShownObject("Video Close");
  ASSERT_TRUE(watch && close);

  Tap(*watch, 5);
  engine::GameObject* advert = ShownObject("Video Advert");
  ASSERT_TRUE(advert);
  ASSERT_FALSE(Windows().empty());
  EXPECT_EQ(Windows().back(), advert);
  EXPECT_TRUE(MainManager::instance()->DisplayFillter());

  // Taps on the popup under the video: neither closes it nor starts another video.
  Tap(*close, 5);
  Tap(*watch, 5);
  EXPECT_TRUE(button->infoWindow->openFlag());
  EXPECT_EQ(ShownObject("Video Advert"), advert);
  // The touch hold outlasts the scene loader's time limit for as long as the video plays.
  engine->RunFrames(static_cast<int>(MainManager::DisplayFillterTime * 60) + 30);
  EXPECT_TRUE(MainManager::instance()->DisplayFillter());
  Tap(*close, 5);
  EXPECT_TRUE(button->infoWindow->openFlag());

  // The back key skips the video (no reward) and leaves the popup open under it.
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  engine->RunFrames(5);
  EXPECT_FALSE(ShownObject("Video Advert"));
  EXPECT_FALSE(MainManager::instance()->DisplayFillter());
  EXPECT_TRUE(button->infoWindow->openFlag());
  EXPECT_EQ(SaveData::instance->data.videoAdHeartNum, 0);
  // With the video gone the popup takes its taps again.
  Tap(*close, 30);
  EXPECT_FALSE(button->infoWindow->openFlag());
}

}  // namespace
}  // namespace maptest
