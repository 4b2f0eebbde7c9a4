// The account operations against the real stand-in server: backup, restore with the house,
// the delete flag, and a device transfer from both sides.
#include <gtest/gtest.h>

#include <optional>

#include "data/Service.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallUrl.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

namespace web = Velmora::SceneScript::WebCall::Json;
using Op = Service::JsonOperation;
using Status = MainManagerReplies::UserStatus;
using Items = MainManagerReplies::UserStatusItems;
using ChangeCode = DeviceChangeCodeReplies::ChangeCode;
using Complete = DeviceChangeCodeReplies::IsComplete;

// The smallest reply shape, for uploads that answer only whether they were accepted. The status
// stays false until a reply sets it.
struct Answer {
  bool status = false;
  template <class V>
  void Fields(V& v) {
    v("status", status);
  }
};

// Each test gets its own engine, temporary directory and server process, so accounts and codes
// made in one test are unknown in the next.
class AccountServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    ASSERT_NE(web::JsonManager::EnsureExists(), nullptr);
    // The address comes from the running server, so this must follow the check that it started.
    ServerLocation::SetBaseUrl(server.url());
  }

  // Runs a request made with the given success callback and answers its reply as T.
  template <class T, class Make>
  std::optional<T> Read(Make make) {
    // Stays empty when no request was made, when it failed, or when the reply does not map onto T.
    // Tests therefore assert the optional before they read its fields.
    std::optional<T> out;
    bool done = false;
    auto op = make([&](Op& o) {
      if (auto* r = o.GetJson<T>()) out = *r;
    });
    if (!op) return out;
    // The callbacks refer to locals of this method, so it runs frames until the request has ended
    // before it returns.
    op->AddFinally([&](Op&) { done = true; });
    EXPECT_TRUE(testsupport::RunFramesUntil(engine, [&] { return done; }));
    return out;
  }
  // Only the device id, the stars and the items vary. The fixed 4 and 61.5 come back in the first
  // test as user_state01 "4" and user_state02 "61".
  std::optional<Status> Upload(const std::string& deviceId, const std::string& stars,
                               const std::string& items = "1_0_5") {
    return Read<Status>([&](Service::Callback ok) {
      return Service::UpdateUserStatus(ok, nullptr, nullptr, "1", deviceId, "JP", "tama", 4, 61.5,
                                       0, 9, 2, 0, 0, stars, "1", "", items, true, "jp");
    });
  }
  std::optional<Items> Restore(const std::string& deviceId) {
    return Read<Items>([&](Service::Callback ok) {
      return Service::LoadUserStatusKestrin12C(ok, nullptr, nullptr, deviceId);
    });
  }
  // The device id is that of the receiving device, while the invitation is the resistered_id of
  // the account to be moved. The code must have been loaded by the old device.
  std::optional<Complete> Transfer(const std::string& deviceId, const std::string& invitation,
                                   const std::string& code) {
    return Read<Complete>([&](Service::Callback ok) {
      return Service::DeviceExecuteDeviceChange(ok, nullptr, nullptr, deviceId, invitation, code);
    });
  }
  std::optional<ChangeCode> LoadCode(const std::string& deviceId) {
    return Read<ChangeCode>([&](Service::Callback ok) {
      return Service::DeviceLoadChangeCode(ok, nullptr, nullptr, deviceId);
    });
  }
  // The house uploads the app manager sends beside the backup.
  bool PostHouse(const std::string& operation, const web::JsonOperation::Fields& fields) {
    auto r = Read<Answer>([&](Service::Callback ok) {
      auto op = web::JsonManager::Create(web::URL::Main() + "/" + operation, ok, nullptr, nullptr,
                                         fields);
      // A request built directly with Create has to be started here, unlike those from the Service
      // calls above, which Read merely waits for.
      if (op) op->Start();
      return op;
    });
    // An unreadable reply and a refusal both count as false.
    return r && r->status;
  }

  engine::Engine engine;
  // The directory is declared before the server because the server's path is built from it.
  // Destruction runs in reverse, so the server goes before its directory does.
  testsupport::TempDir dir;
  testsupport::ServerProcess server{dir / "server"};
};

