#pragma once
// How many players of a ranking have a higher value, in logarithmic time. An index range count
// walks every entry it counts (SQLite's b-trees keep no subtree sizes), so the last of a million
// players would wait for a million steps. Instead every ranking keeps counts per value band at
// sixteen levels, each level's bands sixteen times wider than the last (the value shifted right
// by 4 bits per level); the players above a value are then the bands just above its own at each
// level inside the same wider band: at most 15 counts per level. The ranking tables' triggers
// keep the counts, so every way of writing a score keeps them true.
#include <cstdint>
#include <string>

#include "RankingBoard.h"
#include "engine/Database.h"

namespace server {

inline constexpr int kRankBandLevels = 16;
inline constexpr int kRankBandBits = 4;

// The counts' table, the triggers of every board, and the counts of the rows already there
// (once, the first time the schema meets them), in one transaction.
std::string RankBandSchema();
// The players of `key` with a value above `value` (only values above 0 are ranked).
int64_t CountAbove(engine::sql::Database& db, const RankingBoard& board, int64_t key,
                   int64_t value);

}  // namespace server
