// The adverts, the referrer, analytics and the promotion against the stand-in server: the ad
// table on good and bad replies, the referrer flow at first start, the analytics hits it keeps
// and the promotion files it serves.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "AdsFixture.h"
#include "engine/Database.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/UITexture.h"
#include "foundation/Global.h"
#include "foundation/ResourceFolder.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/ZorvanJsonManager.h"
#include "scenes/InstallOwners.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"
#include "shell/PlayerStore.h"
#include "shell/ShellNeeds.h"
#include "shop/ads/AdServices.h"
#include "shop/ads/DesktopAdPlugins.h"
#include "shop/services/AnalyticsComponents.h"
#include "shop/services/GoogleAnalytics.h"
#include "shop/services/IconManager.h"
#include "shop/services/InstallReferrer.h"
#include "shop/services/PageManager.h"
#include "shop/services/Promotion.h"
#include "shop/services/ServiceSettings.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace adstest {
namespace {

using Zorvan::Android::InstallReferrer;
using Zqv::GoogleAnalytics::GoogleAnalyticsManager;

// Gives each test its own server process on a folder inside the test's temporary directory. A test
// arranges the server's side by writing promotion files or editing its database, then runs engine
// frames until the reply has had its effect.
class ServicesServerTest : public AdsFixture {
 protected:
  // The base set-up makes the engine that the rest needs. The server's address is only known once
  // the process is up, so it is handed to the client code after the check that the server started.
  void SetUp() override {
    AdsFixture::SetUp();
    std::filesystem::create_directories(dir.path() / "server" / "promotion");
    server = std::make_unique<testsupport::ServerProcess>(dir.path() / "server");
    ASSERT_TRUE(server->ok());
    ServerLocation::SetBaseUrl(server->url());
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  }
  // The address, the resource folder and the player store are global and would leak into the next
  // test. A store used by a test is a local of its body and already gone here, so the pointer to
  // it must be dropped before the engine is torn down.
  void TearDown() override {
    ServerLocation::SetBaseUrl("");
    foundation::ResourceFolder::Clear();
    shell::PlayerStore::Use(nullptr);
    server.reset();
    AdsFixture::TearDown();
  }
  // Opens a second connection to the database file the running server uses, on first call only.
  // Edits made through it therefore reach the server without a restart, and rows the server writes
  // can be read back.
  engine::sql::Database& Db() {
    if (!db) db = engine::sql::Database::Open(dir.path() / "server" / "server.db");
    return *db;
  }
  // Replies arrive while frames run, so waiting means driving the engine and not sleeping. The
  // result says whether the condition was met within the limit, and callers assert it.
  bool Until(const std::function<bool()>& done, double seconds = 10) {
    return testsupport::RunFramesUntil(*engine, done, seconds);
  }
  // A manager with the older layer's host, as the run makes it; its table request starts.
  void StartManager() {
    engine::GameObject* o = engine->CreateObject("AdManager");
    o->AddComponent<Zorvan::JsonManager>();
    manager = o->AddComponent<AdManager>();
  }
  // The path is taken below the promotion folder and missing parent folders are made. The stream
  // is a temporary that closes at the end of its statement, so the bytes are in the file when this
  // returns.
  void WriteFile(const std::string& relative, const std::string& bytes) {
    auto file = dir.path() / "server" / "promotion" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Made in this test's own folder: tests run side by side in other processes, and a picture
  // of fixed name in the shared temporary folder would be another test's by the time it is read.
  std::string Png(int w, int h) {
    // Paints a one-colour picture, saves it and reads the file back, so the caller gets encoded
    // PNG bytes that WriteFile can store under several names. The size is part of the file name,
    // which keeps two sizes in one test apart.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 150, 60, 255));
    std::string path =
        dir.path() / ("picture-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::unique_ptr<testsupport::ServerProcess> server;
  std::unique_ptr<engine::sql::Database> db;
};

TEST_F(ServicesServerTest, TheServersTableIsTakenAndCachedAndAMissingOneKeepsTheCache) {
  // Seeds the cache with a single row in its text form: twelve fields split by commas, seven
  // numbers starting with the id 5, then five empty texts. Finding row 5 later proves that the
  // cache was used.
  engine->preferences().SetString(AdManager::OldAdTableKey, "5,1,100,0,0,0,0,,,,,");
  // The server starts with a table of its own; with that emptied by the operator, the reply
  // carries no list and the cache stays in force.
  ASSERT_GT(Db().QueryFirst("SELECT COUNT(*) AS n FROM ad_table")->GetInt64("n"), 0);
  ASSERT_TRUE(Db().Execute("DELETE FROM ad_table"));
  StartManager();
  bool ended = false;
  // This callback also runs when the load brings no table, which makes it the thing to wait for:
  // IsConnect stays false in that case and would never end the wait.
  AdManager::AddStartExecute({}, [&](std::shared_ptr<AdTable>) { ended = true; });
  ASSERT_TRUE(Until([&] { return ended; }));
  EXPECT_FALSE(AdManager::IsConnect());
  ASSERT_NE(AdManager::RowFor(5), nullptr);
  EXPECT_EQ(engine->preferences().GetString(AdManager::OldAdTableKey), "5,1,100,0,0,0,0,,,,,");

  // Both texts contain a comma, which is also the separator of the cached form. A cache that
  // joined the fields without protecting them would cut the link after "a", so the checks below
  // cover the round trip as well as the reply.
  ASSERT_TRUE(
      Db().Execute("INSERT INTO ad_table (id, state04, string01, string02) VALUES "
                   "(14, 100, 'https://example.org/a,b', 'New, app')"));
  // The first load left IsConnect false, so its turning true can only come from this second
  // request.
  AdManager::LoadAdTable(AdManager::TableResult{});
  ASSERT_TRUE(Until([] { return AdManager::IsConnect(); }));
  const AdTable::Status* row = AdManager::RowFor(14);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->string02, "New, app");
  // A table that arrives replaces the cached one as a whole; rows are not merged, so the old row 5
  // is gone.
  EXPECT_EQ(AdManager::RowFor(5), nullptr);
  auto cached = Zorvan::ReadAdTableCache(engine->preferences().GetString(AdManager::OldAdTableKey));
  ASSERT_NE(cached->FindRow(14), nullptr);
  EXPECT_EQ(cached->FindRow(14)->string01, "https://example.org/a,b");
}

TEST_F(ServicesServerTest, TheReferrerAdvertPlaysAtFirstStartForAListedType) {
  shell::MemoryPlayerStore store;
  shell::PlayerStore::Use(&store);
  scenes::InstallOwners();
  shell::ShellNeeds& needs = shell::ShellNeeds::Get();
  needs.loadUserStatus = needs.updateUserStatus = needs.initInformationDialog = [] {};
  needs.openInformationDialog = [](int) {};
  needs.post = [](const std::string&, const shell::ShellNeeds::Fields&,
                  shell::ShellNeeds::Done done) { done(true); };
  // The built-in table and the server's (whichever the advert plays on) lead to the same page.
  Zorvan::AdTableDefault::link = "https://example.org/new-app";
  // Only rows that already have a link are changed; rows without one stay as they are.
  ASSERT_TRUE(Db().Execute("UPDATE ad_table SET string01 = ? WHERE string01 != ''",
                           {std::string("https://example.org/new-app")}));
  shop::RegisterDesktopAdPlugins();
  shop::RegisterDesktopReferrerPlugin(1);  // the server lists type 1 from the start
  // An opener that does nothing keeps a link from reaching the desktop's browser during the run.
  shell::ExternalUrl::UseOpener([](const std::string&) {});
  Global::deviceId = "dev-ref";
  engine::GameObject* o = engine->CreateObject("MainManager");
  auto* m = o->AddComponent<MainManager>();
  engine->KeepAcrossLoads(o);
  ASSERT_TRUE(Until([&] { return m->backbuttonAdFlag; }));
  EXPECT_TRUE(m->adReferrerFlag);
  EXPECT_EQ(InstallReferrer::LoadType(), -1);  // used once: the receiver forgets it
  EXPECT_EQ(InstallReferrer::SaveEvent().Subscribers(), 0u);
  // The game's own interstitial is on screen with the table's link.
  auto shown = shell::NativeDialogs::Shown(*engine);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->view.kind, "ad");
  EXPECT_EQ(shown[0]->view.message, "https://example.org/new-app");
  // The back key closes it and the game goes on.
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  // Press and release are put on separate frames so the key is seen going down and then up. The
  // four frames run below cover both and leave time for the dialog to close.
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  Frames(4);
  EXPECT_TRUE(shell::NativeDialogs::Shown(*engine).empty());
  // The input is a local of this test, so the engine has to let go of it before the body ends.
  engine->SetInputSource(nullptr);
  shell::ExternalUrl::UseOpener(nullptr);
}

TEST_F(ServicesServerTest, AnUnlistedTypeOrNoTypeShowsNothingAndNoTypeWaitsForTheReceiver) {
  engine->CreateObject("InstallReferrer")->AddComponent<InstallReferrer>();
  engine::GameObject* o = engine->CreateObject("MainManager");
  auto* m = o->AddComponent<MainManager>();
  // Here -1 means that the receiver has no type yet. SetUpReferrerAd then subscribes to the save
  // event and waits, where a known type would let it go on.
  shop::RegisterDesktopReferrerPlugin(-1);
  shop::AdServices::SetUpReferrerAd();
  EXPECT_EQ(InstallReferrer::SaveEvent().Subscribers(), 1u);
  shop::AdServices::SetUpReferrerAd();
  EXPECT_EQ(InstallReferrer::SaveEvent().Subscribers(), 1u);  // subscribed once
  // The reply is built by hand, so the decision is tested without a request. It lists only type 7
  // while the receiver holds 3, so the advert flag stays off, and the subscription is dropped all
  // the same because the question has been answered.
  shop::AdReferrerType reply;
  reply.referrerTypeList.emplace();
  reply.referrerTypeList->push_back(shop::AdReferrerType::ReferrerTypeList{7});
  InstallReferrer::ReferrerType() = 3;
  shop::AdServices::ApplyReferrerTypes(&reply);
  EXPECT_FALSE(m->adReferrerFlag);
  EXPECT_EQ(InstallReferrer::SaveEvent().Subscribers(), 0u);
}

TEST_F(ServicesServerTest, TheReceiversDeviceIdNeverReplacesThePlayersOwn) {
  auto* r = engine->CreateObject("InstallReferrer")->AddComponent<InstallReferrer>();
  Global::deviceId = "player-1";
  // The receiver's id is taken only while the global one is empty: "player-1" survives the first
  // call, and after the clear the same call fills the id in.
  r->SaveDeviceId("from-receiver");
  EXPECT_EQ(Global::deviceId, "player-1");
  Global::deviceId.clear();
  r->SaveDeviceId("from-receiver");
  EXPECT_EQ(Global::deviceId, "from-receiver");
  // The id is global, so it is emptied again before the test goes on.
  Global::deviceId.clear();
  std::vector<int> told;
  // Two subscribers with different factors show both who was told and in what order. "12" gives 12
  // and then 120; text that is no number is still announced, as type 0, which gives 0 and 0 and
  // leaves 0 as the stored type.
  InstallReferrer::SaveEvent().Subscribe("a", [&](int t) { told.push_back(t); });
  InstallReferrer::SaveEvent().Subscribe("b", [&](int t) { told.push_back(t * 10); });
  r->SaveType("12");
  r->SaveType("not a number");
  EXPECT_EQ(told, (std::vector<int>{12, 120, 0, 0}));
  EXPECT_EQ(InstallReferrer::ReferrerType(), 0);
}

TEST_F(ServicesServerTest, AnalyticsHitsArriveEscapedWithTheInstallsClientIdNotTheDeviceId) {
  // A value easy to recognise, so that its absence can be checked in the stored query of each hit.
  Global::deviceId = "device-secret-42";
  engine::Settings settings;
  // Analytics needs this configuration before the first send; without it an event is dropped, as a
  // later test shows.
  shop::ConfigureServices(settings, server->url());
  AnalyticsManager::SendEvent("Stage & Map", "Click=1 日本", "Stage_Stage");
  AnalyticsManager::SendScreenView("StageMap 3");
  GoogleAnalyticsManager::LogTransaction("t&1", "shop&co", 1.5, 0, 0, "JPY");
  ASSERT_TRUE(Until([&] {
    // Sending is asynchronous, so the test waits until the event, the screen view and the
    // transaction are all stored before it reads any of them.
    return Db().QueryFirst("SELECT COUNT(*) AS n FROM analytics_hits")->GetInt("n") == 3;
  }));
  std::string clientId = GoogleAnalyticsManager::ClientId();
  EXPECT_EQ(clientId.size(), 36u);
  for (const auto& row : Db().Query("SELECT * FROM analytics_hits ORDER BY id")) {
    EXPECT_EQ(row.GetText("client_id"), clientId);
    EXPECT_EQ(row.GetText("query").find("device-secret-42"), std::string::npos);
    // The server stores the parameters already decoded, as JSON. Comparing them with the original
    // texts shows that "&", "=" and the Japanese characters were escaped on the way out: a bare
    // "&" would have split the value into two parameters.
    auto q = nlohmann::json::parse(row.GetText("query"));
    std::string type = row.GetText("hit_type");
    if (type == "event") {
      EXPECT_EQ(q["ec"], "Stage & Map");
      EXPECT_EQ(q["ea"], "Click=1 日本");
      EXPECT_FALSE(q.contains("el"));  // the label is not part of the hit
      EXPECT_EQ(q["_v"], "ma1b3");
    } else if (type == "appview") {
      EXPECT_EQ(q["cd"], "StageMap 3");
    } else {
      // Whatever is neither an event nor a screen view has to be the transaction, so a hit of an
      // unexpected type fails here.
      EXPECT_EQ(type, "transaction");
      EXPECT_EQ(q["ta"], "shop&co");
      EXPECT_EQ(q["ti"], "t&1");
      EXPECT_FALSE(q.contains("_v"));
    }
  }
  // Another install gets another id.
  engine->preferences().SetString(GoogleAnalyticsManager::kClientIdKey, "");
  EXPECT_NE(GoogleAnalyticsManager::ClientId(), clientId);
}

TEST(AnalyticsQueryTest, EveryValueIsFormEncoded) {
  // A space becomes "+", and other reserved characters become a percent sign with upper-case hex.
  // The encoding goes byte by byte, so "é", two bytes in UTF-8, turns into "%C3%A9".
  EXPECT_EQ(GoogleAnalyticsManager::Escape("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(GoogleAnalyticsManager::Escape("A-z_0.*"), "A-z_0.*");
}

TEST_F(ServicesServerTest, WithoutTheAssetNoHitIsSentAndNoRunnerIsMade) {
  // ConfigureServices is left out on purpose: the call must return quietly and must not create the
  // object that would do the sending.
  AnalyticsManager::SendEvent("Stage", "Click", "x");
  EXPECT_EQ(engine->FindIncludingInactive(GoogleAnalyticsManager::kThreadName), nullptr);
}

TEST_F(ServicesServerTest, TheIconComesFromTheHostAndAMissingOrBrokenPictureKeepsTheDefault) {
  std::string png = Png(8, 8);
  // All ten sets get files because the test does not choose which one an icon draws. Odd sets are
  // complete, even ones lack the picture, and set 2 gets a broken one below; the checks in the
  // loop rely on that parity.
  for (int n = 1; n <= 10; ++n) {
    WriteFile("Icon/Icon_" + std::to_string(n) + "/url.txt", "https://example.org/app\n");
    if (n % 2) WriteFile("Icon/Icon_" + std::to_string(n) + "/icon.png", png);  // even: missing
  }
  WriteFile("Icon/Icon_2/icon.png", "not a picture");
  // The host is asked which sets it holds when the services are configured: only once every
  // file is in place, and the draws wait for its answers (a probe racing the writes found only
  // some sets, and the draws then missed the broken ones).
  engine::Settings settings;
  shop::ConfigureServices(settings, server->url());
  using Velmora::SceneScript::More::Promotion;
  ASSERT_TRUE(Until([] { return Promotion::ProbeDone(); }));
  // The even sets count too, although their picture is missing or broken, so the draws can reach
  // the failing cases.
  ASSERT_EQ(Promotion::IconSets().size(), 10u);
  // Sixteen bytes are 2 x 2 pixels of four channels. The width of 2 also tells this picture from
  // the served one, which is 8 wide.
  auto defaultIcon = std::make_shared<engine::Texture2D>(2, 2, std::vector<uint8_t>(16, 255));
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& u) { opened.push_back(u); });
  int complete = 0, failed = 0;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* o = engine->CreateObject("More " + std::to_string(i));
    // The object stays inactive until its fields are set, so the component starts with the default
    // picture and link in place.
    o->SetActive(false);
    auto* picture = o->AddComponent<engine::UITexture>();
    auto* icon = o->AddComponent<Velmora::SceneScript::More::IconManager>();
    icon->isInit = true;
    icon->defaultIcon = defaultIcon;
    icon->defaultUrl = "https://example.org/maker";
    o->SetActive(true);
    using Mode = Velmora::SceneScript::More::IconManager::Mode;
    // Either end state will do here, since the drawn set decides which one is right. The click
    // comes after it because the link to open depends on the outcome.
    ASSERT_TRUE(Until([&] { return icon->mode == Mode::Complete || icon->mode == Mode::Failure; }));
    icon->OnClick();
    if (icon->set % 2) {
      EXPECT_EQ(icon->mode, Mode::Complete) << icon->set;
      EXPECT_EQ(picture->mainTexture->width(), 8);
      EXPECT_EQ(opened.back(), "https://example.org/app");
      ++complete;
    } else {
      EXPECT_EQ(icon->mode, Mode::Failure) << icon->set;
      EXPECT_EQ(picture->mainTexture, defaultIcon);
      EXPECT_EQ(opened.back(), "https://example.org/maker");
      ++failed;
    }
  }
  // Which sets come up is left to the draw, so these two checks make sure that both branches of
  // the loop were really exercised.
  EXPECT_GT(complete, 0);
  EXPECT_GT(failed, 0);
  shell::ExternalUrl::UseOpener(nullptr);
}

TEST_F(ServicesServerTest, APageOpensAfterItsDelayAndATapOnTheOpenAreaOpensItsLink) {
  engine::Settings settings;
  shop::ConfigureServices(settings, server->url());
  std::string png = Png(54, 96);
  for (int n = 1; n <= 10; ++n) {
    std::string p = "Page/Page_" + std::to_string(n) + "/";
    WriteFile(p + "url.txt", "https://example.org/page");
    WriteFile(p + "bg.png", png);
    // Positions are fractions of a 540 x 960 page. The keys are written in mixed case here, and
    // the page has to read them all the same.
    WriteFile(p + "open.txt", "X,0.1,y,0.5,W,0.8,h,0.2");
    WriteFile(p + "close.txt", "x,0,y,0,w,1,h,0.1");
    WriteFile(p + "option.txt", "delay,3,time,5");
  }
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& u) { opened.push_back(u); });
  engine::GameObject* o = engine->CreateObject("More Page");
  o->SetActive(false);
  auto* page = o->AddComponent<Velmora::SceneScript::More::PageManager>();
  engine::GameObject* root = engine->CreateObject("Page Root", &o->transform());
  page->offset = root;
  page->image = root->AddComponent<engine::UITexture>();
  o->SetActive(true);
  using Mode = Velmora::SceneScript::More::PageManager::Mode;
  // The files arrive in any order, so the test waits for all of these flags before it looks at the
  // areas.
  ASSERT_TRUE(Until([&] {
    return page->isOpen && page->isClose && page->isImage && page->isSend && page->isOption;
  }));
  // Everything is loaded but the delay is still running, so the page must not show yet.
  EXPECT_EQ(page->mode, Mode::Connect);
  EXPECT_FLOAT_EQ(page->open.x, 54);  // 0.1 of 540
  // The file measures y from the top and the area from the bottom, so the height is taken off too:
  // 0.5 of 960 is 480, 0.2 is 192, and 960 - 480 - 192 leaves 288.
  EXPECT_FLOAT_EQ(page->open.y, 960 - 480 - 192);
  EXPECT_FLOAT_EQ(page->close.height, 96);
  Frames(40);  // past the 3 s delay (0.1 s a frame)
  ASSERT_TRUE(Until([&] { return page->mode == Mode::Page; }, 2));
  EXPECT_TRUE(root->activeSelf());
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  // The open area spans 54 to 486 across and 288 to 480 up, so this point lies inside it and clear
  // of the close area.
  input.Tap({270, 400});
  Frames(4);
  engine->SetInputSource(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
  // The search includes inactive objects, so finding nothing means the page was destroyed and not
  // just hidden.
  EXPECT_EQ(engine->FindIncludingInactive("More Page"), nullptr);
  shell::ExternalUrl::UseOpener(nullptr);
}