TEST_F(AccountServer, ABackupComesBackWithItsHouse) {
  auto none = Restore("unknown-device");
  ASSERT_TRUE(none);
  // An unknown device still gets a readable reply; only its status says that there is no backup.
  EXPECT_FALSE(none->status);

  // A device without an id is given one, and counts as new once.
  auto first = Upload("", "3312");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->isFirst, 1);
  EXPECT_GT(first->user_id, 0);
  ASSERT_FALSE(first->deviceId.empty());
  EXPECT_EQ(first->resistered_id.size(), 10u);
  EXPECT_EQ(first->user_name, "tama");
  EXPECT_EQ(first->delete_flg, 0);
  // The id the server issued identifies the account from here on. Uploading under it again must
  // find the same user_id and no longer count as first.
  const std::string device = first->deviceId;
  auto again = Upload(device, "33123");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->isFirst, 0);
  EXPECT_EQ(again->user_id, first->user_id);
  EXPECT_EQ(again->user_state01, "4");
  EXPECT_EQ(again->user_state02, "61");

  // Rows are joined by & and their eight fields by underscores: name, st01 to st05, no, useFlag.
  // The first row thus gives st01 10, st02 4, st04 100 and no 3; the second has an empty name and
  // a useFlag of -3.
  ASSERT_TRUE(PostHouse("user/updateCatStatus2", {"device_id", device, "cat_state",
                                                  "tama_10_4_0_100_0_3_0&_0_0_1_60_300_3_-3"}));
  // The number after h picks the place in the list, so h1_1 to h4_1 come back as h1Array {1, 0,
  // -1, 0}.
  ASSERT_TRUE(PostHouse("user/updateHouseStatus", {"device_id", device, "h1_1", "1", "h2_1", "0",
                                                   "h3_1", "-1", "h4_1", "0"}));
  ASSERT_TRUE(PostHouse("user/updateFoodStatus", {"device_id", device, "fd1_1", "0"}));
  // A broken cat row refuses the whole upload and keeps what was there.
  EXPECT_FALSE(PostHouse("user/updateCatStatus2", {"device_id", device, "cat_state", "tama_1_2"}));
  EXPECT_FALSE(PostHouse("user/updateHouseStatus", {"device_id", device, "h1_1", "placed"}));

  // Restoring after the two refused uploads shows that neither changed the stored rows.
  auto backup = Restore(device);
  ASSERT_TRUE(backup);
  EXPECT_TRUE(backup->status);
  EXPECT_TRUE(backup->eof);
  EXPECT_EQ(backup->userAchieve, "33123");
  EXPECT_EQ(backup->userItems, "1_0_5");
  EXPECT_EQ(backup->userEvent, "1");
  ASSERT_TRUE(backup->userCats);
  ASSERT_EQ(backup->userCats->size(), 2u);
  const auto& tama = *(*backup->userCats)[0];
  EXPECT_EQ(tama.name, "tama");
  EXPECT_EQ(tama.st01, 10);
  EXPECT_EQ(tama.st02, 4);
  EXPECT_EQ(tama.st04, 100);
  EXPECT_EQ(tama.no, 3);
  const auto& kitten = *(*backup->userCats)[1];
  EXPECT_EQ(kitten.name, "");
  EXPECT_EQ(kitten.st03, 1);
  EXPECT_EQ(kitten.st05, 300);
  EXPECT_EQ(kitten.useFlag, -3);
  ASSERT_TRUE(backup->h1Array);
  std::vector<std::optional<int>> beds = {1, 0, -1, 0};
  EXPECT_EQ(*backup->h1Array, beds);
  EXPECT_EQ(backup->fd1Array->size(), 1u);
  // No upload named this group, so its list is present but empty.
  EXPECT_TRUE(backup->to1Array->empty());

  // The delete-flag reset shares the upload's path and answers the account.
  auto reset = Read<Status>([&](Service::Callback ok) {
    return Service::UpdateUserStatusDeleteFlg(ok, nullptr, nullptr, device);
  });
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->user_id, first->user_id);
  EXPECT_EQ(reset->delete_flg, 0);
}

