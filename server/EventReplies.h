#pragma once
// The JSON records the event operations answer, shared by the score event and its weekly twin
// (which only name some keys differently).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "RankingBoard.h"
#include "Routes.h"
#include "engine/Database.h"

namespace server::events {

nlohmann::json EventRecord(const engine::sql::Row& event, bool weekly);
nlohmann::json RewardList(engine::sql::Database& db, int64_t eventId);
// One ranking entry; other players' device ids are never sent.
nlohmann::json RankEntry(const RankedPlayer& p, bool own);
// As JSON texts: the list is kept between readers (RankingCache.h).
struct EventRanking {
  std::string self = "null";
  std::string list = "[]";
};
// The event's first hundred and the player's own entry.
EventRanking Ranking(engine::sql::Database& db, int64_t eventId, const std::string& device);
// A score upload's values ("user_value01", "user_value02"): whole numbers of 0 or more and a
// device, or none.
struct Upload {
  std::string device;
  int64_t value01 = 0, value02 = 0;
};
std::optional<Upload> ReadUpload(const Form& form);
// The upload into the event: the best value kept, and a time-attack play's score into the
// world ranking by period (an accumulation total counts by what the play added).
nlohmann::json StoreUpload(engine::sql::Database& db, const engine::sql::Row& event,
                           const Upload& upload, int64_t now);

}  // namespace server::events
