// The real start-up against the stand-in server: the run asks for the ad table once and its
// adverts follow the server's rows from then on (a slot that asked before any table existed
// loads once the answer is in), and the promotion the server ships shows on the title and as a
// page, while a server without one shows none of it.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/Database.h"
#include "engine/Settings.h"
#include "engine/UIBoxCollider.h"
#include "engine/UITexture.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/InstallOwners.h"
#include "shell/ExternalUrl.h"
#include "shell/SceneFlow.h"
#include "shell/ShellSetup.h"
#include "shop/ads/AdController.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/AdTable.h"
#include "shop/services/IconManager.h"
#include "shop/services/PageManager.h"
#include "shop/services/Promotion.h"
#include "shop/services/PromotionViews.h"
#include "shop/services/ServiceSettings.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace maptest {
namespace {

using Velmora::SceneScript::More::IconManager;
using Velmora::SceneScript::More::PageManager;
using Velmora::SceneScript::More::Promotion;
using Zorvan::AdSetting;
using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdManager;
using Zorvan::Android::Ad::AdType;

class StartUpServicesTest : public MapEngineTest {
 protected:
  void TearDown() override {
    shell::ExternalUrl::UseOpener(nullptr);
    ServerLocation::SetBaseUrl("");
    MapEngineTest::TearDown();
  }
  // What App does before its first frame, then the boot scene.
  void Boot(const testsupport::ServerProcess& server) {
    ServerLocation::SetBaseUrl(server.url());
    engine::Settings settings;
    shop::ConfigureServices(settings, server.url());
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
    shell::RegisterDesktopShellPlugins();
    scenes::InstallOwners();
    engine->LoadSceneNow("Start");
  }
  bool Until(const std::function<bool()>& done, double seconds = 15) {
    return testsupport::RunFramesUntil(*engine, done, seconds);
  }
  bool AtTitle() { return engine->activeSceneName() == "Title"; }
};

TEST_F(StartUpServicesTest, TheRunAsksForTheAdTableOnceAndItsSlotsFollowTheServersRows) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  {
    // The server's own table, with one row the operator changed: the result interstitial
    // always shows from the first company.
    auto db = engine::sql::Database::Open(dir.path() / "server" / "server.db");
    ASSERT_TRUE(db->Execute("UPDATE ad_table SET state01 = 100 WHERE id IN (8, 1008)"));
  }
  // A slot that asks before the run has any table waits for it.
  engine::GameObject* o = engine->CreateObject("Early Slot");
  auto* early = o->AddComponent<AdController>();
  early->adSetting = AdSetting::ResultInterstitical;
  early->adType = AdType::Interstitial;
  engine->KeepAcrossLoads(o);
  early->Load();
  EXPECT_FALSE(AdManager::IsLoaded());
  EXPECT_EQ(early->adPluginObject, nullptr);

  Boot(server);
  ASSERT_TRUE(Until([] { return AdManager::IsConnect(); })) << "no table came";
  // Exactly one manager serves the run, and its table is the server's.
  int managers = 0;
  for (auto* m : engine->FindObjectsOfType<AdManager>(true)) managers += !m->destroyPending();
  EXPECT_EQ(managers, 1);
  // (The row of this device's country: 8 in Japan, 1008 elsewhere.)
  const Zorvan::AdTable::Status* row = AdManager::RowFor(8);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->state01, 100);
  ASSERT_NE(AdManager::RowFor(15), nullptr);
  EXPECT_EQ(AdManager::RowFor(15)->string01, "https://fizzmelt.example/");
  // The waiting slot loaded on the server's row, and the table is cached for the next start.
  EXPECT_NE(early->adPluginObject, nullptr);
  auto cached =
      Zorvan::ReadAdTableCache(engine->preferences().GetString(AdManager::OldAdTableKey, ""));
  ASSERT_NE(cached, nullptr);
  ASSERT_NE(cached->FindRow(8), nullptr);
  EXPECT_EQ(cached->FindRow(8)->state01, 100);
  // Later scenes keep the one manager.
  ASSERT_TRUE(Until([&] { return AtTitle(); }));
  engine->RunFrames(30);
  managers = 0;
  for (auto* m : engine->FindObjectsOfType<AdManager>(true)) managers += !m->destroyPending();
  EXPECT_EQ(managers, 1);
}

TEST_F(StartUpServicesTest, TheServersOwnPromotionShowsOnTheTitleAndAsAPage) {
  // No promotion folder of the operator's: the server ships its own.
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& u) { opened.push_back(u); });
  Boot(server);
  ASSERT_TRUE(Until([&] { return AtTitle() && Promotion::ProbeDone(); }));
  EXPECT_EQ(Promotion::PageSets().size(), 10u);
  EXPECT_TRUE(PageManager::HasAppPromotion());
  auto* title = engine->FindObjectOfType<TitleManager>();
  ASSERT_NE(title, nullptr);
  engine::GameObject* more = title->androidMoreButton.Get();
  ASSERT_NE(more, nullptr);
  auto* icon = more->GetComponent<IconManager>();
  ASSERT_TRUE(Until([&] { return icon->mode == IconManager::Mode::Complete; }));
  engine->RunFrames(60);  // the title has faded in
  EXPECT_TRUE(more->GetComponent<engine::UIBoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(more->GetComponent<engine::UITexture>()->alpha(), 1);
  EXPECT_EQ(more->GetComponent<engine::UITexture>()->mainTexture->width(), 128);
  Tap(*more);
  EXPECT_EQ(opened, std::vector<std::string>{"https://fizzmelt.example/"});

  // The page: the picture of the set drawn, then a tap on its open button opens the link.
  engine::GameObject* hidden = engine->CreateObject("Result Buttons");
  PageManager* page = shop::OpenPromotionPage(*engine, {hidden});
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Until([&] { return page->mode == PageManager::Mode::Page; }));
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(page->image->mainTexture->width(), 540);
  input.Tap({270, 960 - 760});  // the open button, from the top
  engine->RunFrames(3);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_EQ(PageManager::Instance(), nullptr);
}

TEST_F(StartUpServicesTest, AServerWithAnEmptyPromotionFolderShowsNoPromotion) {
  std::filesystem::create_directories(dir.path() / "server" / "promotion");
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  Boot(server);
  ASSERT_TRUE(Until([&] { return AtTitle() && Promotion::ProbeDone(); }));
  EXPECT_FALSE(PageManager::HasAppPromotion());
  engine::GameObject* more = engine->FindObjectOfType<TitleManager>()->androidMoreButton.Get();
  auto* icon = more->GetComponent<IconManager>();
  ASSERT_TRUE(Until([&] { return icon->mode == IconManager::Mode::Failure; }));
  engine->RunFrames(2);
  EXPECT_FALSE(more->GetComponent<engine::UIBoxCollider>()->enabled());
  EXPECT_FLOAT_EQ(more->GetComponent<engine::UITexture>()->alpha(), 0);
  EXPECT_FALSE(more->transform().Find("More Caption")->gameObject().activeSelf());
}

}  // namespace
}  // namespace maptest
