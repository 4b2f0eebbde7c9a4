// The stand-in server's rankings with many devices (ties, periods, an own rank far below the
// list), the end of an event ranking its players into their gift boxes, and receiving a present.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "EventStore.h"
#include "GameServer.h"
#include "Routes.h"
#include "engine/Database.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

class RankingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    options.quiet = true;
    srv = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(srv->Start());
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);  // small posts must not wait for delayed acknowledgements
  }
  void TearDown() override {
    client.reset();
    srv.reset();
    server::SetClockOffset(0);
  }
  json Post(const std::string& op, const httplib::Params& form) {
    auto res = client->Post(("/Fizzmelt_2Web/rest/" + op).c_str(), form);
    if (!res || res->status != 200) return nullptr;
    return json::parse(res->body, nullptr, false);
  }
  void Stars(const std::string& device, int stars, int stages) {
    ASSERT_EQ(Post("battle/updateUserScore2", {{"device_id", device},
                                               {"category_id", "2"},
                                               {"user_score", std::to_string(stars)},
                                               {"user_score2", std::to_string(stages)}})["status"],
              true);
  }
  // Puts the server's clock at `when` (UTC), plus some seconds.
  static void At(const char* when, int64_t plus = 0) {
    server::SetClockOffset(*server::ParseUtcDateTime(when) + plus -
                           static_cast<int64_t>(std::time(nullptr)));
  }
  // An operator event of the kind over the period.
  int64_t AddEvent(int kind, const char* start, const char* end) {
    auto db = engine::sql::Database::Open(srv->databaseFile());
    if (!db) return -1;
    db->ExecScript("PRAGMA busy_timeout = 5000;");
    server::events::NewEvent e;
    e.kind = kind;
    e.start = *server::ParseUtcDateTime(start);
    e.end = *server::ParseUtcDateTime(end);
    return server::events::AddEvent(*db, e).value_or(-1);
  }

  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(RankingServerTest, StarRankingsOrderTiesByWhoGotThereFirstAndCountAPlayerFarBelow) {
  // 150 devices; equal totals every ten, reached one second apart.
  for (int i = 0; i < 150; ++i) {
    At("2026-05-01 10:00:00", i);
    Stars("d" + std::to_string(i), 600 - (i / 10) * 10, 200);
  }
  json list = Post("battle/loadUserRank2", {{"device_id", "d149"}, {"category_id", "2"}});
  ASSERT_EQ(list["rankList"].size(), 100u);
  for (size_t i = 1; i < 100; ++i)
    EXPECT_GE(list["rankList"][i - 1]["point"], list["rankList"][i]["point"]) << i;
  EXPECT_EQ(list["rankList"][0]["point2"], 200);
  // Far below the list, and the last of the lowest total: the 150th.
  EXPECT_EQ(list["selfRank"], 150);
  EXPECT_EQ(list["selfScore"], 460);
  // A tie: the first to reach the total stands before the other, and uploading the same total
  // again does not move anybody.
  json d0 = Post("battle/loadUserRank2", {{"device_id", "d0"}, {"category_id", "2"}});
  json d1 = Post("battle/loadUserRank2", {{"device_id", "d1"}, {"category_id", "2"}});
  EXPECT_EQ(d0["selfRank"], 1);
  EXPECT_EQ(d1["selfRank"], 2);
  At("2026-05-02 09:00:00");
  Stars("d0", 600, 200);
  EXPECT_EQ(Post("battle/loadUserRank2", {{"device_id", "d0"}, {"category_id", "2"}})["selfRank"],
            1);
  // The other world and an unknown one.
  EXPECT_EQ(Post("battle/loadUserRank2", {{"device_id", "d0"}, {"category_id", "1"}})["selfRank"],
            0);
  EXPECT_TRUE(Post("battle/loadUserRank2", {{"device_id", "d0"}, {"category_id", "9"}})["rankList"]
                  .empty());
}

