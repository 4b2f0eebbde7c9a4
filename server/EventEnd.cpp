// The end of an event: its players in ranking order, each reward tier's ranks given their
// present, the first weekly ranks a badge, and the event marked ended in the same transaction,
// so a second run (or a crash half way) never gives a reward twice.
#include <vector>

#include "EventStore.h"
#include "PresentStore.h"
#include "Routes.h"

namespace server::events {
namespace {

struct RewardTier {
  int64_t id, start, end;
  int category, item, amount;
};

std::vector<RewardTier> RankTiers(engine::sql::Database& db, int64_t eventId) {
  std::vector<RewardTier> tiers;
  for (const auto& r : db.Query("SELECT * FROM event_rewards WHERE event_id = ? AND pt_start >= 1 "
                                "AND pt_end >= pt_start ORDER BY pt_start, id",
                                {eventId})) {
    tiers.push_back({r.GetInt64("id"), r.GetInt64("pt_start"), r.GetInt64("pt_end"),
                     r.GetInt("present_cat"), r.GetInt("present_id"), r.GetInt("present_volume")});
  }
  return tiers;
}

bool GiveBadge(engine::sql::Database& db, const std::string& device, int64_t now) {
  return db.Execute(
             "INSERT OR IGNORE INTO badges (kind, device_id, badge_count, updated) "
             "VALUES (0, ?, 0, ?)",
             {device, now}) &&
         db.Execute(
             "UPDATE badges SET badge_count = badge_count + 1, updated = ? "
             "WHERE kind = 0 AND device_id = ?",
             {now, device}) &&
         // The account's own badge count, which its backup reply carries.
         db.Execute(
             "UPDATE users SET user_state09 = (SELECT badge_count FROM badges WHERE kind "
             "= 0 AND device_id = ?) WHERE device_id = ?",
             {device, device});
}

// Answers the number of presents given, or -1 when a write failed.
int64_t RankAndReward(engine::sql::Database& db, const engine::sql::Row& event, int64_t now) {
  int64_t id = event.GetInt64("event_id");
  bool weekly = event.GetInt("weekly") != 0;
  auto tiers = RankTiers(db, id);
  int64_t last = weekly ? kBadgeRanks : 0;
  for (const auto& t : tiers) last = std::max(last, t.end);
  if (last <= 0) return 0;
  std::string name = event.GetText("event_name"), nameEn = event.GetText("event_name_en");
  auto ranked = db.Query(
      "SELECT device_id FROM event_scores WHERE event_id = ? AND user_value01 > 0 "
      "ORDER BY user_value01 DESC, updated, device_id LIMIT ?",
      {id, last});
  int64_t given = 0;
  int64_t rank = 0;
  for (const auto& row : ranked) {
    ++rank;
    std::string device = row.GetText("device_id");
    for (const auto& t : tiers) {
      if (rank < t.start || rank > t.end) continue;
      NewPresent p{
          device,
          t.category,
          t.item,
          t.amount,
          name + " " + std::to_string(rank) + "位 / " + nameEn + " rank " + std::to_string(rank),
          "event:" + std::to_string(id) + ":" + std::to_string(t.id) + ":" + device};
      if (AddPresent(db, p)) ++given;
    }
    if (weekly && rank <= kBadgeRanks && !GiveBadge(db, device, now)) return -1;
  }
  return given;
}

}  // namespace

EndResult EndEvents(engine::sql::Database& db, int64_t now) {
  EndResult result;
  auto due = db.Query("SELECT * FROM event_list WHERE ended = 0 AND ttl_end < ? ORDER BY ttl_end",
                      {FormatUtcDateTime(now)});
  for (const auto& event : due) {
    engine::sql::Transaction tx(db);
    if (!tx.ok()) break;
    // A stage event's treasures are earned on its map, stage by stage; its end gives nothing.
    int64_t given = event.GetInt("kind") == Stage ? 0 : RankAndReward(db, event, now);
    if (given < 0 ||
        !db.Execute("UPDATE event_list SET ended = 1 WHERE event_id = ?",
                    {event.GetInt64("event_id")}) ||
        !tx.Commit())
      continue;
    ++result.events;
    result.presents += given;
  }
  return result;
}

}  // namespace server::events
