// Sharing: the app link's escaping and its web share page, a share that did or did not go out,
// and the reward tweet's count limit against the stand-in server, one life per share at most.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/PluginBridge.h"
#include "engine/UIRoot.h"
#include "foundation/ServerLocation.h"
#include "foundation/ZorvanJsonManager.h"
#include "shell/ExternalUrl.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Sharing.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace {

using Zorvan::Android::UrlScheme;

TEST(Sharing, TheLinkIsEscapedAndBecomesAnHttpsSharePage) {
  // The space, newline, # and % are escaped, and é becomes its two UTF-8 bytes, %C3%A9, while & =
  // / ? and : stay as they are.
  EXPECT_EQ(UrlScheme::Message("twitter://post?message=", "a b\n#tag&x=1/?:é%"),
            "twitter://post?message=a%20b%0A%23tag&x=1/?:%C3%A9%25");
  // The & and = left bare in the app link must become %26 and %3D here, or they would end the text
  // parameter of the query. Escapes already present, such as %20, are not escaped a second time.
  EXPECT_EQ(share::WebSharePage("twitter://post?message=a%20b%0A%23tag&x=1"),
            "https://twitter.com/intent/tweet?text=a%20b%0A%23tag%26x%3D1");
  EXPECT_EQ(share::WebSharePage("line://msg/text/hi%0A"),
            "https://social-plugins.line.me/lineit/share?text=hi%0A");
  // A link of neither share scheme gives an empty page address.
  EXPECT_EQ(share::WebSharePage("file:///etc/passwd"), "");
  EXPECT_FALSE(shell::ExternalUrl::OpenSecure("http://example.com/"));
}

class SharingTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The opener records the address before it answers, so a share that fails still shows up in
    // opened. It reads openerWorks at the call, which lets a test change the outcome between
    // shares.
    shell::ExternalUrl::UseReportingOpener([this](const std::string& url) {
      opened.push_back(url);
      return openerWorks;
    });
    share::RegisterDesktopSharePlugin();
    engine->CreateObject("Custom Requests")->AddComponent<Zorvan::JsonManager>();
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it must not outlive the test.
    shell::ExternalUrl::UseOpener(nullptr);
    engine::PluginBridge::Unregister(UrlScheme::ClassName);
    ServerLocation::SetBaseUrl("");
    ShopFixture::TearDown();
  }
  std::vector<std::string> opened;
  bool openerWorks = true;
};

TEST_F(SharingTest, AShareTellsOnceWhetherItWentOut) {
  for (bool works : {true, false}) {
    openerWorks = works;
    std::vector<bool> told;
    share::ShareText("hello #fizzmelt", [&](bool shared) { told.push_back(shared); });
    engine->RunFrames(3);
    // Comparing the whole list catches a missing answer as well as a repeated one.
    EXPECT_EQ(told, std::vector<bool>{works});
  }
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SharingTest, TheRewardTweetGivesALifePerCountedShareWithinItsLimit) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* root = engine::UIRoot::Create(*engine);
  TweetButtonCustom* button = share::AddTweetButtonCustom(*engine, &root->transform(), {}, 10, 2);
  button->text = button->textEn = "share me";
  Data().chancePoint = 5;
  // Lives start at the maximum, so reaching 6 and 7 shows that the reward is not capped by
  // chanceMax.
  Data().chanceMax = 5;
  struct Step {
    bool opens;
    int lives;
  };
  // Counts 1 and 2 are within the limit; 3 is not; a share that did not go out is not counted.
  for (Step s : {Step{true, 6}, Step{false, 6}, Step{true, 7}, Step{true, 7}}) {
    openerWorks = s.opens;
    button->OnClick();
    button->OnClick();  // a second click while the first share is out does nothing
    // Two waits follow each other, the share's result and the server's count. A real server
    // process answers in its own time, so no fixed number of frames would do.
    ASSERT_TRUE(testsupport::RunFramesUntil(
        *engine, [&] { return !button->reward.awaitingResult && !button->reward.awaitingCount; }));
    EXPECT_EQ(Data().chancePoint, s.lives);
  }
  EXPECT_EQ(Restart()->data.chancePoint, 7);
  EXPECT_NE(button->reward.rewardLabel->text().find("x1"), std::string::npos);
}

TEST_F(SharingTest, ThePlainShareSendsThePlayersEditOfItsText) {
  auto* root = engine::UIRoot::Create(*engine);
  engine::GameObject* told = engine->CreateObject("Told");
  struct Case {
    bool inputFlag;
    const char* shared;
  };
  for (Case c : {Case{true, "edited%20%23cats"}, Case{false, "first%20text"}}) {
    opened.clear();
    NormalTweetButton* b =
        share::AddShareSheet(*engine, &root->transform(), {}, {80, 40}, 10, 50, told, "Done");
    // Flag and text are set before the first frame, which copies the text into the input only when
    // the flag is on.
    b->InputFlag = c.inputFlag;
    b->text = "first text";
    engine->RunFrames(1);
    ASSERT_EQ(b->input->value(), c.inputFlag ? "first text" : "");
    // Both cases type the same edit; with the flag off it is ignored and "first text" goes out.
    b->input->setValue("edited #cats");
    b->gameObject().SendMessage("OnClick");
    engine->RunFrames(3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string("https://twitter.com/intent/tweet?text=") + c.shared);
    engine->Destroy(&b->gameObject());
  }
}

}  // namespace
