#pragma once
// A ranking read off its index: every ranking table has one row per player and key (an event,
// a world, a period, the badges) and an index on (key, value DESC, time, device), so a page is
// the first rows of the index and a player's rank the count of the rows ahead of theirs: the
// higher values from the band counts (RankBands.h), the ties off the index, never a sort. Ties go
// to whoever reached the value first, so the list order and the own rank always agree and no two
// players share a place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Database.h"

namespace server {

struct RankingBoard {
  const char* table;
  const char* key;
  const char* value;
  const char* value2;  // nullptr: the table has no second value
  const char* updated;
  bool updatedIsSeconds;  // an integer time (formatted for the reply) or the text itself
};

inline constexpr RankingBoard kEventBoard{"event_scores", "event_id", "user_value01",
                                          "user_value02", "updated",  false};
inline constexpr RankingBoard kWorldBoard{"world_score", "category_id", "user_score",
                                          "user_score2", "updated",     true};
inline constexpr RankingBoard kPeriodBoard{"period_scores", "period",  "score",
                                           nullptr,         "updated", true};
inline constexpr RankingBoard kBadgeBoard{"badges", "kind",    "badge_count",
                                          nullptr,  "updated", true};

struct RankedPlayer {
  std::string device, name, country, time;
  int64_t value = 0, value2 = 0;
  int64_t rank = 0;  // 0: not ranked (no value above 0)
};

// The first `limit` players with a value above 0, in ranking order.
std::vector<RankedPlayer> TopOf(engine::sql::Database& db, const RankingBoard& board, int64_t key,
                                int limit);
// The player's own row with their place; none when they have no row.
std::optional<RankedPlayer> OwnRank(engine::sql::Database& db, const RankingBoard& board,
                                    int64_t key, const std::string& device);

}  // namespace server
