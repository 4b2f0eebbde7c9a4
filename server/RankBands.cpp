/*
 * Keeps, for each ranking board, counts of its positive scores in bands of several widths, so that
 * a rank is found by adding a few ranges of counts instead of scanning the board. RankBandSchema
 * writes the tables, the triggers that keep the counts in step with the board's rows, and a first
 * count of older rows; CountAbove reads them. Both sides must cut bands alike, and a board already
 * marked as built is not recounted when the band constants change.
 */
#include "RankBands.h"

namespace server {
namespace {

// A board missing here gets no triggers, and CountAbove would find nothing for it.
constexpr const RankingBoard* kBoards[] = {&kEventBoard, &kWorldBoard, &kPeriodBoard, &kBadgeBoard};

std::string Shifted(const std::string& value, int level) {
  return "(" + value + " >> " + std::to_string(level * kRankBandBits) + ")";
}

// The statements that add `delta` to the bands of the row `row` ("new" or "old") of a trigger.
std::string Adjust(const RankingBoard& b, const std::string& row, int delta) {
  std::string table = b.table, key = row + "." + b.key, value = row + "." + b.value;
  std::string out;
  for (int level = 0; level < kRankBandLevels; ++level) {
    std::string band = Shifted(value, level), lv = std::to_string(level);
    // The band's row is made with a count of 0 first, so the update below has something to raise.
    // Scores of 0 or less are left out both ways: a change from 0 to 50 takes nothing away and
    // adds one.
    if (delta > 0)
      out += "INSERT OR IGNORE INTO rank_bands (board, board_key, level, band, n) SELECT '" +
             table + "', " + key + ", " + lv + ", " + band + ", 0 WHERE " + value + " > 0;\n";
    out += "UPDATE rank_bands SET n = n " + std::string(delta > 0 ? "+" : "-") +
           " 1 WHERE board = '" + table + "' AND board_key = " + key + " AND level = " + lv +
           " AND band = " + band + " AND " + value + " > 0;\n";
  }
  return out;
}

std::string BoardSchema(const RankingBoard& b) {
  std::string t = b.table, k = b.key, v = b.value;
  std::string out;
  out += "CREATE TRIGGER IF NOT EXISTS " + t + "_bands_insert AFTER INSERT ON " + t + " BEGIN\n" +
         Adjust(b, "new", 1) + "END;\n";
  out += "CREATE TRIGGER IF NOT EXISTS " + t + "_bands_delete AFTER DELETE ON " + t + " BEGIN\n" +
         Adjust(b, "old", -1) + "END;\n";
  // IS NOT also compares NULLs, and an update that changes neither key nor value leaves the counts
  // alone.
  out += "CREATE TRIGGER IF NOT EXISTS " + t + "_bands_update AFTER UPDATE OF " + k + ", " + v +
         " ON " + t + " WHEN old." + k + " IS NOT new." + k + " OR old." + v + " IS NOT new." + v +
         " BEGIN\n" + Adjust(b, "old", -1) + Adjust(b, "new", 1) + "END;\n";
  // The rows written before the counts were kept, counted once.
  for (int level = 0; level < kRankBandLevels; ++level) {
    out += "INSERT INTO rank_bands (board, board_key, level, band, n) SELECT '" + t + "', " + k +
           ", " + std::to_string(level) + ", " + Shifted(v, level) + ", COUNT(*) FROM " + t +
           " WHERE " + v + " > 0 AND NOT EXISTS (SELECT 1 FROM rank_bands_built WHERE board = '" +
           t + "') GROUP BY " + k + ", " + Shifted(v, level) + ";\n";
  }
  // Marked only after every level is filled: set earlier, it would make the remaining levels skip
  // their first count.
  out += "INSERT OR IGNORE INTO rank_bands_built (board) VALUES ('" + t + "');\n";
  return out;
}

}  // namespace

// One transaction, so that the triggers, the first count and the mark take effect together.
std::string RankBandSchema() {
  std::string out = R"(BEGIN;
CREATE TABLE IF NOT EXISTS rank_bands (
  board TEXT NOT NULL,
  board_key INTEGER NOT NULL,
  level INTEGER NOT NULL,
  band INTEGER NOT NULL,
  n INTEGER NOT NULL,
  PRIMARY KEY (board, board_key, level, band)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS rank_bands_built (board TEXT PRIMARY KEY) WITHOUT ROWID;
)";
  for (const RankingBoard* b : kBoards) out += BoardSchema(*b);
  return out + "COMMIT;\n";
}

int64_t CountAbove(engine::sql::Database& db, const RankingBoard& b, int64_t key, int64_t value) {
  // A negative value would look only among negative bands, which hold no counts; as 0 it has every
  // positive score above it.
  if (value < 0) value = 0;
  int64_t above = 0;
  const std::string sql =
      "SELECT COALESCE(SUM(n), 0) AS n FROM rank_bands WHERE board = ? AND board_key = ? AND level "
      "= ? "
      "AND band > ? AND band <= ?";
  // Each level counts the bands above the value's own within the same parent band, and the next
  // level goes on from there. With 4 bits, value 291 takes 292 to 303 at level 0, 304 to 511 at
  // level 1 and 512 to 4095 at level 2. The levels together must therefore span the highest score
  // stored.
  for (int level = 0; level < kRankBandLevels; ++level) {
    int64_t band = value >> (level * kRankBandBits);
    int64_t last = band | ((int64_t{1} << kRankBandBits) - 1);
    if (band == last) continue;  // no wider neighbour above it inside the same parent band
    auto row = db.QueryFirst(sql, {std::string(b.table), key, int64_t{level}, band, last});
    if (row) above += row->GetInt64("n");
  }
  return above;
}

}  // namespace server
