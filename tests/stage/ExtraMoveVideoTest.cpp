// The stage-start offer of one more move for a rewarded video: a video watched to the end gives
// the move once and closes the offer, a skipped one gives nothing, and without a video to show
// the offer does not open.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/PluginBridge.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButtonStage.h"
#include "shopcore/DiamondShop.h"
#include "stage/StageServices.h"

namespace {

class ExtraMoveVideoTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    shop::RegisterDesktopRewardedVideoPlugin();
    AdmobVideoMediationManager::DesktopAdSeconds = 0.2f;
    DiamondShop::StageRewardStart = 1;
    DiamondShop::StageRewardParcent = 100;
  }
  void TearDown() override {
    engine::PluginBridge::Unregister(AdmobVideoMediationManager::PluginClassName);
    DiamondShop::ResetState();
    StageFixture::TearDown();
  }
  // Clicks the offer's button and lets the advert play out, or skips it.
  void Watch(VideoAdButtonStage* b, bool skip) {
    b->OnClick();
    Frames(1);
    engine::GameObject* advert = engine->Find("Video Advert");
    if (advert && skip) advert->SendMessage("Skip");
    for (int i = 0; i < 60 && engine->Find("Video Advert"); ++i) Frames(1);
    Frames(30);
  }
  int ViewsRecorded() const {
    int n = 0;
    for (const auto* s : Sent("/history/insertUserAction"))
      if (s->Field("action_category") == "121") ++n;
    return n;
  }
};

TEST_F(ExtraMoveVideoTest, AWatchedVideoGivesTheOfferedMoveOnce) {
  Play(3, 10);
  manager->setRestTouch(0);  // the offer's move counts from what is left, even none
  ASSERT_TRUE(stage::PopupOpen(manager->rewardWindow));
  auto* button = engine->FindObjectOfType<VideoAdButtonStage>();
  ASSERT_NE(button, nullptr);
  Watch(button, true);
  EXPECT_EQ(manager->restTouch(), 0);
  EXPECT_TRUE(stage::PopupOpen(manager->rewardWindow));
  Watch(button, false);
  EXPECT_EQ(manager->restTouch(), 1);
  EXPECT_FALSE(stage::PopupOpen(manager->rewardWindow));
  Watch(button, false);  // the same offer again
  EXPECT_EQ(manager->restTouch(), 1);
  EXPECT_EQ(ViewsRecorded(), 1);
}

TEST_F(ExtraMoveVideoTest, WithoutAVideoToShowTheOfferStaysClosed) {
  engine::PluginBridge::Unregister(AdmobVideoMediationManager::PluginClassName);
  Play(3, 10);
  EXPECT_FALSE(stage::PopupOpen(manager->rewardWindow));
  EXPECT_EQ(manager->restTouch(), 10);
}

}  // namespace
