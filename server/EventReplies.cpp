/*
 * Builds the JSON answers for events, rewards and rankings from database rows, and takes in score
 * uploads. An upload goes through ReadUpload, which refuses bad values, and then StoreUpload,
 * which reads the old best before it writes and does no range check of its own. Rankings leave as
 * finished text rather than JSON values, so a page kept in the cache can be handed out without
 * being built again.
 */
#include "EventReplies.h"

#include <algorithm>

#include "EventStore.h"
#include "PlayerNames.h"
#include "RankingCache.h"
#include "WorldLimits.h"
#include "engine/Json.h"

namespace server::events {
namespace {

// A column that holds no text, such as a NULL description, becomes JSON null, so it stays distinct
// from an empty string.
nlohmann::json OptionalText(const engine::sql::Row& row, const char* column) {
  if (!row.IsText(column)) return nullptr;
  return row.GetText(column);
}

}  // namespace

nlohmann::json EventRecord(const engine::sql::Row& e, bool weekly) {
  // Start and end go out twice, under the event and the ttl names; both pairs read the same two
  // columns, so they cannot differ.
  nlohmann::json r = {{"eventId", e.GetInt64("event_id")},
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
  if (weekly) {
    r["ttlStartDatetimeEn"] = e.GetText("ttl_start") + " (UTC)";
    r["ttlEndDatetimeEn"] = e.GetText("ttl_end") + " (UTC)";
  }
  return r;
}

nlohmann::json RewardList(engine::sql::Database& db, int64_t eventId) {
  // Set up as an array from the start: a default JSON value would stay null for an event without
  // rewards.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r :
       db.Query("SELECT * FROM event_rewards WHERE event_id = ? ORDER BY id", {eventId})) {
    // The event id is text here, while EventRecord sends it as a number.
    list.push_back({{"id", r.GetInt64("id")},
                    {"eventId", std::to_string(eventId)},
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
  return list;
}

nlohmann::json RankEntry(const RankedPlayer& p, bool own) {
  return {{"deviceId", own ? p.device : ""},
          {"userRank", p.rank},
          {"userName", p.name.empty() ? "Player" : p.name},
          {"countryCode", p.country},
          {"updateDatetime", p.time},
          {"userValue", p.value},
          {"userValue2", p.value2}};
}

namespace {

// `device`: the asking player's, whose entry shows it; none for the text every reader shares.
std::string ListText(const std::vector<RankedPlayer>& players, const std::string* device) {
  nlohmann::json list = nlohmann::json::array();
  // The null test comes first, since the shared text is built with no device to compare.
  for (const auto& p : players) list.push_back(RankEntry(p, device && p.device == *device));
  return engine::DumpJson(list);
}

}  // namespace

EventRanking Ranking(engine::sql::Database& db, int64_t eventId, const std::string& device) {
  constexpr int kListMax = 100;
  EventRanking out;
  // The kept text shows no one's device; a player on the page gets it with their own.
  auto page = CachedTopOf(
      db, kEventBoard, eventId, kListMax, "event",
      [](const std::vector<RankedPlayer>& players) { return ListText(players, nullptr); });
  // The page's entries still hold their devices, although the kept text leaves them out, so the
  // asking player can be found here.
  bool onPage = std::any_of(page->players.begin(), page->players.end(),
                            [&](const RankedPlayer& p) { return p.device == device; });
  out.list = onPage ? ListText(page->players, &device) : page->text;
  // Looked up apart from the page, so a player ranked below it can still get an entry; with no
  // rank the text stays "null".
  if (auto own = OwnRank(db, kEventBoard, eventId, device))
    out.self = engine::DumpJson(RankEntry(*own, true));
  return out;
}

// A missing second value counts as 0, but one that does not parse refuses the whole upload.
std::optional<Upload> ReadUpload(const Form& form) {
  Upload u;
  u.device = form.Get("device_id");
  auto v1 = ParseInteger(form.Get("user_value01"));
  auto v2 = ParseInteger(form.Get("user_value02", "0"));
  // A score beyond any play is not a play's.
  if (u.device.empty() || !v1 || !v2 || *v1 < 0 || *v2 < 0 || *v1 > kScoreMax || *v2 > kGameIntMax)
    return std::nullopt;
  u.value01 = *v1;
  u.value02 = *v2;
  return u;
}

// An accumulation upload carries the new total, so the play is the growth: with 1000 stored and
// 1500 uploaded, 500 goes to the period ranking and maxScore is 1500.
nlohmann::json StoreUpload(engine::sql::Database& db, const engine::sql::Row& event,
                           const Upload& u, int64_t now) {
  int64_t id = event.GetInt64("event_id");
  int kind = event.GetInt("kind");
  int64_t before = 0;
  // Must be read before KeepBest writes, or a grown total would show a difference of 0. A first
  // upload finds no row and counts in full.
  if (auto old = db.QueryFirst(
          "SELECT user_value01 FROM event_scores WHERE event_id = ? AND device_id = ?",
          {id, u.device}))
    before = old->GetInt64("user_value01");
  bool ok = KeepBest(db, id, u.device, u.value01, u.value02);
  // A stage event's values are no play score, so they stay out of the period ranking.
  if (ok && kind != Stage) {
    int64_t play = kind == Accumulation ? u.value01 - before : u.value01;
    ok = KeepPeriodBest(db, u.device, play, now);
  }
  // The larger of the two is also what KeepBest leaves in the row, so no second read is needed.
  return {{"status", ok}, {"maxScore", std::max(before, u.value01)}, {"eof", true}};
}

}  // namespace server::events
