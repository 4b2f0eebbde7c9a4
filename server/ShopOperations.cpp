// The item log: one row per item the game reports bought, used, found or won, with the diamond
// balance around it. Every number must be a whole decimal number; a record with anything else
// is refused whole, so the table only ever holds what the game meant.
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "Routes.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS user_items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL,
  item_category INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  coin_type INTEGER NOT NULL,
  coin_usage INTEGER NOT NULL,
  coin_before INTEGER NOT NULL,
  coin_after INTEGER NOT NULL,
  user_state01 INTEGER NOT NULL,
  user_state02 INTEGER NOT NULL,
  user_state03 INTEGER NOT NULL,
  app_ver TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS user_items_by_device ON user_items (device_id, item_category);
)";

constexpr std::array<const char*, 9> kNumbers = {"item_category", "item_id",      "coin_type",
                                                 "coin_usage",    "coin_before",  "coin_after",
                                                 "user_state01",  "user_state02", "user_state03"};

nlohmann::json Answer(bool ok) {
  return {{"status", ok}, {"result", ok}, {"count", ok ? 1 : 0}, {"eof", true}};
}

nlohmann::json InsertUserItems(const Form& form, engine::sql::Database& db) {
  constexpr int64_t kMissing = INT64_MIN;
  std::vector<engine::sql::Param> values = {form.Get("device_id")};
  for (const char* name : kNumbers) {
    int64_t v = form.GetInt(name, kMissing);
    if (v == kMissing) return Answer(false);
    values.emplace_back(v);
  }
  values.emplace_back(form.Get("app_ver"));
  values.emplace_back(UtcSeconds());
  bool ok = db.Execute(
      "INSERT INTO user_items (device_id, item_category, item_id, coin_type, coin_usage, "
      "coin_before, coin_after, user_state01, user_state02, user_state03, app_ver, created) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      values);
  return Answer(ok);
}

}  // namespace

void RegisterShopOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kMainRoot, "history/insertUserItems", InsertUserItems);
}

}  // namespace server
