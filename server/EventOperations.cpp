// The score event: one running event, its rewards, the ranking of its scores and the score
// upload. The stand-in server seeds one score event whose playing period runs from the start of
// 2026 to the end of 2099, so a fresh game always has an event to play.
#include <optional>

#include "Routes.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  event_id INTEGER PRIMARY KEY,
  event_name TEXT NOT NULL,
  event_name_en TEXT NOT NULL,
  kind INTEGER NOT NULL,
  map_no INTEGER NOT NULL DEFAULT 0,
  stage_set INTEGER NOT NULL DEFAULT 9,
  ttl_start TEXT NOT NULL,
  ttl_end TEXT NOT NULL,
  description01 TEXT, description02 TEXT, description03 TEXT,
  description01_en TEXT, description02_en TEXT, description03_en TEXT,
  active INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS event_rewards (
  id INTEGER PRIMARY KEY,
  event_id INTEGER NOT NULL,
  status01 INTEGER NOT NULL DEFAULT 0,
  pt_start INTEGER NOT NULL,
  pt_end INTEGER NOT NULL,
  present_cat INTEGER NOT NULL,
  present_id INTEGER NOT NULL,
  present_volume INTEGER NOT NULL,
  description TEXT NOT NULL,
  description_en TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS event_scores (
  event_id INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  user_value01 INTEGER NOT NULL,
  user_value02 INTEGER NOT NULL DEFAULT 0,
  updated TEXT NOT NULL,
  PRIMARY KEY (event_id, device_id)
);
-- The ranking order itself: the top of an event is read off this index and a player's rank is a
-- count of the entries ahead, never a sort of every score.
CREATE INDEX IF NOT EXISTS event_scores_rank
  ON event_scores (event_id, user_value01 DESC, updated, device_id);
INSERT OR IGNORE INTO events (event_id, event_name, event_name_en, kind, ttl_start, ttl_end,
  description01, description02, description03, description01_en, description02_en,
  description03_en) VALUES (1, 'ねこねこスコアアタック', 'Cat Score Attack', 0,
  '2026-01-01 00:00:00', '2099-12-31 23:59:59',
  '制限時間内にできるだけ多くのバブルを消そう！', '一番よいスコアがランキングに載ります。',
  '報酬はイベント終了後にプレゼントボックスへ届きます。',
  'Pop as many bubbles as you can in the time limit!', 'Your best score enters the ranking.',
  'Rewards arrive in the gift box after the event.');
INSERT OR IGNORE INTO event_rewards VALUES
  (1, 1, 0, 1, 1, 21, 1, 50, 'ダイヤモンド50個', '50 Diamonds'),
  (2, 1, 0, 2, 10, 21, 1, 20, 'ダイヤモンド20個', '20 Diamonds'),
  (3, 1, 0, 11, 100, 5, 1, 5, 'ライフ5個', '5 Lives'),
  (4, 1, 0, 101, 1000, 3, 1, 1, 'コンティニューチケット1枚', '1 Continue ticket');
)";

// The event whose playing period covers now, else the newest active one.
std::optional<engine::sql::Row> CurrentEvent(engine::sql::Database& db) {
  std::string now = UtcDateTime();
  if (auto row =
          db.QueryFirst("SELECT * FROM events WHERE active > 0 AND ttl_start <= ? AND ttl_end >= ? "
                        "ORDER BY event_id DESC LIMIT 1",
                        {now, now}))
    return row;
  return db.QueryFirst("SELECT * FROM events WHERE active > 0 ORDER BY event_id DESC LIMIT 1");
}

nlohmann::json OptionalText(const engine::sql::Row& row, const char* column) {
  if (!row.IsText(column)) return nullptr;
  return row.GetText(column);
}

nlohmann::json EventRecord(const engine::sql::Row& e) {
  return {{"eventId", e.GetInt("event_id")},
          {"eventName", e.GetText("event_name")},
          {"eventNameEn", e.GetText("event_name_en")},
          {"rankingType01", 0},
          {"rankingType02", e.GetInt("kind")},
          {"rankingType03", e.GetInt("map_no")},
          {"eventState01", e.GetInt("stage_set")},
          {"eventState02", 9},
          {"eventState03", 60},
          {"eventState04", 5},
          {"eventStartDatetime", e.GetText("ttl_start")},
          {"eventEndDatetime", e.GetText("ttl_end")},
          {"ttlStartDatetime", e.GetText("ttl_start")},
          {"ttlEndDatetime", e.GetText("ttl_end")},
          {"description01", OptionalText(e, "description01")},
          {"description02", OptionalText(e, "description02")},
          {"description03", OptionalText(e, "description03")},
          {"description01En", OptionalText(e, "description01_en")},
          {"description02En", OptionalText(e, "description02_en")},
          {"description03En", OptionalText(e, "description03_en")},
          {"rewardFlag", 0},
          {"activeFlag", e.GetInt("active")}};
}

nlohmann::json LoadCurrentEvent(const Form& form, engine::sql::Database& db) {
  nlohmann::json reply = {{"EventInfoBean", nullptr},
                          {"EventInfoBean2", nullptr},
                          {"eventUserValue01", 0},
                          {"isTtlStart", 0},
                          {"marketURL", ""},
                          {"marketURLiOS", ""},
                          {"eof", true}};
  auto e = CurrentEvent(db);
  if (!e) return reply;
  int id = e->GetInt("event_id");
  std::string now = UtcDateTime();
  reply["EventInfoBean"] = EventRecord(*e);
  reply["isTtlStart"] = e->GetText("ttl_start") <= now && now <= e->GetText("ttl_end") ? 1 : 0;
  if (auto s = db.QueryFirst(
          "SELECT user_value01 FROM event_scores WHERE event_id = ? AND device_id = ?",
          {id, form.Get("device_id")}))
    reply["eventUserValue01"] = s->GetInt64("user_value01");
  return reply;
}

