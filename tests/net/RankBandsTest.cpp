// A player's own rank from the band counts, held against a brute-force count of the players
// ahead on every board: the first, middle and last player, ties, values far apart (up to the
// widest bands), scores raised, lowered and dropped to 0, rows deleted, and rows written before
// the counts were kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RankBands.h"
#include "RankingBoard.h"
#include "Routes.h"
#include "engine/Database.h"
#include "support/TempDir.h"

namespace {

using engine::sql::Database;
using server::RankingBoard;

struct Score {
  std::string device;
  int64_t value;
  int64_t time;  // seconds; the event board keeps it as text of the same order
};

std::string TimeText(int64_t t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "2026-03-01 %02d:%02d:%02d", static_cast<int>(t / 3600 % 24),
                static_cast<int>(t / 60 % 60), static_cast<int>(t % 60));
  return buf;
}

class RankBandsTest : public ::testing::TestWithParam<const RankingBoard*> {
 protected:
  void SetUp() override {
    db = Database::Open(dir.path() / "server.db");
    ASSERT_TRUE(db);
    for (const auto& sql : routes.schema()) ASSERT_TRUE(db->ExecScript(sql)) << db->lastError();
  }
  const RankingBoard& board() const { return *GetParam(); }
  engine::sql::Param When(int64_t t) const {
    return board().updatedIsSeconds ? engine::sql::Param(t) : engine::sql::Param(TimeText(t));
  }
  // Writes the way the server does: a new row, or the existing row changed.
  void Put(int64_t key, const Score& s) {
    const RankingBoard& b = board();
    std::string v2 = b.value2 ? std::string(", ") + b.value2 : "";
    std::string v2v = b.value2 ? ", 0" : "";
    ASSERT_TRUE(db->Execute(std::string("INSERT OR IGNORE INTO ") + b.table + " (" + b.key +
                                ", device_id, " + b.value + v2 + ", " + b.updated +
                                ") VALUES (?, ?, ?" + v2v + ", ?)",
                            {key, s.device, s.value, When(s.time)}))
        << db->lastError();
    ASSERT_TRUE(db->Execute(std::string("UPDATE ") + b.table + " SET " + b.value + " = ?, " +
                                b.updated + " = ? WHERE " + b.key + " = ? AND device_id = ?",
                            {s.value, When(s.time), key, s.device}));
  }
  void Remove(int64_t key, const std::string& device) {
    ASSERT_TRUE(db->Execute(std::string("DELETE FROM ") + board().table + " WHERE " + board().key +
                                " = ? AND device_id = ?",
                            {key, device}));
  }
  // The rank by the ranking's order, counted over every row.
  static int64_t BruteRank(const std::vector<Score>& all, const Score& me) {
    if (me.value <= 0) return 0;
    int64_t ahead = 0;
    for (const Score& s : all) {
      if (s.value <= 0) continue;
      if (std::make_tuple(-s.value, s.time, s.device) <
          std::make_tuple(-me.value, me.time, me.device))
        ++ahead;
    }
    return ahead + 1;
  }
  void ExpectRanks(int64_t key, const std::vector<Score>& all, const std::vector<size_t>& who,
                   const char* when) {
    for (size_t i : who) {
      auto own = server::OwnRank(*db, board(), key, all[i].device);
      ASSERT_TRUE(own) << when << " " << all[i].device;
      EXPECT_EQ(own->rank, BruteRank(all, all[i])) << when << " " << all[i].device;
    }
  }
  // The players at the top, the middle and the bottom of the order (and a few more).
  static std::vector<size_t> FirstMiddleLast(const std::vector<Score>& all) {
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return std::make_tuple(-all[a].value, all[a].time, all[a].device) <
             std::make_tuple(-all[b].value, all[b].time, all[b].device);
    });
    std::vector<size_t> who = {order.front(), order[order.size() / 2], order.back()};
    for (size_t i = 0; i < order.size(); i += 37) who.push_back(order[i]);
    return who;
  }
  static std::vector<Score> Players(int count, unsigned seed) {
    std::mt19937_64 random(seed);
    std::vector<Score> all;
    for (int i = 0; i < count; ++i) {
      int64_t value;
      switch (i % 4) {
        case 0:
          value = 1 + static_cast<int64_t>(random() % 20);  // many ties
          break;
        case 1:
          value = static_cast<int64_t>(random() >> 1);  // up to the widest band
          break;
        case 2:
          value = static_cast<int64_t>(random() % 100000);
          break;
        default:
          value = i % 8 == 3 ? 0 : int64_t{15} << (4 * (i % 12));  // nibbles of 15: no band above
      }
      all.push_back({"d" + std::to_string(i), value, static_cast<int64_t>(random() % 5)});
    }
    return all;
  }

  testsupport::TempDir dir;
  server::RouteTable routes = server::BuildRouteTable();
  std::unique_ptr<Database> db;
};

TEST_P(RankBandsTest, TheOwnRankEqualsACountOfEveryPlayerAhead) {
  auto all = Players(400, 3);
  for (const Score& s : all) Put(1, s);
  // Another key of the same board never counts.
  for (int i = 0; i < 50; ++i) Put(2, {"other" + std::to_string(i), int64_t{1} << 40, 0});
  ExpectRanks(1, all, FirstMiddleLast(all), "written");

  std::mt19937 random(11);
  for (size_t i = 0; i < all.size(); i += 3) {
    Score& s = all[i];
    s.value = i % 2 ? s.value / 3 : s.value + static_cast<int64_t>(random() % 1000);
    if (i % 9 == 0) s.value = 0;  // dropped out of the ranking
    s.time = 7;
    Put(1, s);
  }
  ExpectRanks(1, all, FirstMiddleLast(all), "changed");

  for (size_t i = 0; i < all.size(); i += 5) Remove(1, all[i].device);
  std::vector<Score> left;
  for (size_t i = 0; i < all.size(); ++i)
    if (i % 5) left.push_back(all[i]);
  ExpectRanks(1, left, FirstMiddleLast(left), "deleted");
}

TEST_P(RankBandsTest, RowsWrittenBeforeTheCountsWereKeptAreCountedOnce) {
  auto all = Players(200, 5);
  for (const Score& s : all) Put(4, s);
  // An older database: the counts and their triggers missing, the rows there.
  ASSERT_TRUE(db->ExecScript("DROP TABLE rank_bands; DROP TABLE rank_bands_built;"));
  for (const char* kind : {"insert", "delete", "update"})
    ASSERT_TRUE(db->ExecScript(std::string("DROP TRIGGER ") + board().table + "_bands_" + kind));
  for (int i = 0; i < 2; ++i)  // every start runs the schema again
    ASSERT_TRUE(db->ExecScript(server::RankBandSchema())) << db->lastError();
  ExpectRanks(4, all, FirstMiddleLast(all), "migrated");
  all[1].value += 5;
  Put(4, all[1]);
  ExpectRanks(4, all, FirstMiddleLast(all), "after a new score");
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, RankBandsTest,
                         ::testing::Values(&server::kEventBoard, &server::kWorldBoard,
                                           &server::kPeriodBoard, &server::kBadgeBoard),
                         [](const auto& info) { return std::string(info.param->table); });

}  // namespace
