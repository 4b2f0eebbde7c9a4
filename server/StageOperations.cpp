// The scores a stage sends: the star totals of the Normal and Difficult worlds and the event
// scores. Each player keeps one row per world and per event; a score event keeps the best, an
// accumulation event sends its running total, which is kept as it comes.
#include "Routes.h"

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
CREATE TABLE IF NOT EXISTS event_score (
  device_id TEXT PRIMARY KEY NOT NULL,
  best INTEGER NOT NULL,
  last INTEGER NOT NULL,
  stages INTEGER NOT NULL,
  login_datetime TEXT NOT NULL,
  updated INTEGER NOT NULL
);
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
  // The database's SQLite predates upserts: insert the row once, then update it.
  bool ok =
      db.Execute(
          "INSERT OR IGNORE INTO world_score (device_id, category_id, user_score, user_score2, "
          "updated) VALUES (?, ?, 0, 0, 0)",
          {device, category}) &&
      db.Execute(
          "UPDATE world_score SET user_score = ?, user_score2 = ?, updated = ? "
          "WHERE device_id = ? AND category_id = ?",
          {score, stages, UtcSeconds(), device, category});
  return Reply(ok);
}

nlohmann::json InsertEventUserScore(const Form& f, engine::sql::Database& db) {
  std::string device = f.Get("device_id");
  int64_t score = 0, stages = 0;
  if (device.empty() || !Number(f, "user_value01", score)) return Reply(false);
  if (!Number(f, "user_value02", stages)) stages = 0;
  bool ok =
      db.Execute(
          "INSERT OR IGNORE INTO event_score (device_id, best, last, stages, login_datetime, "
          "updated) VALUES (?, 0, 0, 0, '', 0)",
          {device}) &&
      db.Execute(
          "UPDATE event_score SET best = max(best, ?), last = ?, stages = ?, login_datetime = ?, "
          "updated = ? WHERE device_id = ?",
          {score, score, stages, f.Get("login_datetime"), UtcSeconds(), device});
  nlohmann::json reply = Reply(ok);
  if (ok) {
    auto row = db.QueryFirst("SELECT best FROM event_score WHERE device_id = ?", {device});
    reply["maxScore"] = row ? row->GetInt("best") : score;
  }
  return reply;
}

}  // namespace

void RegisterStageOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kMainRoot, "battle/updateUserScore2", UpdateUserScore2);
  table.Add(kMainRoot, "battle/insertEventUserScore", InsertEventUserScore);
}

}  // namespace server
