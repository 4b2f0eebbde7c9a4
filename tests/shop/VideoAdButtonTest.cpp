// The rewarded-video life button: a watched video is counted and kept at once, a skipped one
// gives nothing, a full gauge grants one life and says so, the day's count resets with the
// login bonus, and a reward for a button that is gone is dropped.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/PluginBridge.h"
#include "engine/SceneRegistry.h"
#include "engine/UIRoot.h"
#include "events/EventScenes.h"
#include "events/LoginBonus.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButton.h"
#include "shopcore/DiamondShop.h"

namespace {

class VideoAdButtonTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    shop::RegisterDesktopRewardedVideoPlugin();
    AdmobVideoMediationManager::DesktopAdSeconds = 0.2f;
    root = engine::UIRoot::Create(*engine);
    DiamondShop::VideoAdHeartMaxNum = 2;
    DiamondShop::videoAdType = DiamondShop::VideoAdType::Daily;
    DiamondShop::VideoAdDailyDispNum = 3;
  }
  void TearDown() override {
    engine::PluginBridge::Unregister(AdmobVideoMediationManager::PluginClassName);
    DiamondShop::ResetState();
    ShopFixture::TearDown();
  }
  VideoAdButton* Button(bool start = true) {
    const shell::UiBuilder ui{*engine};
    engine::GameObject* o = ui.Node(&root->transform(), {.name = "Video Button"});
    auto* b = o->AddComponent<VideoAdButton>();
    b->buttonObject = ui.Node(&o->transform(), {.name = "Video Life Button"});
    auto* heart = ui.Sprite(&o->transform(), {.name = "Heart", .size = {40, 40}});
    heart->type = engine::UISprite::Type::Filled;
    b->heartSprite = heart;
    b->getItemWindow = ui.TextPopup(&root->transform(), {.name = "Got", .size = {300, 200}});
    b->getItemLabel = b->getItemWindow->textMesh;
    b->getItemSprite = ui.Sprite(&b->getItemWindow->transform(), {.name = "Got Item"});
    if (start) engine->RunFrames(1);
    return b;
  }
  // Clicks and lets the advert play out (or skips it).
  void Watch(VideoAdButton* b, bool skip) {
    b->OnClick();
    engine->RunFrames(1);
    engine::GameObject* advert = engine->Find("Video Advert");
    ASSERT_NE(advert, nullptr);
    if (skip) advert->SendMessage("Skip");
    for (int i = 0; i < 60 && engine->Find("Video Advert"); ++i) engine->RunFrames(1);
    engine->RunFrames(2);
  }
  engine::UIRoot* root = nullptr;
};

TEST_F(VideoAdButtonTest, WatchedVideosFillTheGaugeAndAFullOneGrantsALife) {
  Data().chancePoint = 2;
  Data().videoAdDaily = 0;
  auto* b = Button();
  Watch(b, true);
  EXPECT_EQ(Data().videoAdHeartNum, 0);  // skipped: nothing
  Watch(b, false);
  EXPECT_EQ(Data().videoAdHeartNum, 1);
  EXPECT_EQ(Restart()->data.videoAdHeartNum, 1);  // kept as soon as counted
  Watch(b, false);
  for (int i = 0; i < 200 && Data().videoAdHeartNum != 0; ++i) engine->RunFrames(1);
  EXPECT_EQ(Data().videoAdHeartNum, 0);
  EXPECT_EQ(Data().chancePoint, 3);
  EXPECT_EQ(Data().videoAdDaily, 1);
  EXPECT_NE(b->getItemLabel->text().find("x1"), std::string::npos);
  EXPECT_TRUE(b->getItemWindow->openFlag());
  EXPECT_EQ(b->getItemSprite->spriteName, "life");  // the popup shows what it names
  auto actions = 0;
  for (auto& s : poster.sent)
    if (s.operation == "/history/insertUserAction" && s.Field("action_category") == "120")
      ++actions;
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(Restart()->data.chancePoint, 3);
}

// The button's own reward, when it is set to one, is what a full heart grants and names.
TEST_F(VideoAdButtonTest, AFullHeartGrantsTheButtonsReward) {
  Data().chancePoint = 2;
  Data().continuePoint = 1;
  auto* b = Button();
  b->category = ShopCategory::ContinueTicket;
  b->itemNum = 3;
  Data().videoAdHeartNum = DiamondShop::VideoAdHeartMaxNum;
  b->GetItem();
  EXPECT_EQ(Data().continuePoint, 4);
  EXPECT_EQ(Data().chancePoint, 2);
  EXPECT_EQ(Data().videoAdHeartNum, 0);
  EXPECT_NE(b->getItemLabel->text().find("x3"), std::string::npos);
  EXPECT_EQ(b->getItemSprite->spriteName, "continue");
  EXPECT_EQ(Restart()->data.continuePoint, 4);
}

