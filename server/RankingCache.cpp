/*
 * Keeps finished ranking pages in one map for the process and decides by version numbers whether a
 * kept page may still be served. The schema plants triggers that raise a board's number on writes;
 * CachedTopOf reads the numbers first, compares them with those stored beside the page, and on a
 * mismatch reads the rows again and replaces the page. One mutex guards the map, but it is not
 * held while a page is read and written out.
 */
#include "RankingCache.h"

#include <map>
#include <mutex>
#include <tuple>

namespace server {
namespace {

constexpr const RankingBoard* kBoards[] = {&kEventBoard, &kWorldBoard, &kPeriodBoard, &kBadgeBoard};
// The row that holds the file's own random number, and the one of the players' names.
constexpr const char* kIdentity = "";
constexpr const char* kNames = "users";
// Kept pages, across every database of the process: a page is a few tens of KiB.
constexpr size_t kPagesMax = 64;

std::string Bump(const std::string& board) {
  return "UPDATE ranking_versions SET n = n + 1 WHERE board = '" + board + "';";
}

// `updateOf` and `when` are pasted in as given, so each is either empty or starts with its own
// space. Empty ones make every update of the table count, even one that changes nothing.
std::string Triggers(const std::string& table, const std::string& updateOf,
                     const std::string& when) {
  std::string out;
  for (const char* event : {"INSERT", "DELETE"})
    out += "CREATE TRIGGER IF NOT EXISTS " + table + "_version_" + event + " AFTER " + event +
           " ON " + table + " BEGIN " + Bump(table) + " END;\n";
  out += "CREATE TRIGGER IF NOT EXISTS " + table + "_version_update AFTER UPDATE" + updateOf +
         " ON " + table + when + " BEGIN " + Bump(table) + " END;\n";
  return out;
}

struct Versions {
  int64_t identity = 0, board = 0, names = 0;
  bool operator==(const Versions&) const = default;
};

struct Kept {
  Versions versions;
  std::shared_ptr<const RankingPage> page;
};

// (database identity, board table, key, limit, format)
using PageKey = std::tuple<int64_t, std::string, int64_t, int, std::string>;

std::mutex g_mutex;
std::map<PageKey, Kept> g_pages;

// A missing number gives none, and the caller then builds a page without keeping it.
std::optional<Versions> ReadVersions(engine::sql::Database& db, const RankingBoard& b) {
  auto row = db.QueryFirst(
      "SELECT (SELECT n FROM ranking_versions WHERE board = ?) AS id, (SELECT n FROM "
      "ranking_versions WHERE board = ?) AS b, (SELECT n FROM ranking_versions WHERE board = ?) "
      "AS u",
      {kIdentity, std::string(b.table), kNames});
  if (!row || row->IsNull("id") || row->IsNull("b") || row->IsNull("u")) return std::nullopt;
  return Versions{row->GetInt64("id"), row->GetInt64("b"), row->GetInt64("u")};
}

}  // namespace

std::string RankingVersionSchema() {
  // INSERT OR IGNORE leaves existing numbers alone, so the random identity is drawn once and the
  // counts go on across restarts.
  std::string out = R"(BEGIN;
CREATE TABLE IF NOT EXISTS ranking_versions (
  board TEXT PRIMARY KEY,
  n INTEGER NOT NULL
) WITHOUT ROWID;
INSERT OR IGNORE INTO ranking_versions (board, n) VALUES ('', random());
INSERT OR IGNORE INTO ranking_versions (board, n) VALUES ('users', 0);
)";
  for (const RankingBoard* b : kBoards) {
    out += "INSERT OR IGNORE INTO ranking_versions (board, n) VALUES ('" + std::string(b->table) +
           "', 0);\n";
    out += Triggers(b->table, "", "");
  }
  // A page shows the players' names and countries, found by their device.
  out += Triggers(kNames, " OF device_id, user_name, country_code",
                  " WHEN old.device_id IS NOT new.device_id OR old.user_name IS NOT new.user_name "
                  "OR old.country_code IS NOT new.country_code");
  return out + "COMMIT;\n";
}

std::shared_ptr<const RankingPage> CachedTopOf(engine::sql::Database& db, const RankingBoard& board,
                                               int64_t key, int limit, const char* format,
                                               const RankingPageWriter& write) {
  // Taken before the rows: read afterwards, new versions could be stored with older rows.
  auto versions = ReadVersions(db, board);
  if (versions) {
    std::lock_guard lock(g_mutex);
    auto it = g_pages.find(PageKey{versions->identity, board.table, key, limit, format});
    if (it != g_pages.end() && it->second.versions == *versions) return it->second.page;
  }
  auto page = std::make_shared<RankingPage>();
  page->players = TopOf(db, board, key, limit);
  page->text = write(page->players);
  if (!versions) return page;
  std::lock_guard lock(g_mutex);
  PageKey k{versions->identity, board.table, key, limit, format};
  // At 64 pages a new key pushes out the map's first one, the lowest in key order and not the
  // oldest. A key already present is overwritten, so it needs no room.
  if (g_pages.size() >= kPagesMax && g_pages.find(k) == g_pages.end())
    g_pages.erase(g_pages.begin());
  g_pages[k] = Kept{*versions, page};
  return page;
}

}  // namespace server
