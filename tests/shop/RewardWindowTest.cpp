// The install-reward window against the stand-in reward server: a confirmed claim grants its
// diamonds once, a second claim nothing, claim-all grants every waiting reward, each counted and
// reported, and push types out of range grant as the nearest kind.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>

#include "ShopFixture.h"
#include "engine/UIRoot.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "shop/services/Promotion.h"
#include "shop/services/RewardWindow.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace {

class RewardWindowTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    std::ofstream(dir.path() / "apps.json") << R"([
      {"app_id": 7, "pckg_name": "com.example.one", "name_en": "One", "push_type": 1},
      {"app_id": 8, "pckg_name": "com.example.two", "name_en": "Two", "push_type": 9},
      {"app_id": 9, "pckg_name": "com.example.three", "name_en": "Three", "push_type": 0}])";
    std::string command = std::string(FIZZMELT_SERVER_BIN) + " reward-apps --data-dir '" +
                          (dir.path() / "server").string() + "' '" +
                          (dir.path() / "apps.json").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    server = std::make_unique<testsupport::ServerProcess>(dir.path() / "server");
    ASSERT_TRUE(server->ok());
    ServerLocation::SetBaseUrl(server->url());
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
    root = engine::UIRoot::Create(*engine);
    window = shop::AddRewardWindow(*engine, &root->transform(), 700);
  }
  void TearDown() override {
    ServerLocation::SetBaseUrl("");
    ShopFixture::TearDown();
  }
  void Install(const std::string& package) {
    httplib::Client c(server->url());
    auto res = c.Post("/ZqvReward/rest/user/insert_install_info",
                      httplib::Params{{"device_id", Global::deviceId}, {"package_name", package}});
    ASSERT_TRUE(res && res->status == 200);
  }
  // Runs frames while requests are out, a little longer than the slowest needs.
  void Settle() {
    for (int i = 0; i < 40; ++i) {
      engine::HttpClient::Shared().Wait(5);
      engine->RunFrames(1);
    }
  }
  int Reports(const std::string& op, const std::string& category = "") {
    int n = 0;
    for (auto& s : poster.sent)
      if (s.operation == op && (category.empty() || s.Field("action_category") == category)) ++n;
    return n;
  }
  std::unique_ptr<testsupport::ServerProcess> server;
  engine::UIRoot* root = nullptr;
  RewardWindow* window = nullptr;
};

TEST_F(RewardWindowTest, AConfirmedClaimGrantsOnceAndClaimAllTakesTheRest) {
  Data().diamondPoint = 0;
  Install("com.example.one");
  window->InitReward();
  ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [&] { return window->rows.size() == 3; }));
  window->GetReword("0");
  window->GetReword("0");  // a second claim of the same app
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3);
  EXPECT_EQ(Restart()->data.diamondPoint, 3);  // kept with the grant
  Global::deviceId = "dev-shop";               // the restart's start-up reads its own
  EXPECT_NE(window->messageLabel->text().find("3"), std::string::npos);
  window->GetReword("1");  // not installed: the server confirms nothing
  window->GetReword("99");
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3);
  Install("com.example.two");
  Install("com.example.three");
  Global::country = "US";
  window->InitNewFlg();
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3 + 5 + 3);  // push type 9 is 5 diamonds, 0 is 3
  EXPECT_EQ(Restart()->data.diamondPoint, 11);
  Global::deviceId = "dev-shop";
  // One popup names both rewards of the claim, in the country's language.
  const std::string thanks = window->messageLabel->text();
  EXPECT_NE(thanks.find("Presents five Diamond"), std::string::npos);
  EXPECT_NE(thanks.find("Presents three Diamond"), std::string::npos);
  window->InitNewFlg();
  Settle();
  EXPECT_EQ(Data().diamondPoint, 11);
  EXPECT_EQ(Restart()->data.diamondPoint, 11);
  EXPECT_EQ(engine->preferences().GetInt(RewardWindow::RewardCountKey, 0), 3);
  EXPECT_EQ(Reports("/history/insertUserAction", "10001"), 3);
  EXPECT_EQ(Reports("/user/updateUserStatus"), 3);
}

TEST_F(RewardWindowTest, IconsComeOnlyFromBelowThePromotionHost) {
  Velmora::SceneScript::More::Promotion::SetBaseLocation("https://img.example/promo/");
  struct Case {
    const char* path;
    const char* location;
  };
  for (Case c : {Case{"Reward/one.png", "https://img.example/promo/Reward/one.png"},
                 Case{"/Reward/one.png", "https://img.example/promo/Reward/one.png"},
                 Case{"https://img.example/promo/a.png", "https://img.example/promo/a.png"},
                 Case{"https://elsewhere.example/a.png", ""}, Case{"//elsewhere.example/a.png", ""},
                 Case{"../server.db", ""}, Case{"Reward/../../x.png", ""},
                 Case{"https://img.example/promo/../x", ""}, Case{"a.png?x=1", ""}, Case{"", ""}})
    EXPECT_EQ(RewardWindow::IconLocation(c.path), c.location) << c.path;
}

TEST_F(RewardWindowTest, OutsideJapanTheWindowIsEnglishAndTheMapButtonWaitsForAList) {
  Global::country = "US";
  auto* button = shop::AddRewardWindowButton(*engine, &root->transform(), window, {0, 0, 0});
  engine->RunFrames(1);
  EXPECT_EQ(window->title->text(), "How to get");
  EXPECT_EQ(window->rewardZerotext->text(), "Currently no application can use this.");
  EXPECT_FALSE(button->activeSelf());
  Settle();  // the start's check: three apps listed
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