TEST_F(VideoAdButtonTest, OfferedBelowFullLivesOutsideTheHouseWhileTheDayAllows) {
  struct Case {
    const char* scene;
    int lives, heartsToday;
    bool shown;
  };
  for (Case c : {Case{"StageSelect000", 4, 2, true}, Case{"StageSelect000", 5, 0, false},
                 Case{"StageSelect000", 2, 3, false}, Case{"Cage", 2, 0, false}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.lives));
    Data().chancePoint = c.lives;
    Data().videoAdDaily = c.heartsToday;
    Data().videoAdHeartNum = 1;
    VideoAdButton* b = nullptr;
    engine::SceneRegistry::Register(c.scene, [&](engine::Engine& e) {
      root = engine::UIRoot::Create(e);
      b = Button(false);
    });
    engine->LoadSceneNow(c.scene);
    engine->RunFrames(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->buttonObject->activeSelf(), c.shown);
    EXPECT_EQ(Data().videoAdHeartNum, 1);  // a hidden button keeps the gauge
  }
}

TEST_F(VideoAdButtonTest, TheDaysHeartsComeBackWithTheNextDaysLoginBonus) {
  DiamondShop::VideoAdDailyDispNum = 1;
  DiamondShop::VideoAdHeartMaxNum = 1;
  Data().chancePoint = 1;
  Data().videoAdDaily = 0;
  auto* b = Button();
  Watch(b, false);
  for (int i = 0; i < 200 && Data().chancePoint == 1; ++i) engine->RunFrames(1);
  EXPECT_EQ(Data().chancePoint, 2);
  EXPECT_EQ(Data().videoAdDaily, 1);
  engine->RunFrames(1);
  EXPECT_FALSE(b->buttonObject->activeSelf());  // the day's one heart is used
  LoginBonus::LoginBonusFlag due;
  due.bonus_flg = 1;
  events::AddLoginBonus(*engine, *root, false)->ApplyLoginBonusFlag(due);
  engine->RunFrames(1);
  EXPECT_EQ(Data().videoAdDaily, 0);
  EXPECT_TRUE(b->buttonObject->activeSelf());
  EXPECT_EQ(Restart()->data.videoAdDaily, 0);  // kept with the bonus's grant
}

// A video network that has no video until the test says so, then plays one that the test ends.
class SlowVideos : public engine::PluginClass {
 public:
  bool ready = false;
  int shows = 0;
  std::string manager;
  engine::PluginResult CallStatic(const std::string& method,
                                  const engine::PluginArgs& args) override {
    if (method == "load") return engine::PluginValue{true};
    if (method == "isLoaded") return engine::PluginValue{ready};
    if (method != "show" || !ready) return engine::PluginValue{false};
    ++shows;
    ready = false;
    manager = std::get<std::string>(args[0]);
    return engine::PluginValue{true};
  }
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs&) override { return nullptr; }
};

TEST_F(VideoAdButtonTest, WhileNoVideoIsReadyTheLoadingPopupWaitsThenPlaysIt) {
  auto videos = std::make_shared<SlowVideos>();
  engine::PluginBridge::Register(AdmobVideoMediationManager::PluginClassName, videos);
  // The app manager's touch filter, as the shell makes it.
  engine::GameObject* app = engine->CreateObject("MainManager");
  app->SetActive(false);
  auto* main = app->AddComponent<MainManager>();
  main->displayFillter = engine->CreateObject("Display Filter");
  main->displayFillter->SetActive(false);
  app->SetActive(true);
  Data().chancePoint = 2;
  auto* b = Button();
  b->loadWindow = shop::AddVideoLoadWindow(*engine, &root->transform(), 500);
  b->OnClick();
  engine->RunFrames(1);
  ASSERT_TRUE(b->loadWindow->openFlag());
  EXPECT_EQ(b->loadWindow->textMesh->text(), "Loading.");
  engine->RunFrames(20);
  EXPECT_EQ(b->loadWindow->textMesh->text(), "Loading..");
  engine->RunFrames(20);
  EXPECT_EQ(b->loadWindow->textMesh->text(), "Loading...");
  EXPECT_EQ(videos->shows, 0);
  // The video arrives while the popup waits: it plays, over a held screen and no sound.
  videos->ready = true;
  engine->RunFrames(2);
  EXPECT_EQ(videos->shows, 1);
  EXPECT_FALSE(b->loadWindow->openFlag());
  EXPECT_TRUE(main->DisplayFillter());
  engine::PluginBridge::Answer(videos->manager, "OnRewarded", "");
  engine::PluginBridge::Answer(videos->manager, "OnClosed", "");
  engine->RunFrames(2);
  EXPECT_FALSE(main->DisplayFillter());
  EXPECT_EQ(Data().videoAdHeartNum, 1);
  // No video comes: the popup gives up after its time and nothing is granted.
  b->OnClick();
  engine->RunFrames(1);
  EXPECT_TRUE(b->loadWindow->openFlag());
  for (int i = 0; i < 600 && b->loadWindow->openFlag(); ++i) engine->RunFrames(1);
  EXPECT_FALSE(b->loadWindow->openFlag());
  EXPECT_EQ(videos->shows, 1);
  EXPECT_EQ(Data().videoAdHeartNum, 1);
}

TEST_F(VideoAdButtonTest, ARewardForAButtonThatIsGoneIsDropped) {
  auto* b = Button();
  b->OnClick();
  engine->RunFrames(1);
  engine->Destroy(&b->gameObject());
  for (int i = 0; i < 60 && engine->Find("Video Advert"); ++i) engine->RunFrames(1);
  engine->RunFrames(2);
  EXPECT_EQ(Data().videoAdHeartNum, 0);
}

}  // namespace