nlohmann::json LoadEventRewards(const Form& form, engine::sql::Database& db) {
  nlohmann::json list = nlohmann::json::array();
  auto id = ParseInteger(form.Get("event_id"));
  if (id) {
    for (const auto& r :
         db.Query("SELECT * FROM event_rewards WHERE event_id = ? ORDER BY id", {*id})) {
      list.push_back({{"id", r.GetInt("id")},
                      {"eventId", std::to_string(*id)},
                      {"rankingCatId", 0},
                      {"rankingStatus01", r.GetInt("status01")},
                      {"ptNeededStart", r.GetInt("pt_start")},
                      {"ptNeededEnd", r.GetInt("pt_end")},
                      {"presentCatId", r.GetInt("present_cat")},
                      {"presentId", r.GetInt("present_id")},
                      {"presentVolume", r.GetInt("present_volume")},
                      {"description", r.GetText("description")},
                      {"descriptionEn", r.GetText("description_en")}});
    }
  }
  return {{"EventRewardBeanList", list}, {"eof", true}};
}

// Other players' device ids are never sent: the list names them by user name only.
nlohmann::json RankEntry(const engine::sql::Row& r, int rank, bool own) {
  std::string name = r.GetText("user_name");
  return {
      {"deviceId", own ? r.GetText("device_id") : ""}, {"userRank", rank},
      {"userName", name.empty() ? "Player" : name},    {"countryCode", r.GetText("country_code")},
      {"updateDatetime", r.GetText("updated")},        {"userValue", r.GetInt64("user_value01")}};
}

nlohmann::json LoadEventUserRank(const Form& form, engine::sql::Database& db) {
  constexpr int kListMax = 100;
  nlohmann::json list = nlohmann::json::array();
  nlohmann::json self = nullptr;
  auto id = ParseInteger(form.Get("event_id"));
  std::string device = form.Get("device_id");
  if (id) {
    const char* select =
        "SELECT s.device_id, s.user_value01, s.updated, COALESCE(u.user_name, '') AS user_name, "
        "COALESCE(u.country_code, '') AS country_code FROM event_scores s "
        "LEFT JOIN users u ON u.device_id = s.device_id WHERE s.event_id = ? ";
    auto rows = db.Query(std::string(select) +
                             "AND s.user_value01 > 0 ORDER BY s.user_value01 DESC, s.updated, "
                             "s.device_id LIMIT ?",
                         {*id, kListMax});
    int rank = 0;
    for (const auto& r : rows)
      list.push_back(RankEntry(r, ++rank, r.GetText("device_id") == device));
    if (auto own = db.QueryFirst(std::string(select) + "AND s.device_id = ?", {*id, device})) {
      int mine = 0;
      if (own->GetInt64("user_value01") > 0) {
        auto above = db.QueryFirst(
            "SELECT COUNT(*) AS n FROM event_scores WHERE event_id = ? AND user_value01 > ?",
            {*id, own->GetInt64("user_value01")});
        mine = (above ? above->GetInt("n") : 0) + 1;
      }
      self = RankEntry(*own, mine, true);
    }
  }
  return {{"SelfUserRankDto", self}, {"EventUserRankDtoList", list}, {"eof", true}};
}

// A play's score (or a stage event's stars and stages, or an accumulation total, which only
// grows) for the running event; the best one is kept and answered as "maxScore". Numbers that
// are not whole decimal numbers of 0 or more are refused.
nlohmann::json InsertEventUserScore(const Form& form, engine::sql::Database& db) {
  auto fail = nlohmann::json{{"status", false}, {"eof", true}};
  auto value01 = ParseInteger(form.Get("user_value01"));
  auto value02 = ParseInteger(form.Get("user_value02", "0"));
  std::string device = form.Get("device_id");
  auto e = CurrentEvent(db);
  if (!value01 || !value02 || *value01 < 0 || *value02 < 0 || device.empty() || !e) return fail;
  int id = e->GetInt("event_id");
  std::string now = UtcDateTime();
  bool ok = db.Execute(
                "INSERT OR IGNORE INTO event_scores (event_id, device_id, user_value01, "
                "user_value02, updated) VALUES (?, ?, ?, ?, ?)",
                {id, device, *value01, *value02, now}) &&
            db.Execute(
                "UPDATE event_scores SET user_value01 = MAX(user_value01, ?), user_value02 = ?, "
                "updated = ? WHERE event_id = ? AND device_id = ?",
                {*value01, *value02, now, id, device});
  nlohmann::json reply = {{"status", ok}, {"eof", true}};
  if (auto best = db.QueryFirst(
          "SELECT user_value01 FROM event_scores WHERE event_id = ? AND device_id = ?",
          {id, device}))
    reply["maxScore"] = best->GetInt64("user_value01");
  return reply;
}

}  // namespace

void RegisterEventOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.AddRead(kMainRoot, "battle/LoadCurrentEvent", LoadCurrentEvent);
  table.AddRead(kMainRoot, "battle/LoadEventRewards", LoadEventRewards);
  table.AddRead(kMainRoot, "battle/LoadEventUserRank", LoadEventUserRank);
  table.Add(kMainRoot, "battle/insertEventUserScore", InsertEventUserScore);
}

}  // namespace server
