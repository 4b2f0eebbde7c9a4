// The advertising side of the stand-in: the ad table the game draws its adverts from, the
// install-referrer types that get the referrer advert, and the collect route that keeps the
// analytics hits (so nothing leaves the machine unless the player sets another location).
//
// `ad_table` starts with a table of our own (once, when it is new and empty): the game's placements
// as its built-in table has them, the in-house adverts leading to our own site. The operator may
// change or empty it; while it is empty the reply carries no list, and the game keeps the table
// it has (its cache, or its built-in one). `referrer_types` starts with type 1.
#include "Routes.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ad_table (
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL DEFAULT 0,
  active INTEGER NOT NULL DEFAULT 1,
  state01 INTEGER NOT NULL DEFAULT 0,
  state02 INTEGER NOT NULL DEFAULT 0,
  state03 INTEGER NOT NULL DEFAULT 0,
  state04 INTEGER NOT NULL DEFAULT 0,
  state05 INTEGER NOT NULL DEFAULT 0,
  string01 TEXT NOT NULL DEFAULT '',
  string02 TEXT NOT NULL DEFAULT '',
  string03 TEXT NOT NULL DEFAULT '',
  string04 TEXT NOT NULL DEFAULT '',
  string05 TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS ad_table_seeded (done INTEGER PRIMARY KEY);
INSERT INTO ad_table (id, position, state01, state04, string01, string02)
  SELECT * FROM (
    SELECT 1 AS id, 0 AS position, 100 AS state01, 0 AS state04, '' AS string01, '' AS string02
    UNION ALL SELECT 8, 1, 20, 0, '', ''
    UNION ALL SELECT 1008, 2, 20, 0, '', ''
    UNION ALL SELECT 13, 3, 0, 100, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 14, 4, 0, 100, 'https://fizzmelt.example/', '新アプリ'
    UNION ALL SELECT 1014, 5, 0, 100, 'https://fizzmelt.example/', 'New App!'
    UNION ALL SELECT 15, 6, 5, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 1015, 7, 15, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 16, 8, 5, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 1016, 9, 15, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 17, 10, 5, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 1017, 11, 15, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 18, 12, 5, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 1018, 13, 15, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 19, 14, 5, 0, 'https://fizzmelt.example/', ''
    UNION ALL SELECT 1019, 15, 15, 0, 'https://fizzmelt.example/', '')
  WHERE NOT EXISTS (SELECT 1 FROM ad_table_seeded) AND NOT EXISTS (SELECT 1 FROM ad_table);
INSERT OR IGNORE INTO ad_table_seeded (done) VALUES (1);
CREATE TABLE IF NOT EXISTS referrer_types (referrer_type INTEGER PRIMARY KEY);
INSERT OR IGNORE INTO referrer_types (referrer_type) VALUES (1);
CREATE TABLE IF NOT EXISTS analytics_hits (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  received_at TEXT NOT NULL,
  hit_type TEXT NOT NULL DEFAULT '',
  client_id TEXT NOT NULL DEFAULT '',
  query TEXT NOT NULL
);
)";

nlohmann::json LoadAdTable(const Form&, engine::sql::Database& db) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : db.Query("SELECT * FROM ad_table ORDER BY position, id")) {
    nlohmann::json row = {{"id", r.GetInt64("id")}, {"active", r.GetInt64("active")}};
    for (const char* k : {"state01", "state02", "state03", "state04", "state05"})
      row[k] = r.GetInt64(k);
    for (const char* k : {"string01", "string02", "string03", "string04", "string05"})
      row[k] = r.GetText(k);
    list.push_back(std::move(row));
  }
  if (list.empty()) return {{"status", false}, {"eof", true}};
  return {{"list", list}, {"status", true}, {"eof", true}};
}

nlohmann::json LoadAdReferrerType(const Form&, engine::sql::Database& db) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : db.Query("SELECT referrer_type FROM referrer_types ORDER BY referrer_type"))
    list.push_back({{"referrerType", r.GetInt64("referrer_type")}});
  return {{"referrerTypeList", list}, {"status", true}, {"eof", true}};
}

// One measurement hit: its parameters as received (the query of a GET).
nlohmann::json Collect(const Form& form, engine::sql::Database& db) {
  db.Execute(
      "INSERT INTO analytics_hits (received_at, hit_type, client_id, query) VALUES (?, ?, ?, ?)",
      {UtcDateTime(), form.Get("t"), form.Get("cid"), FormAsJson(form).dump()});
  return {{"status", true}};
}

}  // namespace

void RegisterAdOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kCustomRoot, "ad/loadAdTable2", LoadAdTable);
  table.Add(kMainRoot, "referrer/loadAdReferrerType", LoadAdReferrerType);
  table.AddGetWrite(kMainRoot, "analytics/collect", Collect);
}

}  // namespace server