// Totals no play reaches are refused, so one upload cannot fill everyone's ranking with a row
// the game cannot read: more stars than three a stage, more stages than the world has, a second
// value past 32 bits; the totals at the edge are taken.
TEST_F(RankingServerTest, ImpossibleTotalsAreRefused) {
  struct Case {
    const char* category;
    const char* stars;
    const char* stages;
    bool taken;
  } cases[] = {
      {"2", "600", "200", true},       {"1", "150", "50", true},
      {"2", "601", "200", false},      {"2", "4", "1", false},
      {"2", "603", "201", false},      {"1", "153", "51", false},
      {"2", "0", "2147483648", false}, {"2", "6442450944", "2147483648", false},
      {"2", "-1", "0", false},         {"2", "0", "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + ": " + c.stars + " stars, " + c.stages + " stages");
    json r = Post("battle/updateUserScore2", {{"device_id", "edge"},
                                              {"category_id", c.category},
                                              {"user_score", c.stars},
                                              {"user_score2", c.stages}});
    EXPECT_EQ(r["status"], c.taken);
  }
  // An event's second value past what the game reads.
  AddEvent(server::events::Score, "2026-01-01 00:00:00", "2027-01-01 00:00:00");
  At("2026-06-01 00:00:00");
  EXPECT_EQ(
      Post("battle/insertEventUserScore",
           {{"device_id", "e"}, {"user_value01", "5"}, {"user_value02", "2147483648"}})["status"],
      false);
  EXPECT_EQ(
      Post("battle/insertEventUserScore",
           {{"device_id", "e"}, {"user_value01", "5"}, {"user_value02", "2147483647"}})["status"],
      true);
}

TEST_F(RankingServerTest, TheWorldRankingKeepsEachPeriodApart) {
  // A score event for the time-attack plays of two days.
  ASSERT_GT(AddEvent(server::events::Score, "2026-06-10 00:00:00", "2026-06-11 23:59:59"), 0);
  auto play = [&](const char* device, int score) {
    Post("battle/insertEventUserScore",
         {{"device_id", device}, {"user_value01", std::to_string(score)}});
  };
  At("2026-06-10 09:00:00");
  play("a", 500);
  play("b", 300);
  At("2026-06-11 09:00:00");
  play("c", 400);
  play("b", 350);
  auto ranking = [&](const char* period, const char* device) {
    return Post(
        "battle/loadRankingList",
        {{"device_id", device}, {"country_code", "JP"}, {"period", period}, {"sort_type", "2"}});
  };
  auto points = [](const json& r) {
    std::vector<int> out;
    for (const auto& row : r["rankList"]) out.push_back(row["point"]);
    return out;
  };
  json today = ranking("1", "b"), yesterday = ranking("2", "b"), all = ranking("0", "b");
  EXPECT_EQ(points(today), (std::vector<int>{400, 350}));
  EXPECT_EQ(points(yesterday), (std::vector<int>{500, 300}));
  EXPECT_EQ(points(all), (std::vector<int>{500, 400, 350}));
  EXPECT_EQ(today["selfRank"], 2);
  EXPECT_EQ(yesterday["selfRank"], 2);
  EXPECT_EQ(all["selfRank"], 3);
  EXPECT_TRUE(ranking("7", "b")["rankList"].empty());
}

TEST_F(RankingServerTest, AnEventsEndPutsEachRewardIntoItsPlayersGiftBoxOnce) {
  ASSERT_GT(AddEvent(server::events::Score, "2026-04-01 00:00:00", "2026-04-03 23:59:59"), 0);
  At("2026-04-02 12:00:00");
  for (int i = 0; i < 12; ++i)
    Post("battle/insertEventUserScore",
         {{"device_id", "p" + std::to_string(i)}, {"user_value01", std::to_string(1000 - i)}});
  // The event is over; the first gift-box look after it ends it.
  At("2026-04-04 00:00:05");
  json first = Post("user/requestPresentList", {{"device_id", "p0"}});
  ASSERT_EQ(first["present_list"].size(), 1u);
  EXPECT_EQ(first["present_list"][0]["presentType"], 21);
  EXPECT_EQ(first["present_list"][0]["elementVolume"], 50);
  json eleventh = Post("user/requestPresentList", {{"device_id", "p10"}});
  ASSERT_EQ(eleventh["present_list"].size(), 1u);
  EXPECT_EQ(eleventh["present_list"][0]["presentType"], 5);  // ranks 11 to 100: lives
  Post("battle/LoadCurrentEvent", {{"device_id", "p0"}});    // runs the end again: nothing new
  EXPECT_EQ(Post("user/requestPresentList", {{"device_id", "p0"}})["present_list"].size(), 1u);

  // Received once, in the request's own transaction; the second request and another player's
  // request answer without the hand-over.
  std::string present = std::to_string(first["present_list"][0]["id"].get<int64_t>());
  EXPECT_EQ(
      Post("user/requestPresentItem", {{"device_id", "p1"}, {"present_id", present}})["result"], 0);
  json got = Post("user/requestPresentItem", {{"device_id", "p0"}, {"present_id", present}});
  EXPECT_EQ(got["result"], 1);
  EXPECT_EQ(got["present"]["elementVolume"], 50);
  EXPECT_EQ(
      Post("user/requestPresentItem", {{"device_id", "p0"}, {"present_id", present}})["result"], 0);
  EXPECT_TRUE(Post("user/requestPresentList", {{"device_id", "p0"}})["present_list"].empty());
  json history = Post("user/requestPresentHistory", {{"device_id", "p0"}});
  ASSERT_EQ(history["present_list"].size(), 1u);
  EXPECT_FALSE(history["present_list"][0]["presentGetTime"].get<std::string>().empty());
}

TEST_F(RankingServerTest, TheRotationAlwaysRunsAScoreEventAndAWeeklyEvent) {
  std::set<int> kinds;
  for (int day = 1; day <= 9; ++day) {
    At(("2026-07-0" + std::to_string(day) + " 12:00:00").c_str());
    json e = Post("battle/LoadCurrentEvent", {{"device_id", "x"}});
    ASSERT_TRUE(e["EventInfoBean"].is_object()) << day;
    EXPECT_EQ(e["isTtlStart"], 1);
    kinds.insert(e["EventInfoBean"]["rankingType02"].get<int>());
    // Its rewards are there to show, and a stage event's map is one this client plays.
    json rewards =
        Post("battle/LoadEventRewards",
             {{"device_id", "x"},
              {"event_id", std::to_string(e["EventInfoBean"]["eventId"].get<int64_t>())}});
    EXPECT_FALSE(rewards["EventRewardBeanList"].empty());
    EXPECT_LE(e["EventInfoBean"]["rankingType03"].get<int>(), 7);
    json w = Post("battle_w/loadEventInfo", {{"device_id", "x"}});
    ASSERT_TRUE(w["eventInfoBean"].is_object()) << day;
    EXPECT_NE(w["eventInfoBean"]["rankingType02"], 1);
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

}  // namespace
