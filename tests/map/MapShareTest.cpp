// The map's no-life window and its share buttons, through the real scenes, touches and the
// stand-in server: each share that went out is counted by the server ("twitter/tweet",
// "line/sendMessage") and gives one life while its count is within the button's limit; a share
// that did not go out is not counted. In English the LINE button is hidden and the tweet is the
// English text.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/PluginBridge.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "shell/ExternalUrl.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Sharing.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace maptest {
namespace {

class MapShareTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    share::RegisterDesktopSharePlugin();
    shell::ExternalUrl::UseReportingOpener([this](const std::string& url) {
      opened.push_back(url);
      return openerWorks;
    });
  }
  void TearDown() override {
    shell::ExternalUrl::UseOpener(nullptr);
    engine::PluginBridge::Unregister(Zorvan::Android::UrlScheme::ClassName);
    ServerLocation::SetBaseUrl("");
    MapEngineTest::TearDown();
  }
  // Title, map, no lives, stage 1's Play: the no-life window.
  void ToNoLifeWindow(bool japanese) {
    engine->LoadSceneNow("Start");
    RunUntilScene("Title");
    Language(japanese);
    Tap(*engine->Find("Touch To Start"), 5);
    RunUntilScene("StageSelect000");
    SaveData::instance->data.chancePoint = 0;
    StageIcon* first = nullptr;
    for (StageIcon* i : engine->FindObjectsOfType<StageIcon>(true))
      if (i->stageIndex == 1) first = i;
    ASSERT_TRUE(first);
    Tap(first->gameObject(), 40);
    ASSERT_TRUE(ReadyOpen());
    Tap(*Manager()->playButton.Get(), 40);
    ASSERT_TRUE(ShownObject("No Life Window"));
  }
  // One tap on a share button, its count's answer awaited, the reward popup closed.
  template <class Button>
  void Share(Button* b) {
    Tap(b->gameObject(), 3);
    ASSERT_TRUE(testsupport::RunFramesUntil(
        *engine, [&] { return !b->reward.awaitingResult && !b->reward.awaitingCount; }));
    engine->RunFrames(5);
    if (MessageWindow* w = b->reward.rewardWindow.Get(); w && w->openFlag()) {
      engine::GameObject* ok = ShownObject((b->gameObject().name + " Reward OK").c_str());
      ASSERT_TRUE(ok);
      Tap(*ok, 30);
    }
  }
  int Lives() const { return SaveData::instance->data.chancePoint; }

  std::vector<std::string> opened;
  bool openerWorks = true;
};

TEST_F(MapShareTest, EachCountedShareGivesALifeUpToItsLimit) {
  ToNoLifeWindow(true);
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  Global::deviceId = "dev-share";
  auto* tweet = engine->FindObjectOfType<TweetButtonCustom>();
  auto* line = engine->FindObjectOfType<LineSendMessageButtonCustom>();
  ASSERT_TRUE(tweet && line);
  ASSERT_TRUE(ShownObject("Tweet Button") && ShownObject("Line Button"));
  EXPECT_EQ(tweet->reward.buttonLabel->text(), "つぶやく");
  EXPECT_EQ(line->reward.buttonLabel->text(), "トーク");
  const int limit = tweet->reward.limit;
  ASSERT_GT(limit, 0);

  // A share that did not go out gives nothing and is not counted.
  openerWorks = false;
  Share(tweet);
  EXPECT_EQ(Lives(), 0);
  openerWorks = true;
  for (int n = 1; n <= limit + 1; ++n) {
    Share(tweet);
    EXPECT_EQ(Lives(), std::min(n, limit)) << "tweet " << n;
  }
  for (int n = 1; n <= limit + 1; ++n) {
    Share(line);
    EXPECT_EQ(Lives(), limit + std::min(n, limit)) << "LINE message " << n;
  }
  ASSERT_EQ(opened.size(), static_cast<size_t>(2 * limit + 3));
  EXPECT_EQ(opened.front().rfind("https://twitter.com/intent/tweet?text=", 0), 0u);
  EXPECT_NE(opened.front().find("%23drimmoss_game"), std::string::npos);
  EXPECT_EQ(opened.back().rfind("https://social-plugins.line.me/lineit/share?text=", 0), 0u);
}

