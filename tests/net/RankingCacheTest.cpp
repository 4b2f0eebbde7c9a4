// The ranking pages kept between readers (server/RankingCache.h): a page read after a write shows
// it, whoever wrote it (a request, or another connection to the file), a kept page never crosses
// to another database of the same process, and the asking player's own entry keeps its device.
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "RankingBoard.h"
#include "engine/Database.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

struct Served {
  explicit Served(const std::filesystem::path& dir) {
    server::ServerOptions options;
    options.dataDir = dir;
    options.quiet = true;
    srv = std::make_unique<server::GameServer>(options);
    if (!srv->Start()) return;
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
  }
  json Post(const std::string& op, const httplib::Params& form) {
    auto res = client->Post(("/Fizzmelt_2Web/rest/" + op).c_str(), form);
    if (!res || res->status != 200) return nullptr;
    return json::parse(res->body, nullptr, false);
  }
  bool Stars(const std::string& device, int stars) {
    return Post("battle/updateUserScore2", {{"device_id", device},
                                            {"category_id", "2"},
                                            {"user_score", std::to_string(stars)},
                                            {"user_score2", "200"}})["status"] == true;
  }
  bool Name(const std::string& device, const std::string& name) {
    return Post("user/updateUserStatus", {{"device_id", device}, {"user_name", name}})["status"] ==
           true;
  }
  // The world ranking's list as "name:stars" entries.
  std::vector<std::string> Page() {
    std::vector<std::string> out;
    json reply = Post("battle/loadUserRank2", {{"category_id", "2"}, {"device_id", "nobody"}});
    for (const auto& e : reply["rankList"])
      out.push_back(e["userName"].get<std::string>() + ":" + std::to_string(e["point"].get<int>()));
    return out;
  }
  // The same list read off the file by a connection of its own, past the server and its pages.
  std::vector<std::string> Truth() {
    std::vector<std::string> out;
    auto db = engine::sql::Database::Open(srv->databaseFile());
    for (const auto& p : server::TopOf(*db, server::kWorldBoard, 2, 100))
      out.push_back((p.name.empty() ? "Player" : p.name) + ":" + std::to_string(p.value));
    return out;
  }
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

// Another writer of the file, as an operator's tool would be.
bool WriteBeside(const std::filesystem::path& file, const std::string& sql) {
  auto db = engine::sql::Database::Open(file);
  return db && db->ExecScript("PRAGMA busy_timeout = 5000;") && db->ExecScript(sql);
}

TEST(RankingCache, APageReadAfterAWriteShowsItWhoeverWroteIt) {
  testsupport::TempDir dir;
  Served s(dir / "server");
  ASSERT_TRUE(s.client);
  ASSERT_TRUE(s.Name("cat-a", "Ann") && s.Name("cat-b", "Bob"));
  ASSERT_TRUE(s.Stars("cat-a", 10) && s.Stars("cat-b", 20));
  const std::filesystem::path file = s.srv->databaseFile();
  struct Step {
    const char* what;
    std::function<bool()> write;
    std::vector<std::string> page;
  };
  const std::vector<Step> steps = {
      {"nothing yet", [] { return true; }, {"Bob:20", "Ann:10"}},
      {"a new player", [&] { return s.Stars("cat-c", 30); }, {"Player:30", "Bob:20", "Ann:10"}},
      {"a better score", [&] { return s.Stars("cat-a", 40); }, {"Ann:40", "Player:30", "Bob:20"}},
      {"a new name", [&] { return s.Name("cat-b", "Bea"); }, {"Ann:40", "Player:30", "Bea:20"}},
      {"a name for the nameless",
       [&] { return s.Name("cat-c", "Cid"); },
       {"Ann:40", "Cid:30", "Bea:20"}},
      {"a score from beside the server",
       [&] {
         return WriteBeside(file,
                            "UPDATE world_score SET user_score = 50 WHERE device_id = 'cat-b';");
       },
       {"Bea:50", "Ann:40", "Cid:30"}},
      {"a name from beside the server",
       [&] {
         return WriteBeside(file, "UPDATE users SET user_name = 'Al' WHERE device_id = 'cat-a';");
       },
       {"Bea:50", "Al:40", "Cid:30"}},
      {"a player removed from beside the server",
       [&] { return WriteBeside(file, "DELETE FROM world_score WHERE device_id = 'cat-c';"); },
       {"Bea:50", "Al:40"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.write());
    // The first read after the write may keep the page, the second reads the kept one.
    for (int read = 0; read < 2; ++read) {
      EXPECT_EQ(s.Page(), step.page);
      EXPECT_EQ(s.Page(), s.Truth());
    }
  }
}

TEST(RankingCache, APageOfOneDatabaseIsNeverShownForAnother) {
  // Two files written alike, so their ranking versions are the same numbers.
  testsupport::TempDir dir;
  Served first(dir / "first"), second(dir / "second");
  ASSERT_TRUE(first.client && second.client);
  ASSERT_TRUE(first.Name("cat-x", "Xia") && first.Stars("cat-x", 10));
  ASSERT_TRUE(second.Name("cat-y", "Yun") && second.Stars("cat-y", 10));
  EXPECT_EQ(first.Page(), std::vector<std::string>{"Xia:10"});
  EXPECT_EQ(second.Page(), std::vector<std::string>{"Yun:10"});
  EXPECT_EQ(first.Page(), std::vector<std::string>{"Xia:10"});
}

TEST(RankingCache, OnlyTheAskingPlayersEntryOnAKeptPageShowsTheirDevice) {
  testsupport::TempDir dir;
  Served s(dir / "server");
  ASSERT_TRUE(s.client);
  ASSERT_TRUE(
      WriteBeside(s.srv->databaseFile(),
                  "INSERT INTO event_scores (event_id, device_id, user_value01, "
                  "user_value02, updated) VALUES (7, 'cat-p', 300, 0, '2026-03-01 10:00:00'), "
                  "(7, 'cat-q', 200, 0, '2026-03-01 10:00:00');"));
  auto devices = [&](const std::string& asking) {
    json reply = s.Post("battle/LoadEventUserRank", {{"event_id", "7"}, {"device_id", asking}});
    std::vector<std::string> out;
    for (const auto& e : reply["EventUserRankDtoList"]) out.push_back(e["deviceId"]);
    out.push_back(reply["SelfUserRankDto"].is_null()
                      ? "none"
                      : reply["SelfUserRankDto"]["deviceId"].get<std::string>() + "#" +
                            std::to_string(reply["SelfUserRankDto"]["userRank"].get<int>()));
    return out;
  };
  // An outsider's read keeps the page first; the players on it then read it.
  EXPECT_EQ(devices("cat-r"), (std::vector<std::string>{"", "", "none"}));
  EXPECT_EQ(devices("cat-q"), (std::vector<std::string>{"", "cat-q", "cat-q#2"}));
  EXPECT_EQ(devices("cat-p"), (std::vector<std::string>{"cat-p", "", "cat-p#1"}));
  EXPECT_EQ(devices("cat-r"), (std::vector<std::string>{"", "", "none"}));
}

}  // namespace