TEST_F(ServicesServerTest, APageMissingAFileFinishesWithoutOpening) {
  engine::Settings settings;
  shop::ConfigureServices(settings, server->url());
  // Every set lacks bg.png and option.txt, so whichever one the page draws is incomplete.
  for (int n = 1; n <= 10; ++n) {
    std::string p = "Page/Page_" + std::to_string(n) + "/";
    WriteFile(p + "url.txt", "https://example.org/page");
    WriteFile(p + "open.txt", "x,0.1,y,0.5,w,0.8,h,0.2");
    WriteFile(p + "close.txt", "x,0,y,0,w,1,h,0.1");
  }
  engine::GameObject* o = engine->CreateObject("More Page");
  o->SetActive(false);
  auto* page = o->AddComponent<Velmora::SceneScript::More::PageManager>();
  engine::GameObject* root = engine->CreateObject("Page Root", &o->transform());
  page->offset = root;
  page->image = root->AddComponent<engine::UITexture>();
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& u) { opened.push_back(u); });
  o->SetActive(true);
  // A page that cannot load removes its own object, and that is the only sign of the end to wait
  // for.
  ASSERT_TRUE(Until([&] { return engine->FindIncludingInactive("More Page") == nullptr; }, 15));
  EXPECT_TRUE(opened.empty());
  shell::ExternalUrl::UseOpener(nullptr);
}

TEST_F(ServicesServerTest, ThePromotionHostServesNothingOutsideItsFolder) {
  WriteFile("Icon/Icon_1/url.txt", "https://example.org/app");
  // Placed one level above the promotion folder, where a path that climbs out of it would find it.
  std::ofstream(dir.path() / "server" / "secret.txt") << "secret";
  auto get = [&](const std::string& path) {
    auto t = Velmora::SceneScript::More::Promotion::Get(server->url() + path);
    Until([&] { return t->done(); });
    return t;
  };
  // The file that exists is fetched first, which shows that the 404 replies below come from a host
  // that does serve this folder.
  EXPECT_EQ(get("/promotion/Icon/Icon_1/url.txt")->text(), "https://example.org/app");
  EXPECT_EQ(get("/promotion/../secret.txt")->status(), 404);
  // "%2e%2e" is ".." in percent-encoding, so the limit has to hold for the decoded path as well as
  // the raw one.
  EXPECT_EQ(get("/promotion/%2e%2e/secret.txt")->status(), 404);
  EXPECT_EQ(get("/promotion/Icon/Icon_9/url.txt")->status(), 404);
}

}  // namespace
}  // namespace adstest