TEST_F(MapShareTest, InEnglishOnlyTheTweetIsOfferedWithTheEnglishText) {
  ToNoLifeWindow(false);
  EXPECT_FALSE(ShownObject("Line Button"));
  auto* tweet = engine->FindObjectOfType<TweetButtonCustom>();
  ASSERT_TRUE(tweet && ShownObject("Tweet Button"));
  EXPECT_EQ(tweet->reward.buttonLabel->text(), "Tweet");
  Tap(tweet->gameObject(), 5);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("Enjoy%20Drimmoss%21%21%0A"), std::string::npos);
}

}  // namespace
TEST_F(MapShareTest, TheHeartsShareGivesOneLifeForAShareThatWentOutAndGoes) {
  engine->LoadSceneNow("Start");
  RunUntilScene("Title");
  Language(true);
  Tap(*engine->Find("Touch To Start"), 5);
  RunUntilScene("StageSelect000");
  SaveData::instance->data.chancePoint = 2;
  engine->RunFrames(1);
  auto* heartShare = Manager()->tweetButtonOnHart.Get();
  ASSERT_TRUE(heartShare && ShownObject("Heart Share"));
  // Each tap opens the sheet and posts what it shows: first while the page cannot open.
  for (bool works : {false, true}) {
    openerWorks = works;
    Tap(*ShownObject("Share Sheet Button"), 20);
    engine::GameObject* post = ShownObject("Share Sheet Post");
    ASSERT_TRUE(post);
    Tap(*post, 5);
    engine->RunFrames(5);
    EXPECT_EQ(Lives(), works ? 3 : 2);
    EXPECT_EQ(ShownObject("Heart Share") != nullptr, !works);
    if (!works) Tap(*ShownObject("Share Sheet Close"), 20);
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[1].find("%23drimmoss_game"), std::string::npos);
  // A late second answer for the same share pays nothing.
  heartShare->gameObject().SendMessage("TweetSuccses", engine::MessageArg(std::string("-1")));
  EXPECT_EQ(Lives(), 3);
}

// The map's hearts share pays as its stage twin does: one life per play, and none past the
// maximum, however often the map is shown again or the game restarted in between.
class MapHeartShareTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    DataNeeds::Get().loadScene = [this](const std::string& name) { loaded.push_back(name); };
  }
  void Share() { Manager()->gameObject().SendMessage("HartPlus"); }
  bool Offered() {
    engine->RunFrames(1);
    return ShownObject("Heart Share") != nullptr;
  }
  void Restart() {
    engine->Destroy(&save->gameObject());
    engine->RunFrames(1);
    ResetMapState();
    engine::GameObject* o = engine->CreateObject("SaveData");
    engine->KeepAcrossLoads(o);
    save = o->AddComponent<SaveData>();
  }
  int Lives() const { return save->data.chancePoint; }
  std::vector<std::string> loaded;
};

TEST_F(MapHeartShareTest, TheMapsSharePaysOncePerPlayAndNeverPastTheMaximum) {
  save->data.chancePoint = 3;
  OpenMap();
  ASSERT_TRUE(Offered());
  Share();
  Share();
  EXPECT_EQ(Lives(), 4);
  EXPECT_FALSE(Offered());
  // The map shown again, after another scene and after a restart: nothing more to earn.
  engine->LoadSceneNow("Ranking");
  engine->RunFrames(3);
  OpenMap();
  EXPECT_FALSE(Offered());
  Share();
  EXPECT_EQ(Lives(), 4);
  Restart();
  EXPECT_EQ(Lives(), 4);
  OpenMap();
  EXPECT_FALSE(Offered());
  Share();
  EXPECT_EQ(Lives(), 4);
  // A stage played: the next showing of the map offers it again.
  Manager()->PlayStage();
  ASSERT_EQ(loaded, std::vector<std::string>{"Stage"});
  EXPECT_EQ(Lives(), 3);
  OpenMap();
  EXPECT_TRUE(Offered());
  Share();
  EXPECT_EQ(Lives(), 4);

  // Full lives (or more, bought): not offered, and a share that reports back pays nothing.
  for (int lives : {5, 6}) {
    SCOPED_TRACE(lives);
    Manager()->PlayStage();
    save->data.chancePoint = lives;
    OpenMap();
    EXPECT_FALSE(Offered());
    Share();
    EXPECT_EQ(Lives(), lives);
  }
}

}  // namespace maptest
