// The app manager's handling of the backup upload's reply: the badge count and the new-player
// flag kept, the server's identity adopted when this record has none or another one, and the
// full reload (back to the title) when the server says the account lives on another device.
#include <gtest/gtest.h>

#include "BackupFixture.h"
#include "data/DataNeeds.h"

namespace {

using Status = MainManagerReplies::UserStatus;

class UploadReply : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    AddManager();
    engine->RunFrames(1);
    DataNeeds::Get().loadScene = [this](const std::string& name) { loads.push_back(name); };
    save->data.user_id = 7;
    save->data.deviceId = std::string("dev-7");
    save->data.resisteredId = std::string("1111");
    save->data.newUser = 0;
    save->Save();
    MainManager::SetLoadUserStatusFirst(false);
  }
  static Status Reply(int userId, const std::string& device) {
    Status s;
    s.user_id = userId;
    s.deviceId = device;
    s.resistered_id = "2222";
    s.user_name = "tama";
    return s;
  }
  std::vector<std::string> loads;
};

TEST_F(UploadReply, EachFieldDoesWhatTheServerMeansAndIsKept) {
  struct Case {
    const char* what;
    std::string localDevice;
    Status reply;
    int userId;    // the record's after the reply
    bool newUser;  // the record's new-player flag after the reply
    bool reload;   // the forced reload: pending restore, back to the title
  };
  auto with = [](Status s, auto change) {
    change(s);
    return s;
  };
  const Case cases[] = {
      {"same account", "dev-7", Reply(7, "dev-7"), 7, false, false},
      {"badges only", "dev-7", with(Reply(7, "dev-7"), [](Status& s) { s.user_state09 = 4; }), 7,
       false, false},
      {"a new account", "dev-7", with(Reply(7, "dev-7"), [](Status& s) { s.isFirst = 1; }), 7, true,
       false},
      {"no local identity", "", Reply(9, "dev-9"), 9, false, false},
      {"another user id", "dev-7", Reply(8, "dev-7"), 8, false, false},
      {"moved away", "dev-7", with(Reply(7, "dev-7"), [](Status& s) { s.delete_flg = 1; }), 7,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save->data.user_id = 7;
    save->data.deviceId = c.localDevice;
    save->data.newUser = 0;
    save->data.badgeNum = 0;
    save->Save();
    MainManager::SetLoadUserStatusFirst(false);
    manager->overwrite = false;
    loads.clear();

    manager->ApplyUserStatus(c.reply);
    EXPECT_EQ(save->data.badgeNum, c.reply.user_state09);
    EXPECT_EQ(save->data.newUser == 1, c.newUser);
    EXPECT_EQ(save->data.user_id, c.userId);
    EXPECT_EQ(Pending(), c.reload);
    EXPECT_EQ(manager->overwrite, c.reload);
    EXPECT_EQ(loads, c.reload ? std::vector<std::string>{"Title"} : std::vector<std::string>{});
    // What changed is on disk, not only in memory.
    SaveData* again = Restart();
    EXPECT_EQ(again->data.badgeNum, c.reply.user_state09);
    EXPECT_EQ(again->data.newUser == 1, c.newUser);
    EXPECT_EQ(again->data.user_id, c.userId);
  }
}

TEST_F(UploadReply, NumbersOutOfRangeAreNotStored) {
  save->data.badgeNum = 3;
  save->Save();
  auto with = [](Status s, auto change) {
    change(s);
    return s;
  };
  const Status replies[] = {
      Reply(-1, "dev-7"),
      Reply(0, "dev-7"),
      with(Reply(7, "dev-7"), [](Status& s) { s.user_state09 = -1; }),
      with(Reply(7, "dev-7"), [](Status& s) { s.user_state09 = 2'000'000'000; }),
      with(Reply(8, "dev-7"), [](Status& s) { s.delete_flg = -1; }),
  };
  for (const Status& reply : replies) {
    manager->ApplyUserStatus(reply);
    EXPECT_EQ(save->data.user_id, 7);
    EXPECT_EQ(save->data.badgeNum, 3);
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Restart()->data.user_id, 7);
    EXPECT_EQ(save->data.badgeNum, 3);
  }
}

TEST_F(UploadReply, AnEmptyDeviceIdInTheReplyNeverCutsTheRecordOff) {
  manager->ApplyUserStatus(Reply(9, ""));
  EXPECT_EQ(save->data.user_id, 7);
  EXPECT_EQ(save->data.deviceId.value_or(""), "dev-7");
}

}  // namespace
