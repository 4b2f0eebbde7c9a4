// The save model's reports through the real request layer to the stand-in server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "DataFixture.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "support/ServerProcess.h"

namespace {

class GrantServerTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    SaveData::UsePoster(nullptr);  // the real request layer
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  }
  // Answers arrive while frames run, so the condition is tested after each frame. The steady clock
  // keeps the 15-second limit independent of changes to the system time; false means it ran out.
  bool RunUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
      engine->Frame();
      if (done()) return true;
    }
    return false;
  }
  // Reads through the fixture's save model and dereferences the row, so both must exist before it
  // is called.
  int Flag(int category, int item) {
    return save->oRMAccess->GetDataItemOne(category, item, 0)->use_flag;
  }
};

TEST_F(GrantServerTest, ServerConfirmsGrantsAndTheHouseHearsBack) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* s = CreateSave();
  Global::deviceId = "dev-1";
  s->oRMAccess->InsertDataItem(1, 9, 0, 0, 0, 40, 0, ORMAccess::Waiting);
  s->oRMAccess->InsertDataItem(4, 2, 0, 0, 0, 0, 0, ORMAccess::Waiting);
  // Both reports are sent before a frame runs, so each answer has to find its own row by category
  // and item.
  s->SendGetCatData(9, 0, 40, 1);
  s->SendGetCatData(2, 0, 0, 4);
  ASSERT_TRUE(
      RunUntil([&] { return Flag(1, 9) == ORMAccess::Get && Flag(4, 2) == ORMAccess::Get; }));

  engine::SceneRegistry::Register("Cage", [](engine::Engine&) {});
  engine->LoadSceneNow("Cage");
  auto* window = engine->CreateObject("Window")->AddComponent<engine::Component>();
  s->oRMAccess->InsertDataItem(1, 11, 0, 0, 0, 0, 0, ORMAccess::Waiting);
  // 0 stands for no answer yet: success gives the item id, here 11, and failure gives -1.
  int answer = 0;
  ASSERT_TRUE(s->SendGetCatData(11, 0, 0, 1, window, [&](int n) { answer = n; }));
  ASSERT_TRUE(RunUntil([&] { return answer != 0; }));
  EXPECT_EQ(answer, 11);
  EXPECT_EQ(Flag(1, 11), ORMAccess::Get);
  s->AddPlayLockStage(PlayUnlockType::Time);  // recorded by the server, nothing waits for it
  engine->RunFrames(5);
}

TEST_F(GrantServerTest, NoServerLeavesTheRowWaiting) {
  // No server is expected on port 1, so the request fails by itself and takes the same path as a
  // failed answer.
  ServerLocation::SetBaseUrl("http://127.0.0.1:1");
  auto* s = CreateSave();
  Global::deviceId = "dev-1";
  s->oRMAccess->InsertDataItem(1, 9, 0, 0, 0, 0, 0, ORMAccess::Waiting);
  engine::SceneRegistry::Register("Cage", [](engine::Engine&) {});
  engine->LoadSceneNow("Cage");
  auto* window = engine->CreateObject("Window")->AddComponent<engine::Component>();
  int answer = 0;
  ASSERT_TRUE(s->SendGetCatData(9, 0, 0, 1, window, [&](int n) { answer = n; }));
  ASSERT_TRUE(RunUntil([&] { return answer != 0; }));
  EXPECT_EQ(answer, -1);
  // The row keeps its flag, which lets a later start send the report again.
  EXPECT_EQ(Flag(1, 9), ORMAccess::Waiting);
}

}  // namespace
