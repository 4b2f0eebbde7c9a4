// The house part of the backup: the owned cats and, per furniture category, which items are
// owned or placed. The game uploads them beside the player record and gets them back with the
// restore; a device transfer moves them with the account.
#include <optional>

#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;
using nlohmann::json;

// Stores each device's cats and furniture in two tables and gives them back for a restore. An
// upload replaces the whole list it covers: its fields are parsed and the device checked first,
// then the old rows are deleted and the new ones inserted in one transaction. AddHouseBackup reads
// the rows into a caller's reply, and MoveHouseBackup gives them another device id; both work on
// the caller's connection and open no transaction themselves. The kFurniture table drives the
// upload routes as well as the restore arrays, so one entry there serves both directions.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS house_cats (
  device_id TEXT NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  st01 INTEGER NOT NULL, st02 INTEGER NOT NULL, st03 INTEGER NOT NULL,
  st04 INTEGER NOT NULL, st05 INTEGER NOT NULL,
  no INTEGER NOT NULL,
  use_flag INTEGER NOT NULL,
  PRIMARY KEY (device_id, position)
);
CREATE TABLE IF NOT EXISTS house_items (
  device_id TEXT NOT NULL,
  category INTEGER NOT NULL,
  item_no INTEGER NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (device_id, category, item_no)
);
)";

// Furniture categories: the upload's operation, the field code ("h" + item + "_1") and the
// array the restore answers with.
struct Furniture {
  // Stored in house_items as part of the key: a changed number would no longer find the rows
  // already saved.
  int category;
  // May be empty, which makes the fields "1_1", "2_1" and so on. Two categories can share that
  // form because each has its own operation.
  const char* code;
  const char* operation;
  const char* array;
};
const Furniture kFurniture[] = {
    {2, "h", "user/updateHouseStatus", "h1Array"},
    {3, "b", "user/updateBowlStatus", "b1Array"},
    {4, "t", "user/updateTrimStatus", "t1Array"},
    {5, "f", "user/updateFroolStatus", "f1Array"},
    {6, "", "user/updateCurtainStatus", "ct1Array"},
    {7, "fd", "user/updateFoodStatus", "fd1Array"},
    {8, "w", "user/updateWallStatus", "w1Array"},
    {9, "wd", "user/updateWindowStatus", "wd1Array"},
    {10, "", "user/updateMatStatus", "m1Array"},
    {11, "d", "user/updateDangleStatus", "d1Array"},
    {12, "to", "user/updateToyStatus", "to1Array"},
};
// Fields past this number are not read, and the upload still succeeds; too many cats, by contrast,
// refuse the whole upload.
constexpr int kMaxItems = 256;
constexpr size_t kMaxCats = 4096;

// Dispatch sends a refusal with HTTP status 200 too, so a failed upload shows in these fields and
// not in the status code.
json Answer(bool ok) {
  return {{"status", ok}, {"result", ok}, {"count", ok ? 1 : 0}, {"eof", true}};
}

// A device whose account waits for a restore keeps its backup as it is.
bool Accepts(Database& db, const std::string& deviceId) {
  // A device with no row in users is accepted, so a backup may arrive before the player record.
  if (deviceId.empty()) return false;
  auto user = db.QueryFirst("SELECT delete_flg FROM users WHERE device_id = ?", {deviceId});
  return !user || user->GetInt64("delete_flg") == 0;
}

struct Cat {
  std::string name;
  // Values 5 and 6 go to the columns no and use_flag.
  int64_t values[7];  // st01 .. st05, kind, use flag
};

// "name_st01_st02_st03_st04_st05_kind_useFlag" rows joined by "&"; none when any row is broken.
std::optional<std::vector<Cat>> ParseCats(const std::string& text) {
  std::vector<Cat> cats;
  if (text.empty()) return cats;
  size_t start = 0;
  // With <=, a text ending in "&" yields one last empty row, which has one part instead of eight
  // and refuses the upload. After the real last row, start is size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string_view row(text.data() + start, end - start);
    std::vector<std::string_view> parts;
    size_t p = 0;
    while (true) {
      size_t q = row.find('_', p);
      parts.push_back(row.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
      if (q == std::string_view::npos) break;
      p = q + 1;
    }
    // An underscore inside a name makes nine parts and is refused too. The size is tested before
    // adding, so 4096 cats pass and one more fails.
    if (parts.size() != 8 || cats.size() >= kMaxCats) return std::nullopt;
    // The name is copied because the parts only point into the caller's text.
    Cat cat{std::string(parts[0]), {}};
    for (int i = 0; i < 7; ++i) {
      auto v = ParseInteger(parts[i + 1]);
      if (!v) return std::nullopt;
      cat.values[i] = *v;
    }
    cats.push_back(std::move(cat));
    start = end + 1;
  }
  return cats;
}

