// The custom web service client: its forms, the once-per-run login or registration, and the
// account operations against the real stand-in server.
#include <gtest/gtest.h>

#include "FormRecorder.h"
#include "data/CommonService.h"
#include "data/FormPoster.h"
#include "data/WebService.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "foundation/ServerLocation.h"
#include "foundation/Utility.h"
#include "foundation/ZorvanJsonManager.h"
#include "shell/ShellSetup.h"
#include "support/FrameDriver.h"
#include "support/SaveDataSetup.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using Zorvan::WebService::CommonService;
using Zorvan::WebService::Service;
using Result = Service::StageResultType;

const std::string kRoot = "/Fizzmelt_2CustomWeb/rest/";

// The tests use the static calls of `Service` directly or start a whole run with `StartRun`, and
// requests move on only while frames are run. The login state is kept in statics and in the
// preferences file, so it outlives an engine. A test that plays several runs has to reset or keep
// that state on purpose.
class WebServiceClient : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(dir / "preferences.json");
    host = engine->CreateObject("JsonManager")->AddComponent<Zorvan::JsonManager>();
    Utility::SetDeviceId("dev-7");
  }
  // The null check comes first because the wait dereferences the request. Completion is all that
  // is awaited; whether the request succeeded is not looked at here.
  void Finish(const Service::Request& op) {
    ASSERT_TRUE(op);
    ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [&] { return op->IsComplete(); }));
  }
  // One run of the game's start: a fresh engine on the same preferences with the service in it.
  void StartRun() {
    // The new engine is built before the assignment destroys the old one, so `host` and any
    // component pointer from the earlier run are invalid from here on.
    engine = std::make_unique<engine::Engine>();
    // The shared preferences file is what lets a later run know that an earlier one registered.
    engine->SetPreferencesFile(dir / "preferences.json");
    host = engine->CreateObject("JsonManager")->AddComponent<Zorvan::JsonManager>();
    Utility::SetDeviceId("dev-7");
    engine->CreateObject("CommonService")->AddComponent<CommonService>();
    engine->Frame();
  }
  bool WaitFor(const std::function<bool()>& done) {
    return testsupport::RunFramesUntil(*engine, done);
  }

  // Members are destroyed in reverse order, so the engine goes while its preferences directory
  // still exists.
  testsupport::TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  Zorvan::JsonManager* host = nullptr;
};

TEST_F(WebServiceClient, FormsLeaveOutAbsentValuesExceptTheStageRecordsFive) {
  FormRecorder recorder;
  ServerLocation::SetBaseUrl(recorder.base());
  Service::CommonHistory history;
  history.type = 1;
  history.string01 = "x";
  // An empty string is a value and goes out as `string03=`, whereas string02, which is never set,
  // is left out of the form.
  history.string03 = "";
  history.int30 = -4;
  Finish(Service::InsertCommonHistory(history));
  // `Finish` waits for each request before the next is made, so the recorder holds them in call
  // order and they can be compared by index.
  Finish(
      Service::AddStageHistoryPlay(3, 2, 12, Result::Success, 1, 0, 0, std::nullopt, std::nullopt));
  // This call is handed its device id, dev-1, while `UpdateInt10` takes none and its form carries
  // the device's own dev-7.
  Finish(Service::UpdateInt07("dev-1", 12, nullptr, nullptr, nullptr));
  Finish(Service::UpdateInt10(5, nullptr, nullptr, nullptr));
  Finish(Service::UpdateStageHistoryContinue(3, 2));
  Finish(Service::UserRegister(nullptr, nullptr, nullptr));
  Finish(Service::UserLogin(nullptr, nullptr, nullptr));
  Finish(Service::UpdateUserDailyHistory(nullptr, nullptr, nullptr));

  auto sent = recorder.requests();
  // This has to be an ASSERT, since the fixed indexes 5 and 6 below would otherwise read past the
  // end of a shorter list.
  ASSERT_EQ(sent.size(), 8u);
  const std::pair<std::string, std::string> expected[] = {
      {"history/insertCommonHistory", "type=1&string01=x&string03=&int30=-4"},
      {"history/addStageHistoryPlay",
       "stageId=3&stageVer=2&playTime=12&resultType=1&int01=1&int02=0&int03=0&int04=&int05="},
      {"user/updateInt07", "deviceId=dev-1&int07=12"},
      {"user/updateInt10", "deviceId=dev-7&int10=5"},
      {"history/updateStageHistoryContinue", "stageId=3&stageVer=2"},
      {"user/register", ""},
      {"user/login", ""},
      {"history/updateUserDailyHistory", "deviceId=dev-7"},
  };
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].path, kRoot + expected[i].first);
    // An empty expected body marks the two forms whose contents depend on the device; they are
    // checked piece by piece after the loop.
    if (!expected[i].second.empty()) {
      EXPECT_EQ(sent[i].body, expected[i].second);
    }
  }
  // The device forms fill in the device's own facts; the name goes as an empty field.
  EXPECT_EQ(sent[5].body.rfind("deviceId=dev-7&countryCode=", 0), 0u) << sent[5].body;
  // Searching for the name together with the field after it proves that the name is sent and that
  // it is empty.
  EXPECT_NE(sent[5].body.find("&userName=&appVer="), std::string::npos) << sent[5].body;
  EXPECT_NE(sent[5].body.find("&model="), std::string::npos) << sent[5].body;
  EXPECT_EQ(sent[6].body.rfind("deviceId=dev-7&appVer=", 0), 0u) << sent[6].body;
}

