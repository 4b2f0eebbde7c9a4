#pragma once
// A save model on a fresh data folder with the app manager beside it, optionally talking to the
// real stand-in server. The app manager's opening steps run on the first frame.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/DataFixture.h"
#include "data/Service.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/ShellNeeds.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

class BackupFixture : public DataFixture {
 protected:
  using Items = MainManagerReplies::UserStatusItems;
  using Op = Service::JsonOperation;

  void SetUp() override {
    DataFixture::SetUp();
    shell::ShellNeeds::Reset();
    shell::ExternalUrl::UseOpener([this](const std::string& url) { opened.push_back(url); });
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
    CreateSave();
  }
  void TearDown() override {
    if (manager) engine->Destroy(&manager->gameObject());
    manager = nullptr;
    DataFixture::TearDown();
    MainManager::SetLoadUserStatusFirst(true);
  }
  // The app manager; its opening steps (restore or upload) run on the next frame.
  MainManager* AddManager() {
    auto* o = engine->CreateObject("MainManager");
    engine->KeepAcrossLoads(o);
    manager = o->AddComponent<MainManager>();
    return manager;
  }
  void UseServer() {
    server = std::make_unique<testsupport::ServerProcess>(dir / "server");
    ASSERT_TRUE(server->ok());
    ServerLocation::SetBaseUrl(server->url());
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return testsupport::RunFramesUntil(*engine, done, seconds);
  }
  // Runs frames until every request of the main layer has come back.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      RunUntil([] { return engine::HttpClient::Shared().running() == 0; });
      engine->RunFrames(2);
    }
  }
  // What the server holds for a device.
  std::optional<Items> ServerBackup(const std::string& deviceId) {
    std::optional<Items> out;
    bool done = false;
    auto op = Service::LoadUserStatusKestrin12C(
        [&](Op& o) {
          if (auto* r = o.GetJson<Items>()) out = *r;
        },
        nullptr, [&](Op&) { done = true; }, deviceId);
    if (op) RunUntil([&] { return done; });
    return out;
  }
  // An account on the server with the given normal stars; answers its device id.
  std::string ServerAccount(const std::string& stars, const std::string& items = "") {
    std::string device;
    bool done = false;
    Service::UpdateUserStatus(
        [&](Op& o) {
          if (auto* r = o.GetJson<MainManagerReplies::UserStatus>()) device = r->deviceId;
        },
        nullptr, [&](Op&) { done = true; }, "1", "", "JP", "tama", 3, 10, 0, 9, 2, 0, 0, stars, "",
        "", items, true, "jp");
    RunUntil([&] { return done; });
    return device;
  }
  std::optional<Tbl_User_Item> Row(int category, int item, int identity = 0) {
    return save->oRMAccess->GetDataItemOne(category, item, identity);
  }
  bool Pending() { return MainManager::LoadUserStatusFirst(); }

  MainManager* manager = nullptr;
  std::unique_ptr<testsupport::ServerProcess> server;
  std::vector<std::string> opened;
};
