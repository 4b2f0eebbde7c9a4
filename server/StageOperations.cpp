// The star totals of the Normal and Difficult worlds a stage sends, one row per player and
// world. The event scores are kept with the events (EventOperations.cpp).
#include "Routes.h"
#include "WorldLimits.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS world_score (
  device_id TEXT NOT NULL,
  category_id INTEGER NOT NULL,
  user_score INTEGER NOT NULL,
  user_score2 INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (device_id, category_id)
);
-- Each world's ranking in order, so its list is read off the index and a player's rank counted
-- from it.
CREATE INDEX IF NOT EXISTS world_score_rank
  ON world_score (category_id, user_score DESC, updated, device_id);
-- Narrow, for counting the players ahead.
CREATE INDEX IF NOT EXISTS world_score_value ON world_score (category_id, user_score);
)";

nlohmann::json Reply(bool ok) {
  return {{"status", ok}, {"result", ok}, {"count", ok ? 1 : 0}, {"eof", true}};
}

bool Number(const Form& f, const char* name, int64_t& out) {
  const int64_t kNone = INT64_MIN;
  out = f.GetInt(name, kNone);
  return out != kNone && out >= 0;
}

nlohmann::json UpdateUserScore2(const Form& f, engine::sql::Database& db) {
  std::string device = f.Get("device_id");
  int64_t category = 0, score = 0, stages = 0;
  if (device.empty() || !Number(f, "category_id", category) || (category != 1 && category != 2) ||
      !Number(f, "user_score", score) || !Number(f, "user_score2", stages))
    return Reply(false);
  // Category 2 is the Normal world, 1 the Difficult one.
  if (!ReachableStars(score, stages, category == 2 ? kNormalWorldStages : kDifficultWorldStages))
    return Reply(false);
  // The database's SQLite predates upserts: insert the row once, then update it.
  bool ok =
      db.Execute(
          "INSERT OR IGNORE INTO world_score (device_id, category_id, user_score, user_score2, "
          "updated) VALUES (?, ?, 0, 0, 0)",
          {device, category}) &&
      db.Execute(
          // The time moves only with the stars: ties go to whoever reached the total first.
          "UPDATE world_score SET updated = CASE WHEN user_score <> ? THEN ? ELSE updated END, "
          "user_score = ?, user_score2 = ? WHERE device_id = ? AND category_id = ?",
          {score, UtcSeconds(), score, stages, device, category});
  return Reply(ok);
}

}  // namespace

void RegisterStageOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kMainRoot, "battle/updateUserScore2", UpdateUserScore2);
}

}  // namespace server