TEST_F(WebServiceClient, AnyObjectReplyRegistersButANonJsonOneDoesNot) {
  // `registers` decides the request count as well: a registration is followed by the daily visit,
  // making two requests, while a refused reply leaves just the first.
  struct Case {
    const char* reply;
    bool registers;
  };
  const Case cases[] = {
      {R"({"status":true,"deviceId":"dev-7","userName":"","resisteredId":"42"})", true},
      {R"({"status":false,"result":false})", true},
      {"<html>busy</html>", false},
      {R"({"status":true,"deviceId":7})", false},  // the wrong shape reads as nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Removing the file forgets the registration of the case before; otherwise the service would
    // log in instead of registering.
    std::filesystem::remove(dir / "preferences.json");
    // `init` and `User` are statics that survive the change of engine, so each case puts them back
    // to the state of a newly started program.
    CommonService::init = true;
    Service::User.reset();
    FormRecorder recorder;
    ServerLocation::SetBaseUrl(recorder.base());
    // The reply is set before the run starts, because the service may send its registration as
    // soon as frames run.
    recorder.Reply(kRoot + "user/register", c.reply);
    StartRun();
    ASSERT_TRUE(WaitFor([&] { return recorder.count() >= (c.registers ? 2u : 1u); }));
    // Let the reply be handled, and any visit it would send go out.
    testsupport::RunFramesUntil(
        *engine, [] { return false; }, 0.3);
    EXPECT_EQ(CommonService::Registered(), c.registers);
    EXPECT_EQ(Service::User.has_value(), c.registers);
    auto sent = recorder.requests();
    // The exact size matters after the extra wait: for a refused reply it shows that no visit
    // followed.
    ASSERT_EQ(sent.size(), c.registers ? 2u : 1u);
    EXPECT_EQ(sent[0].path, kRoot + "user/register");
    if (c.registers) {
      EXPECT_EQ(sent[1].body, "deviceId=dev-7");
    }
  }
}

TEST_F(WebServiceClient, OnlyTheFirstRunRegistersAndOnlyOnceARun) {
  FormRecorder recorder;
  ServerLocation::SetBaseUrl(recorder.base());
  StartRun();
  ASSERT_TRUE(WaitFor([&] { return recorder.count() == 2u; }));
  // This stored 1 is what makes the next run log in rather than register.
  EXPECT_EQ(engine->preferences().GetInt(CommonService::RegisteredKey), 1);

  // A second service in a later scene of the same run does nothing.
  engine->CreateObject("Later")->AddComponent<CommonService>();
  engine->RunFrames(5);
  EXPECT_EQ(recorder.count(), 2u);

  CommonService::init = true;  // the next run
  StartRun();
  // The recorder is kept across both runs, so the count goes from 2 to 4 and the second run's
  // requests are at indexes 2 and 3.
  ASSERT_TRUE(WaitFor([&] { return recorder.count() == 4u; }));
  auto sent = recorder.requests();
  std::vector<std::string> paths = {sent[2].path, sent[3].path};
  std::sort(paths.begin(), paths.end());  // the login and the visit may finish in either order
  // "history/" sorts before "user/", so after the sort the visit comes first whichever request
  // arrived first.
  EXPECT_EQ(paths[0], kRoot + "history/updateUserDailyHistory");
  EXPECT_EQ(paths[1], kRoot + "user/login");
}

