/*
 * Keeps the event calendar, the reward tiers and the players' best values in the database.
 * Rotation events get their id, kind and period from the clock alone, so the same moment leads to
 * the same row, and Advance writes them before it ends what is over. Operator events take the next
 * free id of their range and win over the rotation when CurrentEvent picks one. Event times are
 * stored and compared as text, which works while FormatUtcDateTime's texts sort in time order.
 */
#include "EventStore.h"

#include <ctime>
#include <vector>

#include "Routes.h"

namespace server::events {
namespace {

// Unix time gives each UTC day the same length, so days and weeks can be found by plain division.
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;
// 1970-01-05, the first Monday after the epoch: weeks count from there.
constexpr int64_t kFirstMonday = 4 * kDay;

// The lists below fill these fields by position, so a change of order here must be made there too.
// For score and weekly tiers start and end are ranks; for stage tiers end is a stage number.
struct Tier {
  int start, end, category, item, amount;
  const char* text;
  const char* textEn;
};

// Rank tiers of the time-attack events: every ranked player gets something.
const std::vector<Tier>& ScoreTiers() {
  // The ranges join without a gap or an overlap. The event's end gives a present for each tier
  // that holds the rank, so overlapping tiers would reward one player twice.
  static const std::vector<Tier> tiers = {
      {1, 1, 21, 1, 50, "ダイヤモンド50個", "50 Diamonds"},
      {2, 10, 21, 1, 20, "ダイヤモンド20個", "20 Diamonds"},
      {11, 100, 5, 1, 5, "ライフ5個", "5 Lives"},
      {101, 1000, 3, 1, 1, "コンティニューチケット1枚", "1 Continue ticket"},
      {1001, 999999, 5, 1, 1, "ライフ1個", "1 Life"}};
  return tiers;
}

// The largest tier end also limits how many players are read at the event's end, so lowering
// 999999 here would leave the later ranks without a present.
const std::vector<Tier>& WeeklyTiers() {
  static const std::vector<Tier> tiers = {{1, 1, 21, 1, 30, "ダイヤモンド30個", "30 Diamonds"},
                                          {2, 10, 21, 1, 10, "ダイヤモンド10個", "10 Diamonds"},
                                          {11, 100, 5, 1, 3, "ライフ3個", "3 Lives"},
                                          {101, 999999, 5, 1, 1, "ライフ1個", "1 Life"}};
  return tiers;
}

// A stage event's treasures: the clear of stage `end` earns the reward (granted on the map).
const std::vector<Tier>& StageTiers() {
  // Start 0 keeps these rows out of the rank tiers, which are read with pt_start of at least 1.
  // The ranges overlap on purpose: a player who goes on to stage 10 earns the treasures of stages
  // 5 and 10.
  static const std::vector<Tier> tiers = {{0, 5, 5, 1, 3, "ライフ3個", "3 Lives"},
                                          {0, 10, 21, 1, 10, "ダイヤモンド10個", "10 Diamonds"},
                                          {0, 20, 11, 1, 1, "スターバブル1個", "1 Star bubble"},
                                          {0, 30, 21, 1, 20, "ダイヤモンド20個", "20 Diamonds"},
                                          {0, 50, 41, 20, 1, "イベント限定ねこ", "Event cat"}};
  return tiers;
}

struct Text {
  const char *name, *nameEn, *d1, *d2, *d3, *d1En, *d2En, *d3En;
};

// Weekly is tested before the kind, so a weekly event gets the weekly names whatever its kind, and
// the kind changes just the first line of its description. The pointers lead to string literals
// and stay valid after the return.
Text TextOf(int kind, bool weekly) {
  const char* notes = "報酬はイベント終了後にプレゼントボックスへ届きます。";
  const char* notesEn = "Rewards arrive in the gift box when the event ends.";
  if (weekly)
    return {"ウィークリーチャレンジ",
            "Weekly Challenge",
            kind == Accumulation ? "今週のプレイのスコアがすべて合計されます。"
                                 : "今週の一番よいスコアで競おう！",
            "月曜日から日曜日まで開催。先週の順位も見られます。",
            notes,
            kind == Accumulation ? "Every score of this week adds up."
                                 : "Compete with your best score of the week!",
            "Runs Monday to Sunday. Last week's ranking stays to see.",
            notesEn};
  switch (kind) {
    case Stage:
      return {"ねこの島めぐり",
              "Cat Island Tour",
              "イベントマップのステージをクリアしよう！",
              "決められたステージのクリアでおたからがもらえます。",
              "新しいイベントはマップが最初からになります。",
              "Clear the stages of the event map!",
              "Clearing the marked stages earns their treasures.",
              "A new event starts its map from the beginning."};
    case Accumulation:
      return {"ねこねこポイントラリー",
              "Cat Point Rally",
              "プレイするたびにスコアが合計されます！",
              "合計スコアがランキングに載ります。",
              notes,
              "Every play adds to your total!",
              "Your total enters the ranking.",
              notesEn};
    default:
      return {"ねこねこスコアアタック",
              "Cat Score Attack",
              "時間内にできるだけ多くのバブルを消そう！",
              "一番よいスコアがランキングに載ります。",
              notes,
              "Pop as many bubbles as you can!",
              "Your best score enters the ranking.",
              notesEn};
  }
}

// Writes the event row first and its rewards second; false when either fails. The active and ended
// columns are left to their defaults, 1 and 0, so the new event can be picked at once and is ended
// when its time is over.
bool InsertEvent(engine::sql::Database& db, int64_t id, const NewEvent& e, bool fromOperator) {
  Text t = TextOf(e.kind, e.weekly);
  // The two languages fall back separately: an operator who gives one name gets the standard text
  // for the other.
  std::string name = e.name.empty() ? t.name : e.name;
  std::string nameEn = e.nameEn.empty() ? t.nameEn : e.nameEn;
  return db.Execute(
             "INSERT INTO event_list (event_id, weekly, kind, event_name, event_name_en, map_no, "
             "stage_set, ttl_start, ttl_end, description01, description02, description03, "
             "description01_en, description02_en, description03_en, operator) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {id, e.weekly ? 1 : 0, e.kind, name, nameEn, e.mapNo, e.stageSet,
              FormatUtcDateTime(e.start), FormatUtcDateTime(e.end), t.d1, t.d2, t.d3, t.d1En,
              t.d2En, t.d3En, fromOperator ? 1 : 0}) &&
         AddStandardRewards(db, id, e.kind, e.weekly);
}

}  // namespace

