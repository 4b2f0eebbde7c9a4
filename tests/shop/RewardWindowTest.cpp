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
#include "shell/ExternalUrl.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shop/services/Promotion.h"
#include "shop/services/RewardBox.h"
#include "shop/services/RewardWindow.h"
#include "support/DiamondCountForTests.h"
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
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  Install("com.example.one");
  window->InitReward();
  ASSERT_TRUE(
      testsupport::RunFramesUntil(*engine, [&] { return window->rewardBoxList.size() == 3; }));
  RewardBox* one = window->rewardBoxList[0].Get();
  one->GetReword();
  one->GetReword();  // a second tap while the claim is out
  Settle();
  one = window->rewardBoxList[0].Get();
  one->GetReword();  // a second claim of the same app: the server confirms nothing
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3);
  EXPECT_EQ(Restart()->data.diamondPoint, 3);  // kept with the grant
  Global::deviceId = "dev-shop";               // the restart's start-up reads its own
  RewardBox* model = window->rewardBox.Get();
  EXPECT_TRUE(model->massageWindow->openFlag());
  EXPECT_EQ(model->massageWindowLabel->text(), "ダイヤモンドを3つプレゼント");
  EXPECT_EQ(model->massageWindowSprite->spriteName, "diamond");
  window->rewardBoxList[1]->GetReword();  // not installed: the server confirms nothing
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
  const std::string thanks = model->massageWindowLabel->text();
  EXPECT_NE(thanks.find("Presents five Diamond"), std::string::npos);
  EXPECT_NE(thanks.find("Presents three Diamond"), std::string::npos);
  EXPECT_EQ(model->massageWindowTitle->text(), "Thankyou Install");
  window->InitNewFlg();
  Settle();
  EXPECT_EQ(Data().diamondPoint, 11);
  EXPECT_EQ(Restart()->data.diamondPoint, 11);
  EXPECT_EQ(engine->preferences().GetInt(RewardBox::RewardCountKey, 0), 3);
  EXPECT_EQ(Reports("/history/insertUserAction", "10001"), 3);
  EXPECT_EQ(Reports("/user/updateUserStatus"), 3);
}

// A received reward says so in its row, with no Get: the row rebuilt after its claim and every
// later list. A Get in a list older than the claim (the claim of every waiting reward took it)
// grants nothing and then shows the row received.
TEST_F(RewardWindowTest, AReceivedRewardsRowSaysSoAndOffersNoSecondGet) {
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  Global::country = "JP";
  Install("com.example.one");
  Install("com.example.two");
  window->InitReward();
  ASSERT_TRUE(
      testsupport::RunFramesUntil(*engine, [&] { return window->rewardBoxList.size() == 3; }));
  auto received = [&](size_t i) {
    RewardBox* row = window->rewardBoxList[i].Get();
    engine::GameObject* get = &row->buttonTitle->transform().parent()->gameObject();
    return row->receivedLabel->gameObject().activeInHierarchy() && !get->activeInHierarchy() &&
           row->buttonTitle->text().empty();
  };
  EXPECT_FALSE(received(0));
  EXPECT_FALSE(received(1));
  window->rewardBoxList[0]->touchMessage->OnClick();
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3);
  EXPECT_TRUE(received(0));
  EXPECT_EQ(window->rewardBoxList[0]->receivedLabel->text(), "受け取り済み");
  EXPECT_FALSE(received(1));

  window->InitNewFlg();  // takes app two's reward; the open list still offers its Get
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3 + 5);
  window->rewardBoxList[1]->touchMessage->OnClick();
  Settle();
  EXPECT_EQ(Data().diamondPoint, 3 + 5);
  EXPECT_TRUE(received(1));

  Global::country = "US";
  window->InitReward();
  Settle();
  EXPECT_TRUE(received(0));
  EXPECT_TRUE(received(1));
  EXPECT_EQ(window->rewardBoxList[1]->receivedLabel->text(), "Received");
  EXPECT_FALSE(received(2));  // not installed: the store
  EXPECT_EQ(Restart()->data.diamondPoint, 8);
  Global::deviceId = "dev-shop";
}

TEST_F(RewardWindowTest, RowsOfferTheStoreUntilInstalledThenGet) {
  Global::country = "JP";
  Install("com.example.one");
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& u) { opened.push_back(u); });
  window->InitReward();
  ASSERT_TRUE(
      testsupport::RunFramesUntil(*engine, [&] { return window->rewardBoxList.size() == 3; }));
  struct Row {
    const char* handler;
    const char* button;
    const char* title;
    const char* num;
    int pushType;
    float y;
  };
  const Row expected[] = {{"GetReword", "Get", "", "", 1, 0},
                          {"GoMarket", "", "ダイヤモンド", "5", 2, -100},
                          {"GoMarket", "", "ダイヤモンド", "3", 1, -200}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RewardBox* row = window->rewardBoxList[i].Get();
    ASSERT_EQ(row->touchMessage->sendObjects.size(), 1u);
    EXPECT_EQ(row->touchMessage->sendObjects[0].methodName, expected[i].handler);
    EXPECT_EQ(row->buttonTitle->text(), expected[i].button);
    EXPECT_EQ(row->rewardTitleLabel->text(), expected[i].title);
    EXPECT_EQ(row->rewardNumLabel->text(), expected[i].num);
    EXPECT_EQ(row->push_type, expected[i].pushType);
    EXPECT_FLOAT_EQ(row->transform().localPosition.y, expected[i].y);
  }
  // The row's own tap reaches its handler: the store opens, the list closes, 10000 is sent.
  RewardBox* two = window->rewardBoxList[1].Get();
  two->market_URL = "https://store.example/two";
  two->touchMessage->OnClick();
  engine->RunFrames(1);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/two"});
  EXPECT_FALSE(window->rewardWindow->openFlag());
  EXPECT_EQ(Reports("/history/insertUserAction", "10000"), 1);
  // Listing again replaces the rows.
  window->InitReward();
  Settle();
  EXPECT_EQ(window->rewardBoxList.size(), 3u);
  EXPECT_EQ(engine->FindIncludingInactive("Reward Row 3"), nullptr);
  shell::ExternalUrl::UseOpener(nullptr);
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
