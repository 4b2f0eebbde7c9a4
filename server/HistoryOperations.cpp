// Records the game sends and does not wait for: logins, actions, item changes, stage statistics.
// Each one is kept as the form it arrived with.
#include "Routes.h"

#include <optional>

#include "engine/Json.h"

namespace server {
namespace {

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  operation TEXT NOT NULL,
  device_id TEXT NOT NULL DEFAULT '',
  fields TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS history_by_device ON history (device_id, operation);
)";

Handler Recorder(std::string operation, std::string deviceField) {
  return [operation, deviceField](const Form& form, engine::sql::Database& db) -> nlohmann::json {
    bool ok = db.Execute(
        "INSERT INTO history (operation, device_id, fields, created) VALUES (?, ?, ?, ?)",
        {operation, form.Get(deviceField), engine::DumpJson(FormAsJson(form)), UtcSeconds()});
    return {{"status", ok}, {"result", ok}, {"count", ok ? 1 : 0}, {"eof", true}};
  };
}

// A granted cat or item: recorded like any action, and answered with the category, item number
// and identity number it named, by which the game settles the row that waits for this answer.
Handler AcquisitionReport() {
  Handler record = Recorder("history/insertUserAction2", "device_id");
  return [record](const Form& form, engine::sql::Database& db) -> nlohmann::json {
    nlohmann::json reply = record(form, db);
    if (!reply.value("status", false)) return reply;
    const char* echoed[] = {"action_state01", "action_state02", "action_state03", "user_state01"};
    for (const char* name : echoed) {
      auto value = ParseInteger(form.Get(name));
      if (!value) return {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
      reply[name] = *value;
    }
    for (const char* name : {"user_state02", "user_state03", "user_state04", "user_state05"})
      reply[name] = 0;
    return reply;
  };
}

}  // namespace

void RegisterHistoryOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  // The item log ("history/insertUserItems") has its own table (ShopOperations.cpp).
  // "history/insertUserAction" checks the reward actions' numbers (RewardOperations.cpp).
  for (const char* op : {"history/insertUserLogin", "history/insertUserAction2_2"}) {
    table.Add(kMainRoot, op, Recorder(op, "device_id"));
  }
  table.Add(kMainRoot, "history/insertUserAction2", AcquisitionReport());
  for (const char* op : {"history/updateUserDailyHistory", "history/insertCommonHistory",
                         "history/addStageHistoryPlay", "history/updateStageHistoryContinue"}) {
    // The common history carries the device id in its first text, if at all.
    table.Add(kCustomRoot, op,
              Recorder(std::string("custom/") + op,
                       std::string(op) == "history/insertCommonHistory" ? "string01" : "deviceId"));
  }
}

}  // namespace server