// The game itself holds the service: the run-long objects of the boot scene carry it and its
// request host, so it registers once and its replies survive the scene changes after the boot.
TEST_F(WebServiceClient, TheRunLongObjectsRegisterOnceAndOutliveTheScenes) {
  // This poster refuses each form and calls neither callback, so the save data adds no requests of
  // its own to the count.
  struct NoPoster : FormPoster {
    bool PostForm(const std::string&, const std::vector<std::string>&,
                  std::function<void(const std::string&)>, std::function<void()>) override {
      return false;
    }
  } poster;
  testsupport::UseTestSaveData(dir.path(), &poster);
  FormRecorder recorder;
  ServerLocation::SetBaseUrl(recorder.base());
  engine::SceneRegistry::Register("Next", [](engine::Engine&) {});
  // The fixture's own request host has to go first, so that the requests rest on the one made by
  // `CreateRunObjects`. `host` is not to be used after this.
  engine->Destroy(&host->gameObject());
  engine->Frame();
  shell::CreateRunObjects(*engine);
  engine->Frame();
  // The scene changes one frame after the start, while the registration may still be waiting for
  // its reply. The reply can be handled only if both the service and its host live on.
  engine->LoadSceneNow("Next");
  ASSERT_TRUE(WaitFor([&] { return recorder.count() == 2u; }));
  EXPECT_EQ(recorder.requests()[0].path, kRoot + "user/register");
  EXPECT_EQ(recorder.requests()[1].path, kRoot + "history/updateUserDailyHistory");
  EXPECT_TRUE(CommonService::Registered());
  // A second boot scene in the same run does not register again.
  shell::CreateRunObjects(*engine);
  engine->RunFrames(10);
  EXPECT_EQ(recorder.count(), 2u);
  // The save data holds a pointer to a poster on this test's stack, so it must be let go before
  // the test returns.
  SaveData::UsePoster(nullptr);
  engine::SceneRegistry::Clear();
}

TEST_F(WebServiceClient, TheAccountLivesOnTheRealServer) {
  testsupport::ServerProcess server(dir / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  StartRun();
  // Both are awaited because the stored flag and the kept user are separate pieces of state, and
  // the lines below dereference the user.
  ASSERT_TRUE(WaitFor([&] { return CommonService::Registered() && Service::User.has_value(); }));
  EXPECT_EQ(Service::User->deviceId, "dev-7");
  EXPECT_EQ(Service::User->resisteredId.size(), 10u);

  const Zorvan::WebService::User* renamed = nullptr;
  std::optional<Zorvan::WebService::User> copy;
  bool answered = false;
  Service::UpdateUserName("みけ", [&](const Zorvan::WebService::User* u) {
    answered = true;
    renamed = u;
    // The user is copied inside the callback, so the later checks do not rely on the pointer
    // staying valid; `renamed` is afterwards compared with null and nothing more.
    if (u) copy = *u;
  });
  ASSERT_TRUE(WaitFor([&] { return answered; }));
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(copy->userName, "みけ");
  EXPECT_EQ(Service::User->userName, "みけ");
  // Without this reset the next wait would end at once on the answer to the rename.
  answered = false;
  Service::UpdateInt03(12, [&](const Zorvan::WebService::User* u) {
    answered = true;
    if (u) copy = *u;
  });
  ASSERT_TRUE(WaitFor([&] { return answered; }));
  // The server's answer carries the new 12, but the kept user still has 0. A rename, by contrast,
  // changes both.
  EXPECT_EQ(copy->int03, 12);
  EXPECT_EQ(Service::User->int03, 0);  // the kept copy holds the identity only

  // The day's visit reached the server's history.
  auto db = engine::sql::Database::Open(dir / "server" / "server.db");
  ASSERT_TRUE(db);
  // The query is repeated while frames run, since nothing so far has waited for the visit to be
  // written to the database.
  ASSERT_TRUE(WaitFor([&] {
    return db
        ->QueryFirst("SELECT id FROM history WHERE operation = ? AND device_id = ?",
                     {std::string("custom/history/updateUserDailyHistory"), std::string("dev-7")})
        .has_value();
  }));
}

}  // namespace
