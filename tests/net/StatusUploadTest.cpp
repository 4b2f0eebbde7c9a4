// The backup upload ("user/updateUserStatus") builds its reply on the request's own thread after
// the writer's batch is committed: every reply must still show the row exactly as that
// request's own write left it, whichever path it took and however many uploads ran beside it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "engine/Database.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
constexpr const char* kPath = "/Fizzmelt_2Web/rest/user/updateUserStatus";

class StatusUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    options.quiet = true;
    srv = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(srv->Start());
    db = engine::sql::Database::Open(dir.path() / "server" / "server.db",
                                     engine::sql::Database::Mode::ReadOnly);
    ASSERT_TRUE(db);
  }

  std::unique_ptr<httplib::Client> Connect() {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    c->set_read_timeout(10, 0);
    return c;
  }

  // The reply the stored row calls for, as text.
  std::string ReplyOfRow(const std::string& deviceId, int isFirst) {
    auto u = db->QueryFirst("SELECT * FROM users WHERE device_id = ?", {deviceId});
    if (!u) return "(no row)";
    json r = {{"user_id", u->GetInt64("user_id")},
              {"deviceId", u->GetText("device_id")},
              {"user_name", u->GetText("user_name")},
              {"user_state09", u->GetInt64("user_state09")},
              {"resistered_id", u->GetText("resistered_id")},
              {"delete_flg", u->GetInt64("delete_flg")},
              {"isFirst", isFirst},
              {"status", true},
              {"eof", true}};
    for (const char* f :
         {"user_state01", "user_state02", "user_state03", "user_state04", "user_state05"})
      r[f] = u->GetText(f);
    return r.dump();
  }

  // An upload of the name and the five states the reply shows, as the game sends them.
  static httplib::Params Texts(const std::string& name, std::vector<std::string> states,
                               const std::string& deviceId = "dev-a") {
    httplib::Params form{{"device_id", deviceId}, {"user_name", name}, {"push_flag", "1"}};
    for (size_t i = 0; i < states.size(); ++i)
      form.emplace("user_state0" + std::to_string(i + 1), states[i]);
    return form;
  }

  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<engine::sql::Database> db;
};

TEST_F(StatusUploadTest, EachReplyIsTheRowItsOwnUploadLeft) {
  struct Step {
    const char* what;
    httplib::Params form;
    int isFirst;
  };
  std::string longName(40, 'n');
  const Step steps[] = {
      {"a new device", {{"device_id", "dev-a"}, {"user_name", "tama"}, {"user_state01", "7"}}, 1},
      {"only some fields", {{"device_id", "dev-a"}, {"user_state02", "31"}, {"push_flag", "1"}}, 0},
      {"a name too long", {{"device_id", "dev-a"}, {"user_name", longName}}, 0},
      {"the first of a repeated field",
       {{"device_id", "dev-a"}, {"user_state03", "1"}, {"user_state03", "2"}},
       0},
      {"every text the reply shows", Texts("tora", {"7", "8", "1", "5", "6"}), 0},
      {"the restore flag set", {{"device_id", "dev-a"}, {"delete_flg", "1"}}, 0},
      {"every text the reply shows, while waiting to restore",
       Texts("other", {"99", "98", "97", "96", "95"}), 0},
      {"an upload while waiting to restore",
       {{"device_id", "dev-a"}, {"user_name", "other"}, {"user_state01", "99"}},
       0},
      {"the restore flag cleared", {{"device_id", "dev-a"}, {"delete_flg", "0"}}, 0},
      {"fields besides the reply's", {{"device_id", "dev-a"}, {"user_state07", "4"}}, 0},
  };
  auto client = Connect();
  for (const Step& step : steps) {
    auto res = client->Post(kPath, step.form);
    ASSERT_TRUE(res) << step.what;
    ASSERT_EQ(res->status, 200) << step.what;
    EXPECT_EQ(res->body, ReplyOfRow("dev-a", step.isFirst)) << step.what;
  }
  // What the waiting device sent was kept out of its backup.
  auto row = db->QueryFirst("SELECT user_name, user_state01, user_state03 FROM users");
  ASSERT_TRUE(row);
  EXPECT_NE(row->GetText("user_name"), "other");
  EXPECT_EQ(row->GetText("user_state01"), "7");
  EXPECT_EQ(row->GetText("user_state03"), "1");

  // A new device that sends every text the reply shows.
  auto second = client->Post(kPath, Texts("kuro", {"1", "2", "3", "4", "5"}, "dev-b"));
  ASSERT_TRUE(second && second->status == 200);
  EXPECT_EQ(second->body, ReplyOfRow("dev-b", 1));

  // A device without an id is given one, and its reply is its new row's.
  auto res = client->Post(kPath, httplib::Params{{"user_name", "mike"}});
  ASSERT_TRUE(res && res->status == 200);
  json fresh = json::parse(res->body, nullptr, false);
  ASSERT_TRUE(fresh.contains("deviceId"));
  EXPECT_EQ(res->body, ReplyOfRow(fresh["deviceId"], 1));
}

// Uploads of the same devices from many clients at once share batches: each reply must carry
// its own upload's values and its device's row, never a neighbour's.
TEST_F(StatusUploadTest, RepliesInOneBatchAreNotMixedUp) {
  constexpr int kClients = 24, kRounds = 25, kDevices = 3;
  std::atomic<int> wrong{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      auto client = Connect();
      for (int r = 0; r < kRounds; ++r) {
        std::string device = "shared-" + std::to_string((c + r) % kDevices);
        std::string mark = std::to_string(c * 1000 + r);
        auto res = client->Post(kPath, httplib::Params{{"device_id", device},
                                                       {"user_state01", mark},
                                                       {"user_name", "cat " + mark}});
        json reply = res && res->status == 200 ? json::parse(res->body, nullptr, false) : json();
        if (!reply.is_object() || reply.value("deviceId", "") != device ||
            reply.value("user_state01", "") != mark ||
            reply.value("user_name", "") != "cat " + mark)
          ++wrong;
      }
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(wrong.load(), 0);
  auto rows = db->Query("SELECT COUNT(*) AS n FROM users");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].GetInt64("n"), kDevices);
}

}  // namespace
