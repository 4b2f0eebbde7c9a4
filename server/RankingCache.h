#pragma once
// The first page of a ranking, read once and kept for every reader until a write touches it: a
// page of a hundred players costs its rows, their names and their JSON on every read, while the
// rankings change only with uploads. Each ranking table, and the players' names and countries,
// have a version in the database (`ranking_versions`, moved on by triggers in the same
// transaction as the change, whoever writes it); a reader takes the versions in its own snapshot
// and uses a kept page only when it was read at the same versions, so a reply after a committed
// write always shows it. A random number per database file tells one file's versions from
// another's (several servers in one process, or a file made anew at the same path).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RankingBoard.h"
#include "engine/Database.h"

namespace server {

// The versions' table and the triggers of every ranking table and of the players' names; after
// those tables' own schema.
std::string RankingVersionSchema();

struct RankingPage {
  std::vector<RankedPlayer> players;  // ranked, in order
  std::string text;                   // the players as the page's writer puts them
};
using RankingPageWriter = std::function<std::string(const std::vector<RankedPlayer>&)>;

// The first `limit` players of `board`/`key` and their text by `write` (`format` names it: one
// board may be written in several ways), from the kept page when nothing it shows has changed
// since it was read, else read now and kept. Inside the caller's read snapshot.
std::shared_ptr<const RankingPage> CachedTopOf(engine::sql::Database& db, const RankingBoard& board,
                                               int64_t key, int limit, const char* format,
                                               const RankingPageWriter& write);

}  // namespace server