// Each statement can run again on an existing database without harm. The primary keys of the score
// and badge tables also carry the logic: INSERT OR IGNORE relies on them to leave a player's
// existing row alone. Note that updated is text in event_scores but whole seconds in period_scores
// and badges.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS event_list (
  event_id INTEGER PRIMARY KEY,
  weekly INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  event_name TEXT NOT NULL,
  event_name_en TEXT NOT NULL,
  map_no INTEGER NOT NULL DEFAULT 1,
  stage_set INTEGER NOT NULL DEFAULT 2,
  ttl_start TEXT NOT NULL,
  ttl_end TEXT NOT NULL,
  description01 TEXT, description02 TEXT, description03 TEXT,
  description01_en TEXT, description02_en TEXT, description03_en TEXT,
  active INTEGER NOT NULL DEFAULT 1,
  operator INTEGER NOT NULL DEFAULT 0,
  ended INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS event_list_period ON event_list (weekly, ttl_end);
CREATE INDEX IF NOT EXISTS event_list_open ON event_list (ended, ttl_end);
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
CREATE INDEX IF NOT EXISTS event_rewards_event ON event_rewards (event_id, id);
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
-- The same order without the tie-breakers, narrow, for counting the players ahead quickly.
CREATE INDEX IF NOT EXISTS event_scores_value ON event_scores (event_id, user_value01);
-- The best time-attack score of every player per period: 0 for all time, else the UTC day as
-- yyyymmdd.
CREATE TABLE IF NOT EXISTS period_scores (
  period INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (period, device_id)
);
CREATE INDEX IF NOT EXISTS period_scores_rank
  ON period_scores (period, score DESC, updated, device_id);
