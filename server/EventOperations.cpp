// The score event's operations ("battle/..."): which event runs, its rewards, its ranking (also
// the stage event's for the global rankings, "type_id" 12, with the stages reached) and the
// score upload. Loading the event moves the calendar on (EventStore.h), so it is a writer.
#include "EventReplies.h"
#include "EventStore.h"
#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;

// The game's store page, where a player whose game is too old for an event gets the new one
// (the same page the game's invitations link to).
constexpr const char* kStorePage = "https://fizzmelt.example/app";

nlohmann::json LoadCurrentEvent(const Form& form, Database& db) {
  int64_t now = UtcSeconds();
  events::Advance(db, now);
  nlohmann::json reply = {{"EventInfoBean", nullptr},
                          {"EventInfoBean2", nullptr},
                          {"eventUserValue01", 0},
                          {"isTtlStart", 0},
                          {"marketURL", kStorePage},
                          {"marketURLiOS", ""},
                          {"eof", true}};
  auto e = events::CurrentEvent(db, false, now);
  if (!e) return reply;
  int64_t id = e->GetInt64("event_id");
  reply["EventInfoBean"] = events::EventRecord(*e, false);
  reply["isTtlStart"] = 1;
  if (auto s = db.QueryFirst(
          "SELECT user_value01 FROM event_scores WHERE event_id = ? AND device_id = ?",
          {id, form.Get("device_id")}))
    reply["eventUserValue01"] = s->GetInt64("user_value01");
  return reply;
}

nlohmann::json LoadEventRewards(const Form& form, Database& db) {
  auto id = ParseInteger(form.Get("event_id"));
  return {{"EventRewardBeanList", id ? events::RewardList(db, *id) : nlohmann::json::array()},
          {"eof", true}};
}

std::string LoadEventUserRank(const Form& form, Database& db) {
  auto id = ParseInteger(form.Get("event_id"));
  events::EventRanking r;
  if (id) r = events::Ranking(db, *id, form.Get("device_id"));
  return ObjectText(
      {{"SelfUserRankDto", r.self}, {"EventUserRankDtoList", r.list}, {"eof", "true"}});
}

// A play's score (a stage event's stars and stages, an accumulation total) for the running
// event; the best one is kept and answered as "maxScore".
nlohmann::json InsertEventUserScore(const Form& form, Database& db) {
  int64_t now = UtcSeconds();
  auto upload = events::ReadUpload(form);
  auto e = upload ? events::RunningEvent(db, false, now) : std::nullopt;
  if (!upload || !e) return {{"status", false}, {"eof", true}};
  return events::StoreUpload(db, *e, *upload, now);
}

}  // namespace

void RegisterEventOperations(RouteTable& table) {
  table.AddSchema(events::kSchema);
  // Loading the event writes the calendar, and as before a GET loads it too.
  table.AddGetWrite(kMainRoot, "battle/LoadCurrentEvent", LoadCurrentEvent);
  table.AddRead(kMainRoot, "battle/LoadEventRewards", LoadEventRewards);
  table.AddReadText(kMainRoot, "battle/LoadEventUserRank", LoadEventUserRank);
  table.Add(kMainRoot, "battle/insertEventUserScore", InsertEventUserScore);
}

}  // namespace server
