// The custom web service's account: registration, login, the user name and ten number slots.
#include <optional>

#include "PlayerNames.h"
#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;
using nlohmann::json;

// Keeps one row per device, keyed by the id the request sends, and answers from that row. Each
// handler that writes does so first and then hands over to UserReply, which reads the row again,
// so the reply shows what is stored rather than what was asked. Only registration creates a row;
// the other writes match nothing for an unknown device, and the read that follows turns that into
// the failure reply.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS custom_users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL UNIQUE,
  resistered_id TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  user_name TEXT NOT NULL DEFAULT '',
  app_ver INTEGER NOT NULL DEFAULT 0,
  model TEXT NOT NULL DEFAULT '',
  int01 INTEGER NOT NULL DEFAULT 0, int02 INTEGER NOT NULL DEFAULT 0, int03 INTEGER NOT NULL DEFAULT 0,
  int04 INTEGER NOT NULL DEFAULT 0, int05 INTEGER NOT NULL DEFAULT 0, int06 INTEGER NOT NULL DEFAULT 0,
  int07 INTEGER NOT NULL DEFAULT 0, int08 INTEGER NOT NULL DEFAULT 0, int09 INTEGER NOT NULL DEFAULT 0,
  int10 INTEGER NOT NULL DEFAULT 0,
  last_login INTEGER NOT NULL DEFAULT 0
);
)";

// Pads to two digits, so 3 gives "int03" and 10 gives "int10". The result serves as column name,
// form field and reply key alike, so it must keep matching the schema.
std::string SlotName(int i) {
  return std::string(i < 10 ? "int0" : "int") + std::to_string(i);
}

json UserReply(Database& db, const std::string& deviceId) {
  auto u = db.QueryFirst("SELECT * FROM custom_users WHERE device_id = ?", {deviceId});
  if (!u) return {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
  json r = {{"status", true},
            {"result", true},
            {"count", 1},
            {"eof", true},
            {"deviceId", u->GetText("device_id")},
            {"countryCode", u->GetText("country_code")},
            {"userName", u->GetText("user_name")},
            {"resisteredId", u->GetText("resistered_id")}};
  for (int i = 1; i <= 10; ++i) r[SlotName(i)] = u->GetInt64(SlotName(i));
  return r;
}

json Register(const Form& form, Database& db) {
  std::string deviceId = form.Get("deviceId");
  if (deviceId.empty()) return {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
  engine::sql::Transaction tx(db);
  // The unique device_id makes this a no-op for a device already registered: its resistered_id,
  // user name and slots stay, and the fresh digits are dropped.
  db.Execute(
      "INSERT OR IGNORE INTO custom_users (device_id, resistered_id, user_name) VALUES (?, ?, ?)",
      {deviceId, NewDigits(10), BoundedName(form.Get("userName"))});
  // Runs for new and existing rows alike, so registering again still refreshes these four columns.
  db.Execute(
      "UPDATE custom_users SET country_code = ?, app_ver = ?, model = ?, last_login = ? WHERE "
      "device_id = ?",
      {form.Get("countryCode"), form.GetInt("appVer"), form.Get("model"), UtcSeconds(), deviceId});
  tx.Commit();
  return UserReply(db, deviceId);
}

json Login(const Form& form, Database& db) {
  std::string deviceId = form.Get("deviceId");
  db.Execute("UPDATE custom_users SET last_login = ?, app_ver = ? WHERE device_id = ?",
             {UtcSeconds(), form.GetInt("appVer"), deviceId});
  return UserReply(db, deviceId);
}

json UpdateUserName(const Form& form, Database& db) {
  db.Execute("UPDATE custom_users SET user_name = ? WHERE device_id = ?",
             {BoundedName(form.Get("userName")), form.Get("deviceId")});
  return UserReply(db, form.Get("deviceId"));
}

Handler UpdateSlot(int slot) {
  // Captured by value, since the handler is called long after the registering loop's counter is
  // gone.
  return [slot](const Form& form, Database& db) -> json {
    std::string name = SlotName(slot);  // from our own table, never from the request
    // A missing or non-numeric value is refused: storing it as 0 would wipe the slot.
    auto value = ParseInteger(form.Get(name));
    if (!value) return {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
    // A column name cannot be a bound parameter, so it is joined into the text; the value and
    // device id stay bound.
    db.Execute("UPDATE custom_users SET " + name + " = ? WHERE device_id = ?",
               {*value, form.Get("deviceId")});
    return UserReply(db, form.Get("deviceId"));
  };
}

}  // namespace

void RegisterCustomOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kCustomRoot, "user/register", Register);
  table.Add(kCustomRoot, "user/login", Login);
  table.Add(kCustomRoot, "user/updateUserName", UpdateUserName);
  // The bound of ten is repeated in the schema's columns and in UserReply's loop, so all three
  // must change together.
  for (int i = 1; i <= 10; ++i) {
    table.Add(kCustomRoot, "user/updateInt" + std::string(i < 10 ? "0" : "") + std::to_string(i),
              UpdateSlot(i));
  }
}

}  // namespace server