// An empty cat_state parses to an empty list, which deletes the device's stored cats.
json UpdateCatStatus(const Form& form, Database& db) {
  std::string deviceId = form.Get("device_id");
  auto cats = ParseCats(form.Get("cat_state"));
  if (!cats || !Accepts(db, deviceId)) return Answer(false);
  engine::sql::Transaction tx(db);
  if (!db.Execute("DELETE FROM house_cats WHERE device_id = ?", {deviceId})) return Answer(false);
  // Keeps the upload's order for the restore, and lets two cats with equal names stand side by
  // side, since the key is device and position.
  int64_t position = 0;
  for (const Cat& c : *cats) {
    if (!db.Execute("INSERT INTO house_cats (device_id, position, name, st01, st02, st03, st04, "
                    "st05, no, use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {deviceId, position++, c.name, c.values[0], c.values[1], c.values[2],
                     c.values[3], c.values[4], c.values[5], c.values[6]})) {
      return Answer(false);
    }
  }
  return Answer(tx.Commit());
}

// All numbers are parsed before the delete, so a malformed one leaves the stored category as it
// was. Without a field for item 1 the list is empty and the category is cleared.
Handler UpdateItems(const Furniture& kind) {
  return [kind](const Form& form, Database& db) -> json {
    std::string deviceId = form.Get("device_id");
    if (!Accepts(db, deviceId)) return Answer(false);
    // Items are numbered from 1 without gaps; the fields stop at the first number not sent.
    std::vector<int64_t> values;
    for (int j = 1; j <= kMaxItems; ++j) {
      // For code "h" and item 3 this is "h3_1".
      std::string name = std::string(kind.code) + std::to_string(j) + "_1";
      if (!form.Has(name)) break;
      auto v = ParseInteger(form.Get(name));
      if (!v) return Answer(false);
      values.push_back(*v);
    }
    engine::sql::Transaction tx(db);
    if (!db.Execute("DELETE FROM house_items WHERE device_id = ? AND category = ?",
                    {deviceId, kind.category})) {
      return Answer(false);
    }
    for (size_t i = 0; i < values.size(); ++i) {
      if (!db.Execute(
              "INSERT INTO house_items (device_id, category, item_no, value) VALUES (?, ?, ?, ?)",
              {deviceId, kind.category, static_cast<int64_t>(i + 1), values[i]})) {
        return Answer(false);
      }
    }
    return Answer(tx.Commit());
  };
}

}  // namespace

// A device without rows gets empty arrays, not missing keys.
void AddHouseBackup(Database& db, const std::string& deviceId, json& reply) {
  json cats = json::array();
  for (auto& row :
       db.Query("SELECT * FROM house_cats WHERE device_id = ? ORDER BY position", {deviceId})) {
    cats.push_back({{"name", row.GetText("name")},
                    {"st01", row.GetInt64("st01")},
                    {"st02", row.GetInt64("st02")},
                    {"st03", row.GetInt64("st03")},
                    {"st04", row.GetInt64("st04")},
                    {"st05", row.GetInt64("st05")},
                    {"no", row.GetInt64("no")},
                    {"useFlag", row.GetInt64("use_flag")}});
  }
  reply["userCats"] = std::move(cats);
  for (const Furniture& kind : kFurniture) {
    json items = json::array();
    for (auto& row : db.Query("SELECT item_no, value FROM house_items WHERE device_id = ? AND "
                              "category = ? ORDER BY item_no",
                              {deviceId, kind.category})) {
      // Element i is item i + 1; a missing item reads as not owned.
      while (static_cast<int64_t>(items.size()) + 1 < row.GetInt64("item_no")) items.push_back(-1);
      // With items 1 and 3 stored, the array holds one element when item 3 comes, one -1 is added,
      // and its value lands at index 2. This relies on the rows coming in item_no order.
      items.push_back(row.GetInt64("value"));
    }
    reply[kind.array] = std::move(items);
  }
}

// The two ids must differ, as the delete would otherwise remove the rows to be moved. A false may
// come after the first table has changed, so the caller needs a transaction around the call.
bool MoveHouseBackup(Database& db, const std::string& from, const std::string& to) {
  for (const char* table : {"house_cats", "house_items"}) {
    std::string t(table);  // from a fixed list, never from the request
    // The target's rows go first: the device id is part of both primary keys, and the update would
    // collide with them.
    if (!db.Execute("DELETE FROM " + t + " WHERE device_id = ?", {to}) ||
        !db.Execute("UPDATE " + t + " SET device_id = ? WHERE device_id = ?", {to, from})) {
      return false;
    }
  }
  return true;
}

// OpenDatabase runs the schema at each start, so its statements must also succeed on a file that
// already has the tables.
void RegisterHouseOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kMainRoot, "user/updateCatStatus2", UpdateCatStatus);
  for (const Furniture& kind : kFurniture) table.Add(kMainRoot, kind.operation, UpdateItems(kind));
}

}  // namespace server
