// Records the game sends and does not wait for: logins, actions, item changes, stage statistics.
// Each one is kept as the form it arrived with.
#include "Routes.h"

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

}  // namespace

void RegisterHistoryOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  for (const char* op :
       {"history/insertUserLogin", "history/insertUserAction", "history/insertUserAction2",
        "history/insertUserAction2_2", "history/insertUserItems"}) {
    table.Add(kMainRoot, op, Recorder(op, "device_id"));
  }
  for (const char* op : {"history/updateUserDailyHistory", "history/insertCommonHistory",
                         "history/addStageHistoryPlay", "history/updateStageHistoryContinue"}) {
    // The common history carries the device id in its first text, if at all.
    table.Add(kCustomRoot, op,
              Recorder(std::string("custom/") + op,
                       std::string(op) == "history/insertCommonHistory" ? "string01" : "deviceId"));
  }
}

}  // namespace server