TEST_F(AccountServer, ATransferMovesTheAccountAndItsHouseToTheNewDevice) {
  auto old = Upload("old-device", "333");
  ASSERT_TRUE(old);
  ASSERT_TRUE(PostHouse("user/updateCatStatus2",
                        {"device_id", "old-device", "cat_state", "mike_5_5_0_100_0_7_0"}));
  auto fresh = Upload("new-device", "1");
  ASSERT_TRUE(fresh);
  // Both devices must start with accounts of their own; otherwise the later match of user_id would
  // not prove that the account moved.
  ASSERT_NE(fresh->user_id, old->user_id);

  auto code = LoadCode("old-device");
  ASSERT_TRUE(code);
  ASSERT_FALSE(code->newDeviceChangeCode.empty());
  EXPECT_FALSE(code->expirationDatetime.empty());
  // A device without an account gets a reply with an empty code, not a failed request.
  EXPECT_FALSE(LoadCode("nobody")->newDeviceChangeCode.size());

  // The appended 0 makes a code that is sure to differ. One wrong try answers error 1 and leaves
  // the code usable, as the next transfer shows.
  auto wrong = Transfer("new-device", old->resistered_id, code->newDeviceChangeCode + "0");
  ASSERT_TRUE(wrong);
  EXPECT_FALSE(wrong->Done());
  EXPECT_EQ(wrong->errorCode, 1);
  auto done = Transfer("new-device", old->resistered_id, code->newDeviceChangeCode);
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->Done());
  // A code takes over once.
  EXPECT_FALSE(Transfer("third-device", old->resistered_id, code->newDeviceChangeCode)->Done());

  // The new device now holds the old account, flagged for a restore; its fresh record does not
  // overwrite the backup it is about to restore.
  auto status = Upload("new-device", "1");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->user_id, old->user_id);
  EXPECT_EQ(status->resistered_id, old->resistered_id);
  EXPECT_EQ(status->delete_flg, 1);
  auto backup = Restore("new-device");
  ASSERT_TRUE(backup && backup->status);
  // The upload just before carried "1", yet "333" is still stored: while delete_flg is 1, the
  // server keeps the old backup.
  EXPECT_EQ(backup->userAchieve, "333");
  ASSERT_TRUE(backup->userCats && backup->userCats->size() == 1u);
  EXPECT_EQ((*backup->userCats)[0]->name, "mike");

  auto cleared = Read<Status>([&](Service::Callback ok) {
    return Service::UpdateUserStatusDeleteFlg(ok, nullptr, nullptr, "new-device");
  });
  ASSERT_TRUE(cleared);
  // Clearing the flag is what lets uploads be stored again, so the next one, "3331", is read back.
  EXPECT_EQ(cleared->delete_flg, 0);
  EXPECT_EQ(Upload("new-device", "3331")->delete_flg, 0);
  EXPECT_EQ(Restore("new-device")->userAchieve, "3331");
  // The old device is a stranger to the server now.
  EXPECT_EQ(Upload("old-device", "")->isFirst, 1);
}

TEST_F(AccountServer, GuessedAndExpiredCodesAreRefused) {
  auto old = Upload("old-device", "3");
  ASSERT_TRUE(old);
  auto code = LoadCode("old-device");
  ASSERT_TRUE(code && !code->newDeviceChangeCode.empty());
  const std::string right = code->newDeviceChangeCode;
  // Five tries, "0" to "4", each answer error 1. They come from a different device than the right
  // code below, so the count belongs to the code and not to the device that guesses.
  for (int i = 0; i < 5; ++i) {
    auto r = Transfer("thief", old->resistered_id, std::to_string(i));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->errorCode, 1);
  }
  // Five wrong guesses withdraw the code: the right one no longer works.
  EXPECT_FALSE(Transfer("new-device", old->resistered_id, right)->Done());

  // A new code works again, until it expires.
  code = LoadCode("old-device");
  ASSERT_TRUE(code);
  {
    // Changing the expiry in the server's own database avoids a real wait. The block closes this
    // connection before the transfer is asked for.
    auto db = engine::sql::Database::Open(dir / "server" / "server.db");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("UPDATE users SET change_expires = 1 WHERE device_id = ?",
                            {std::string("old-device")}));
  }
  auto expired = Transfer("new-device", old->resistered_id, code->newDeviceChangeCode);
  ASSERT_TRUE(expired);
  EXPECT_FALSE(expired->isComplete);
  // Error 2 tells an expired code from a wrong one, which answers 1.
  EXPECT_EQ(expired->errorCode, 2);
}

}  // namespace
