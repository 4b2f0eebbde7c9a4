// The share counts of the custom web service: every share a device reports is counted per
// device, service and type; the reply's count is the new total, by which the game decides
// whether the share is still rewarded.
#include "Routes.h"

namespace server {
namespace {

using nlohmann::json;

const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS share_counts (
  device_id TEXT NOT NULL,
  service TEXT NOT NULL,
  type INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  updated INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (device_id, service, type)
);
)";

json Refusal() {
  return {{"status", false}, {"result", false}, {"count", 0}, {"eof", true}};
}

Handler Counter(std::string service) {
  return [service](const Form& form, engine::sql::Database& db) -> json {
    std::string deviceId = form.Get("device_id");
    auto type = ParseInteger(form.Get("type"));
    if (deviceId.empty() || !type) return Refusal();
    engine::sql::Transaction tx(db);
    // The stored SQLite has no upsert: make the row, then count.
    bool ok =
        db.Execute("INSERT OR IGNORE INTO share_counts (device_id, service, type) VALUES (?, ?, ?)",
                   {deviceId, service, *type}) &&
        db.Execute(
            "UPDATE share_counts SET count = count + 1, updated = ? WHERE device_id = ? AND "
            "service = ? AND type = ?",
            {UtcSeconds(), deviceId, service, *type});
    auto row = ok ? db.QueryFirst(
                        "SELECT count FROM share_counts WHERE device_id = ? AND service = ? AND "
                        "type = ?",
                        {deviceId, service, *type})
                  : std::nullopt;
    if (!row || !tx.Commit()) return Refusal();
    return {{"status", true}, {"result", true}, {"count", row->GetInt64("count")}, {"eof", true}};
  };
}

}  // namespace

void RegisterShareOperations(RouteTable& table) {
  table.AddSchema(kSchema);
  table.Add(kCustomRoot, "twitter/tweet", Counter("twitter"));
  table.Add(kCustomRoot, "line/sendMessage", Counter("line"));
}

}  // namespace server
