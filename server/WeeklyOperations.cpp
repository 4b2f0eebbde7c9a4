// The weekly event's operations ("battle_w/..."), twins of the score event's with their own
// keys: the running weekly event with "isSunday" on its last day, its rewards, this week's and
// last week's ranking, and the weekly score upload.
#include "EventReplies.h"
#include "EventStore.h"
#include "Routes.h"
#include "WorldLimits.h"

namespace server {
namespace {

using engine::sql::Database;

nlohmann::json LoadEventInfo(const Form& form, Database& db) {
  int64_t now = UtcSeconds();
  events::Advance(db, now);
  nlohmann::json reply = {{"eventInfoBean", nullptr},
                          {"eventInfoBean2", nullptr},
                          {"maxScore", 0},
                          {"isTtlStart", 0},
                          {"isSunday", 0},
                          {"eof", true}};
  auto e = events::CurrentEvent(db, true, now);
  if (!e) return reply;
  int64_t id = e->GetInt64("event_id");
  reply["eventInfoBean"] = events::EventRecord(*e, true);
  reply["isTtlStart"] = 1;
  // The last day of the week's period (a Sunday for the rotation).
  reply["isSunday"] = e->GetText("ttl_end").substr(0, 10) == UtcDateTime().substr(0, 10) ? 1 : 0;
  if (auto s = db.QueryFirst(
          "SELECT user_value01 FROM event_scores WHERE event_id = ? AND device_id = ?",
          {id, form.Get("device_id")}))
    reply["maxScore"] = s->GetInt64("user_value01");
  return reply;
}

nlohmann::json LoadEventRewards(const Form& form, Database& db) {
  auto id = ParseInteger(form.Get("event_id"));
  return {{"eventRewardList", id ? events::RewardList(db, *id) : nlohmann::json::array()},
          {"eof", true}};
}

// "type_id" "0" this week (the event asked for), "1" the weekly event before it.
std::string LoadEventUserRank(const Form& form, Database& db) {
  auto id = ParseInteger(form.Get("event_id"));
  events::EventRanking r;
  if (id && form.Get("type_id") == "1") {
    auto previous = events::PreviousWeekly(db, *id);
    id = previous ? std::optional<int64_t>(previous->GetInt64("event_id")) : std::nullopt;
  }
  if (id) r = events::Ranking(db, *id, form.Get("device_id"));
  return ObjectText({{"selfRankDto", r.self}, {"eventRankList", r.list}, {"eof", "true"}});
}

nlohmann::json InsertUserScore(const Form& form, Database& db) {
  int64_t now = UtcSeconds();
  auto upload = events::ReadUpload(form);
  // The game reads the weekly best ("maxScore") into 32 bits.
  if (upload && upload->value01 > kGameIntMax) upload.reset();
  auto e = upload ? events::RunningEvent(db, true, now) : std::nullopt;
  if (!upload || !e) return {{"status", false}, {"eof", true}};
  return events::StoreUpload(db, *e, *upload, now);
}

}  // namespace

void RegisterWeeklyOperations(RouteTable& table) {
  table.AddGetWrite(kMainRoot, "battle_w/loadEventInfo", LoadEventInfo);
  table.AddRead(kMainRoot, "battle_w/loadEventRewards", LoadEventRewards);
  table.AddReadText(kMainRoot, "battle_w/loadEventUserRank", LoadEventUserRank);
  table.Add(kMainRoot, "battle_w/insertUserScore", InsertUserScore);
}

}  // namespace server
