/*
 * Builds its SQL from the table and column names of a RankingBoard, so one set of queries serves
 * each ranking. A page and a player's own row share the same column list and row mapping. The page
 * numbers its rows as they arrive, while the own rank is worked out by counting who stands ahead.
 * Both must follow one order (value descending, then time, then device), or a player's place would
 * differ between the two.
 */
#include "RankingBoard.h"

#include "RankBands.h"
#include "Routes.h"

namespace server {
namespace {

// Ends in an open WHERE whose only `?` is the key: callers append "AND ..." and bind the key
// first.
std::string Columns(const RankingBoard& b) {
  std::string v2 = b.value2 ? std::string("t.") + b.value2 : std::string("0");
  return std::string("t.device_id AS device_id, t.") + b.value + " AS v, " + v2 + " AS v2, t." +
         b.updated +
         " AS t, COALESCE(u.user_name, '') AS user_name, COALESCE(u.country_code, '') AS "
         "country_code FROM " +
         b.table + " t LEFT JOIN users u ON u.device_id = t.device_id WHERE t." + b.key + " = ? ";
}

RankedPlayer FromRow(const engine::sql::Row& r, const RankingBoard& b) {
  RankedPlayer p;
  p.device = r.GetText("device_id");
  p.name = r.GetText("user_name");
  p.country = r.GetText("country_code");
  p.time = b.updatedIsSeconds ? FormatUtcDateTime(r.GetInt64("t")) : r.GetText("t");
  p.value = r.GetInt64("v");
  p.value2 = r.GetInt64("v2");
  return p;
}

int64_t Count(engine::sql::Database& db, const std::string& sql,
              const std::vector<engine::sql::Param>& params) {
  auto row = db.QueryFirst(sql, params);
  return row ? row->GetInt64("n") : 0;
}

}  // namespace

std::vector<RankedPlayer> TopOf(engine::sql::Database& db, const RankingBoard& b, int64_t key,
                                int limit) {
  std::string sql = "SELECT " + Columns(b) + "AND t." + b.value + " > 0 ORDER BY t." + b.value +
                    " DESC, t." + b.updated + ", t.device_id LIMIT ?";
  std::vector<RankedPlayer> out;
  int64_t rank = 0;
  for (const auto& r : db.Query(sql, {key, limit})) {
    out.push_back(FromRow(r, b));
    out.back().rank = ++rank;
  }
  return out;
}

std::optional<RankedPlayer> OwnRank(engine::sql::Database& db, const RankingBoard& b, int64_t key,
                                    const std::string& device) {
  auto row = db.QueryFirst("SELECT " + Columns(b) + "AND t.device_id = ?", {key, device});
  if (!row) return std::nullopt;
  RankedPlayer p = FromRow(*row, b);
  // Keeps rank 0, as TopOf leaves such rows out too.
  if (p.value <= 0) return p;
  std::string from = std::string("SELECT COUNT(*) AS n FROM ") + b.table + " WHERE " + b.key +
                     " = ? AND " + b.value;
  // Bound from the raw column, since p.time is already formatted text on boards with integer
  // times.
  engine::sql::Param when = b.updatedIsSeconds ? engine::sql::Param(row->GetInt64("t"))
                                               : engine::sql::Param(row->GetText("t"));
  // Higher values from the band counts; only the ties are counted off the index.
  int64_t ahead = CountAbove(db, b, key, p.value) +
                  Count(db, from + " = ? AND " + b.updated + " < ?", {key, p.value, when}) +
                  Count(db, from + " = ? AND " + b.updated + " = ? AND device_id < ?",
                        {key, p.value, when, device});
  // With values 50, 40, 40, 40, the last by time and device has 1 higher and 2 ties ahead: place
  // 4.
  p.rank = ahead + 1;
  return p;
}

}  // namespace server
