// The global rankings: the star totals of the Normal and Difficult worlds ("battle/loadUserRank2",
// uploaded by "battle/updateUserScore2"), the world ranking of time-attack scores by period
// ("battle/loadRankingList": all time, today, yesterday in UTC days) and the badge ranking
// ("battle/loadBadgeRankingList"). Each is read off its ranking index (RankingBoard.h).
#include "EventStore.h"
#include "RankBands.h"
#include "RankingBoard.h"
#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;
constexpr int kListMax = 100;

nlohmann::json RankList(Database& db, const RankingBoard& board, std::optional<int64_t> key,
                        const std::string& device) {
  nlohmann::json list = nlohmann::json::array();
  nlohmann::json reply = {{"selfRank", 0}, {"selfScore", 0}, {"selfScore2", 0}, {"eof", true}};
  if (key) {
    for (const auto& p : TopOf(db, board, *key, kListMax)) {
      list.push_back({{"rankNo", p.rank},
                      {"point", p.value},
                      {"point2", p.value2},
                      {"userName", p.name.empty() ? "Player" : p.name},
                      {"countryCode", p.country},
                      {"insertTime", p.time}});
    }
    if (auto own = OwnRank(db, board, *key, device)) {
      reply["selfRank"] = own->rank;
      reply["selfScore"] = own->value;
      reply["selfScore2"] = own->value2;
    }
  }
  reply["rankList"] = list;
  return reply;
}

nlohmann::json LoadUserRank2(const Form& form, Database& db) {
  auto category = ParseInteger(form.Get("category_id"));
  if (category && *category != 1 && *category != 2) category.reset();
  return RankList(db, kWorldBoard, category, form.Get("device_id"));
}

nlohmann::json LoadRankingList(const Form& form, Database& db) {
  int64_t now = UtcSeconds();
  std::optional<int64_t> key;
  switch (form.GetInt("period", -1)) {
    case 0:
      key = 0;
      break;
    case 1:
      key = events::DayKey(now);
      break;
    case 2:
      key = events::DayKey(now - 86400);
      break;
    default:
      break;
  }
  return RankList(db, kPeriodBoard, key, form.Get("device_id"));
}

nlohmann::json LoadBadgeRankingList(const Form& form, Database& db) {
  return RankList(db, kBadgeBoard, 0, form.Get("device_id"));
}

}  // namespace

void RegisterRankingOperations(RouteTable& table) {
  // After every ranking table's own schema (registered before this).
  table.AddSchema(RankBandSchema());
  table.AddRead(kMainRoot, "battle/loadUserRank2", LoadUserRank2);
  table.AddRead(kMainRoot, "battle/loadRankingList", LoadRankingList);
  table.AddRead(kMainRoot, "battle/loadBadgeRankingList", LoadBadgeRankingList);
}

}  // namespace server
