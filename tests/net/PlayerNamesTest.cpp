// Names and scores as hostile players send them: names kept as the game's name rule allows
// (so four huge names cannot swell everyone's ranking reply), names an older server stored cut
// at its next start, and event scores beyond any play refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "EventReplies.h"
#include "GameServer.h"
#include "PlayerNames.h"
#include "Routes.h"
#include "engine/Database.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

TEST(PlayerNames, BoundedLikeTheGamesNameRule) {
  // The limit counts characters: twelve kana of three bytes each are cut to ten, which is 30
  // bytes. Control characters are dropped and the text goes on after them, but a bad byte ends the
  // name, so the valid " tail" is lost too.
  struct Case {
    std::string sent, kept;
  } cases[] = {
      {"Tama", "Tama"},
      {"abcdefghijKLMN", "abcdefghij"},
      {"ねこねこねこねこねこねこ", "ねこねこねこねこねこ"},  // ten characters, not ten bytes
      {"a\nb\tc\x7f", "abc"},
      {"ok\xff\xfe tail", "ok"},  // cut before the first byte that is not UTF-8
      {"\xe3\x81", ""},           // a character cut short
      {std::string(600 * 1024, 'x'), std::string(10, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(server::BoundedName(c.sent), c.kept) << c.sent.size();
}

TEST(PlayerNames, EventScoresAboveWhatTheGameCountsAreRefused) {
  auto upload = [](const std::string& v1, const std::string& v2) {
    return server::events::ReadUpload(
        server::Form({{"device_id", "d"}, {"user_value01", v1}, {"user_value02", v2}}));
  };
  EXPECT_TRUE(upload("3000000000", "0"));  // totals past 32 bits are kept
  EXPECT_TRUE(upload("999999999999", "0"));
  // The first value refused, one above the largest accepted.
  EXPECT_FALSE(upload("1000000000000", "0"));
  // Still fits in 64 bits, so it is the limit that refuses it and not a failed conversion.
  EXPECT_FALSE(upload("9223372036854775807", "0"));
  // The second value has the same limit, even when the first is small.
  EXPECT_FALSE(upload("5", "1000000000000"));
  EXPECT_FALSE(upload("-1", "0"));
}

class HugeNames : public ::testing::Test {
 protected:
  // Called by the tests and not by SetUp, so that one test can stop the server and start it again
  // on the same data folder.
  void Start() {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    options.quiet = true;
    srv = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(srv->Start());
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    client->set_read_timeout(20, 0);
  }
  // The client goes before the server it talks to, and both before the folder, which is a member
  // and is removed last.
  void TearDown() override {
    client.reset();
    srv.reset();
  }
  std::filesystem::path DbFile() const { return dir.path() / "server" / "server.db"; }
  httplib::Result Post(const std::string& op, const httplib::Params& form) {
    return client->Post(("/Fizzmelt_2Web/rest/" + op).c_str(), form);
  }
  // Stores the name first, then a score in the category that Ranking asks for.
  void Player(const std::string& device, const std::string& name, int stars) {
    auto res = Post("user/updateUserStatus", {{"device_id", device}, {"user_name", name}});
    ASSERT_TRUE(res && res->status == 200);
    res = Post("battle/updateUserScore2", {{"device_id", device},
                                           {"category_id", "2"},
                                           {"user_score", std::to_string(stars)},
                                           {"user_score2", "200"}});
    ASSERT_TRUE(res && res->status == 200);
  }
  // Sets bytes only when the request succeeds. A failed request gives null and unreadable JSON a
  // discarded value, so one is_object check covers both.
  json Ranking(const std::string& device, size_t* bytes) {
    auto res = Post("battle/loadUserRank2", {{"device_id", device}, {"category_id", "2"}});
    if (!res || res->status != 200) return nullptr;
    *bytes = res->body.size();
    return json::parse(res->body, nullptr, false);
  }

  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(HugeNames, FourHugeNamesLeaveEveryonesRankingSmall) {
  Start();
  const std::string huge(600 * 1024, 'N');
  // Scores of 500 to 503 put the four ahead of the honest player's 10. Their names come to
  // 2,457,600 bytes as sent, against a reply limit of 16,384.
  for (int i = 0; i < 4; ++i) Player("huge" + std::to_string(i), huge, 500 + i);
  Player("honest", "たま", 10);
  size_t bytes = 0;
  json list = Ranking("honest", &bytes);
  ASSERT_TRUE(list.is_object());
  EXPECT_LT(bytes, 16u * 1024);
  ASSERT_GE(list["rankList"].size(), 5u);
  for (const auto& row : list["rankList"]) {
    std::string name = row.value("userName", row.value("user_name", std::string()));
    // Ten characters of at most four UTF-8 bytes each.
    EXPECT_LE(name.size(), 10u * 4);
  }
}

TEST_F(HugeNames, NamesAnOlderServerStoredAreCutAtTheNextStart) {
  Start();
  Player("old", "x", 5);
  // The server must be stopped before its database is changed from outside.
  srv.reset();
  {
    auto db = engine::sql::Database::Open(DbFile());
    ASSERT_TRUE(db);
    // Writes straight to the table, past the bound that uploads go through. The block closes this
    // connection before the next start.
    ASSERT_TRUE(db->Execute("UPDATE users SET user_name = ?", {std::string(100000, 'z')}));
  }
  Start();
  auto db = engine::sql::Database::Open(DbFile(), engine::sql::Database::Mode::ReadOnly);
  auto row = db->QueryFirst("SELECT user_name FROM users WHERE device_id = 'old'");
  ASSERT_TRUE(row);
  // No upload came after the restart, so the start itself must have cut the name.
  EXPECT_EQ(row->GetText("user_name"), std::string(10, 'z'));
}

}  // namespace