CREATE INDEX IF NOT EXISTS period_scores_value ON period_scores (period, score);
-- Badges, earned by the first ranks of each weekly event (kind 0: the one badge ranking).
CREATE TABLE IF NOT EXISTS badges (
  kind INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  badge_count INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (kind, device_id)
);
CREATE INDEX IF NOT EXISTS badge_rank ON badges (kind, badge_count DESC, updated, device_id);
)";

// The tm fields count years from 1900 and months from 0: year 124, month 2, day 5 gives 20240000 +
// 300 + 5 = 20240305. The key cannot meet period 0, which stands for all time.
int64_t DayKey(int64_t now) {
  std::time_t t = static_cast<std::time_t>(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Both ends of the period are included, and EndEvents takes an event when its end lies before now,
// so an event is still running in its last second. Among several that fit, the highest id wins
// after the operator's come first.
std::optional<engine::sql::Row> CurrentEvent(engine::sql::Database& db, bool weekly, int64_t now) {
  std::string at = FormatUtcDateTime(now);
  return db.QueryFirst(
      "SELECT * FROM event_list WHERE weekly = ? AND active > 0 AND ttl_start <= ? AND "
      "ttl_end >= ? ORDER BY operator DESC, event_id DESC LIMIT 1",
      {weekly ? 1 : 0, at, at});
}

// Looks before it writes, so the usual upload costs one query. The answer can still be none, for
// instance when the rotation's row is set inactive.
std::optional<engine::sql::Row> RunningEvent(engine::sql::Database& db, bool weekly, int64_t now) {
  if (auto e = CurrentEvent(db, weekly, now)) return e;
  EnsureRotation(db, weekly, now);
  return CurrentEvent(db, weekly, now);
}

std::optional<engine::sql::Row> EventById(engine::sql::Database& db, int64_t id) {
  return db.QueryFirst("SELECT * FROM event_list WHERE event_id = ?", {id});
}

// Needs the given event's start, so an unknown id answers none. A rotation week ends one second
// before the next begins, which lets the strict comparison find the week just before.
std::optional<engine::sql::Row> PreviousWeekly(engine::sql::Database& db, int64_t beforeId) {
  auto current = EventById(db, beforeId);
  if (!current) return std::nullopt;
  return db.QueryFirst(
      "SELECT * FROM event_list WHERE weekly = 1 AND ttl_end < ? ORDER BY ttl_end DESC LIMIT 1",
      {current->GetText("ttl_start")});
}

bool AddStandardRewards(engine::sql::Database& db, int64_t id, int kind, bool weekly) {
  // Weekly decides before the kind here too. The reference leads to a static list, so nothing is
  // copied.
  const auto& tiers = weekly ? WeeklyTiers() : kind == Stage ? StageTiers() : ScoreTiers();
  for (const Tier& t : tiers) {
    if (!db.Execute("INSERT INTO event_rewards (event_id, pt_start, pt_end, present_cat, "
                    "present_id, present_volume, description, description_en) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, t.start, t.end, t.category, t.item, t.amount, t.text, t.textEn}))
      return false;
  }
  return true;
}

// The id follows from the time, so repeated calls within one period find the row already there and
// write nothing.
int64_t EnsureRotation(engine::sql::Database& db, bool weekly, int64_t now) {
  NewEvent e;
  e.weekly = weekly;
  int64_t id = 0;
  if (weekly) {
    // For now = 1000000: (1000000 - 345600) / 604800 = 1, so the id is 2000001, the odd week makes
    // an accumulation event, and it runs from 950400 to 1555199.
    int64_t week = (now - kFirstMonday) / kWeek;
    id = kWeeklyBase + week;
    e.kind = week % 2 == 0 ? Score : Accumulation;
    e.start = kFirstMonday + week * kWeek;
    // The end is the last second that still counts; without the - 1 two events would both cover
    // the moment of change.
    e.end = e.start + kWeek - 1;
  } else {
    // For now = 1000000 and periods of 259200 seconds this is 3: id 1000003, a score event from
    // 777600 to 1036799.
    int64_t period = now / (kRotationDays * kDay);
    id = kRotationBase + period;
    // Relies on the values of Kind being 0, 1 and 2 without a gap.
    e.kind = static_cast<int>(period % 3);
    e.start = period * kRotationDays * kDay;
    e.end = e.start + kRotationDays * kDay - 1;
    // Each stage event of the rotation plays another map and stage set.
    e.mapNo = 1 + static_cast<int>((period / 3) % 7);
    // Maps run from 1 to 7 and stage sets from 2 to 5. As 7 and 4 share no divisor, 28 stage
    // events pass before a pair comes back.
    e.stageSet = 2 + static_cast<int>((period / 3) % 4);
  }
  if (!EventById(db, id)) InsertEvent(db, id, e, false);
  return id;
}

// The rotation rows are written even while an operator event covers the moment, as EnsureRotation
// looks just for its own id; so one is ready if the operator's event ends first.
void Advance(engine::sql::Database& db, int64_t now) {
  EnsureRotation(db, false, now);
  EnsureRotation(db, true, now);
  EndEvents(db, now);
}

std::optional<int64_t> AddEvent(engine::sql::Database& db, const NewEvent& event) {
  // The kind is checked against the two ends of the enum. A weekly stage event is refused because
  // the weekly tiers are ranks, not stages.
  if (event.kind < Score || event.kind > Accumulation || (event.weekly && event.kind == Stage) ||
      event.end <= event.start || event.mapNo < 1 || event.stageSet < 1)
    return std::nullopt;
  int64_t low = event.weekly ? kWeeklyOperatorBase : kOperatorBase;
  // The upper bound is not part of the range, so score events added here are numbered without
  // regard to the rotation's higher ids.
  int64_t high = event.weekly ? INT64_MAX : kRotationBase;
  auto last = db.QueryFirst(
      "SELECT COALESCE(MAX(event_id), 0) AS n FROM event_list WHERE event_id >= ? AND event_id < ?",
      {low, high});
  // An empty range gives max(100, 0 + 1) = 100 for a score event; with 104 as the last id the next
  // is 105.
  int64_t id = std::max(low, (last ? last->GetInt64("n") : 0) + 1);
  // The event and its rewards are committed together, so an event does not appear with half its
  // tiers.
  engine::sql::Transaction tx(db);
  if (!tx.ok() || !InsertEvent(db, id, event, true) || !tx.Commit()) return std::nullopt;
  return id;
}

// A new player's row is written by the insert, and the update then finds nothing smaller. With 500
// stored and 700 uploaded the insert is ignored and the update raises it. value02 moves with
// value01: a better value02 beside an equal value01 is not kept.
bool KeepBest(engine::sql::Database& db, int64_t eventId, const std::string& device,
              int64_t value01, int64_t value02) {
  std::string now = UtcDateTime();
  return db.Execute(
             "INSERT OR IGNORE INTO event_scores (event_id, device_id, user_value01, "
             "user_value02, updated) VALUES (?, ?, ?, ?, ?)",
             {eventId, device, value01, value02, now}) &&
         db.Execute(
             "UPDATE event_scores SET user_value01 = ?, user_value02 = ?, updated = ? "
             "WHERE event_id = ? AND device_id = ? AND user_value01 < ?",
             {value01, value02, now, eventId, device, value01});
}

bool KeepPeriodBest(engine::sql::Database& db, const std::string& device, int64_t score,
                    int64_t now) {
  // Nothing to keep is no failure: an accumulation upload below the stored total gives a negative
  // play, and its upload still succeeds.
  if (score <= 0) return true;
  // The braces around 0 give both entries the same type, which the list needs.
  for (int64_t period : {int64_t{0}, DayKey(now)}) {
    // The row starts at 0 and the score is above 0 here, so the update that follows also fills a
    // new row.
    if (!db.Execute("INSERT OR IGNORE INTO period_scores (period, device_id, score, updated) "
                    "VALUES (?, ?, 0, ?)",
                    {period, device, now}) ||
        !db.Execute("UPDATE period_scores SET score = ?, updated = ? WHERE period = ? AND "
                    "device_id = ? AND score < ?",
                    {score, now, period, device, score}))
      return false;
  }
  return true;
}

}  // namespace server::events
