// The global rankings: the star totals of the Normal and Difficult worlds ("battle/loadUserRank2",
// uploaded by "battle/updateUserScore2"), the world ranking of time-attack scores by period
// ("battle/loadRankingList": all time, today, yesterday in UTC days) and the badge ranking
// ("battle/loadBadgeRankingList"). Each is read off its ranking index (RankingBoard.h).
#include "EventStore.h"
#include "RankBands.h"
#include "RankingBoard.h"
#include "RankingCache.h"
#include "Routes.h"
#include "engine/Json.h"

namespace server {
namespace {

using engine::sql::Database;
constexpr int kListMax = 100;

// The list is the same for every reader: kept between them (RankingCache.h).
std::string RankList(Database& db, const RankingBoard& board, std::optional<int64_t> key,
                     const std::string& device) {
  std::string list = "[]";
  nlohmann::json self = {{"selfRank", 0}, {"selfScore", 0}, {"selfScore2", 0}};
  if (key) {
    list = CachedTopOf(db, board, *key, kListMax, "list",
                       [](const std::vector<RankedPlayer>& players) {
                         nlohmann::json out = nlohmann::json::array();
                         for (const auto& p : players) {
                           out.push_back({{"rankNo", p.rank},
                                          {"point", p.value},
                                          {"point2", p.value2},
                                          {"userName", p.name.empty() ? "Player" : p.name},
                                          {"countryCode", p.country},
                                          {"insertTime", p.time}});
                         }
                         return engine::DumpJson(out);
                       })
               ->text;
    if (auto own = OwnRank(db, board, *key, device)) {
      self["selfRank"] = own->rank;
      self["selfScore"] = own->value;
      self["selfScore2"] = own->value2;
    }
  }
  return ObjectText({{"eof", "true"},
                     {"rankList", std::move(list)},
                     {"selfRank", self["selfRank"].dump()},
                     {"selfScore", self["selfScore"].dump()},
                     {"selfScore2", self["selfScore2"].dump()}});
}

std::string LoadUserRank2(const Form& form, Database& db) {
  auto category = ParseInteger(form.Get("category_id"));
  if (category && *category != 1 && *category != 2) category.reset();
  return RankList(db, kWorldBoard, category, form.Get("device_id"));
}

std::string LoadRankingList(const Form& form, Database& db) {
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

std::string LoadBadgeRankingList(const Form& form, Database& db) {
  return RankList(db, kBadgeBoard, 0, form.Get("device_id"));
}

}  // namespace

void RegisterRankingOperations(RouteTable& table) {
  // After every ranking table's own schema (registered before this).
  table.AddSchema(RankBandSchema());
  table.AddSchema(RankingVersionSchema());
  table.AddReadText(kMainRoot, "battle/loadUserRank2", LoadUserRank2);
  table.AddReadText(kMainRoot, "battle/loadRankingList", LoadRankingList);
  table.AddReadText(kMainRoot, "battle/loadBadgeRankingList", LoadBadgeRankingList);
}

}  // namespace server
