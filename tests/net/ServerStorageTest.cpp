// The stand-in server's storage: where its database lives, the event ranking read off its index,
// and small replies sent as they are.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Called without an argument it leaves dataDir empty, which makes the server keep its database in
// a private place of its own.
server::ServerOptions Quiet(std::filesystem::path dataDir = {}) {
  server::ServerOptions options;
  options.dataDir = std::move(dataDir);
  options.quiet = true;
  return options;
}

// The caller passes the client, so a long run of posts can share one kept-alive connection. No
// reply or a status other than 200 gives null.
json PostJson(httplib::Client& c, const std::string& op, const httplib::Params& form) {
  auto res = c.Post(("/Fizzmelt_2Web/rest/" + op).c_str(), form);
  if (!res || res->status != 200) return nullptr;
  return json::parse(res->body, nullptr, false);
}

TEST(ServerStorage, WithoutADataFolderItKeepsAPrivateFileRemovedOnStop) {
  server::GameServer srv(Quiet());
  ASSERT_TRUE(srv.Start());
  // Taken while the server runs, to be looked for again after Stop().
  std::filesystem::path file = srv.databaseFile();
  ASSERT_FALSE(file.empty());
  httplib::Client c("127.0.0.1", srv.port());
  EXPECT_EQ(PostJson(c, "user/updateUserStatus", {{"device_id", "d1"}})["status"], true);
  EXPECT_TRUE(std::filesystem::exists(file));
  srv.Stop();
  // Looks for the parent folder, so a leftover folder or side file would fail the test too.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST(ServerStorage, ADataFolderKeepsItsAccountsAcrossRestarts) {
  testsupport::TempDir dir;
  std::string registered;
  {
    // This server is never stopped by hand: leaving the block destroys it, and the second one must
    // still find the account.
    server::GameServer srv(Quiet(dir.path() / "server"));
    ASSERT_TRUE(srv.Start());
    httplib::Client c("127.0.0.1", srv.port());
    json first = PostJson(c, "user/updateUserStatus", {{"device_id", "d1"}, {"user_name", "tama"}});
    ASSERT_EQ(first["isFirst"], 1);
    registered = first.value("resistered_id", "");
  }
  server::GameServer srv(Quiet(dir.path() / "server"));
  ASSERT_TRUE(srv.Start());
  EXPECT_EQ(srv.databaseFile(), dir.path() / "server" / "server.db");
  httplib::Client c("127.0.0.1", srv.port());
  // Sent without a user_name, so the name in the reply can only come from the database.
  json again = PostJson(c, "user/updateUserStatus", {{"device_id", "d1"}});
  EXPECT_EQ(again["isFirst"], 0);
  EXPECT_EQ(again["user_name"], "tama");  // the reply shows the stored record
  EXPECT_EQ(again.value("resistered_id", ""), registered);
}

// 130 players: the list is the top 100 in order, and a player below it still learns their rank,
// counted as the number of better scores plus one (equal scores share a rank).
TEST(ServerStorage, EventRankingListsTheTopAndRanksPlayersBelowIt) {
  server::GameServer srv(Quiet());
  ASSERT_TRUE(srv.Start());
  httplib::Client c("127.0.0.1", srv.port());
  c.set_keep_alive(true);
  std::vector<int64_t> scores;
  for (int i = 0; i < 130; ++i) {
    // Scores run from 1 to 500: player 0 gets 1, player 1 gets 7919 % 500 + 1 = 420, player 2 gets
    // 339.
    int64_t score = (i * 7919) % 500 + 1;  // scattered, some equal
    scores.push_back(score);
    ASSERT_EQ(PostJson(c, "battle/insertEventUserScore",
                       {{"device_id", "p" + std::to_string(i)},
                        {"user_value01", std::to_string(score)}})["status"],
              true);
  }
  // A lower score later keeps the best one.
  PostJson(c, "battle/insertEventUserScore", {{"device_id", "p0"}, {"user_value01", "0"}});
  // Works out the expected rank from the test's own list: among 9, 9 and 7, both nines are rank 1
  // and the seven is rank 3.
  auto rankOf = [&](int64_t score) {
    return 1 + std::count_if(scores.begin(), scores.end(), [&](int64_t s) { return s > score; });
  };
  // This is player 0 with score 1, the one who just posted a 0. Their rank is 1 + 129 = 130, well
  // below the list, and the value checked further down also shows that the later 0 did not replace
  // the 1.
  int lowest = static_cast<int>(std::min_element(scores.begin(), scores.end()) - scores.begin());
  json reply = PostJson(c, "battle/LoadEventUserRank",
                        {{"event_id", "1"}, {"device_id", "p" + std::to_string(lowest)}});
  ASSERT_TRUE(reply.is_object());
  const json& list = reply["EventUserRankDtoList"];
  ASSERT_EQ(list.size(), 100u);
  // Sorted as a copy, because scores[i] must stay the score of player i; the reverse iterators put
  // the highest first.
  std::vector<int64_t> sorted = scores;
  std::sort(sorted.rbegin(), sorted.rend());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]["userValue"], sorted[i]) << i;
    EXPECT_EQ(list[i]["userRank"], static_cast<int>(i) + 1);
    EXPECT_EQ(list[i]["deviceId"], "");  // another player's device is never sent
  }
  EXPECT_EQ(reply["SelfUserRankDto"]["userRank"], rankOf(scores[lowest]));
  EXPECT_EQ(reply["SelfUserRankDto"]["userValue"], scores[lowest]);
  EXPECT_EQ(reply["SelfUserRankDto"]["deviceId"], "p" + std::to_string(lowest));
  // A device without a score gets null for its own entry, not a made-up rank.
  json none = PostJson(c, "battle/LoadEventUserRank", {{"event_id", "1"}, {"device_id", "nobody"}});
  EXPECT_TRUE(none["SelfUserRankDto"].is_null());
}

TEST(ServerStorage, SmallRepliesAreSentUncompressedEvenWhenCompressionIsAsked) {
  server::GameServer srv(Quiet());
  ASSERT_TRUE(srv.Start());
  httplib::Client c("127.0.0.1", srv.port());
  // Keeps the client from unpacking the reply, so the test sees the body as it was sent.
  c.set_decompress(false);
  // The request offers four encodings, so a plain reply is the server's choice and not for want of
  // an offer.
  auto res = c.Post("/Fizzmelt_2Web/rest/user/updateUserStatus",
                    {{"Accept-Encoding", "deflate, gzip, br, zstd"}}, "device_id=d1",
                    "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  // A missing header reads as an empty string, so this passes when no encoding was declared; the
  // parse after it fails if the body was packed all the same.
  EXPECT_EQ(res->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(json::parse(res->body, nullptr, false)["status"], true);
}

}  // namespace
