// The gift box: the presents waiting ("user/requestPresentList"), the ones received
// ("user/requestPresentHistory") and receiving one ("user/requestPresentItem"). Receiving marks
// the present received in the request's own transaction and answers "result" 1 with it; a
// present already received, or another player's, answers "result" 0 and nothing to grant.
#include "EventStore.h"
#include "PresentStore.h"
#include "Routes.h"

namespace server {
namespace {

using engine::sql::Database;
// The most rows one reply lists. Of 130 waiting presents the 100 oldest are shown, and the others
// move up as those are received.
constexpr int kPageMax = 100;

// A waiting present has NULL in "received", which goes out as an empty presentGetTime.
nlohmann::json PresentRecord(const engine::sql::Row& r) {
  return {{"id", r.GetInt64("id")},
          {"userId", 0},
          {"senderId", r.GetInt64("sender_id")},
          {"presentType", r.GetInt("present_type")},
          {"elementId", r.GetInt("element_id")},
          {"elementVolume", r.GetInt("element_volume")},
          {"isPending", 0},
          {"insertDatetime", r.GetText("inserted")},
          {"presentGetTime", r.IsText("received") ? r.GetText("received") : std::string()},
          {"userMessage", r.GetText("message")}};
}

nlohmann::json PresentPage(const std::vector<engine::sql::Row>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : rows) list.push_back(PresentRecord(r));
  return {{"page_max", 1}, {"present_list", list}, {"eof", true}};
}

// A writer: the rewards of events that ended since are put into the boxes first.
nlohmann::json RequestPresentList(const Form& form, Database& db) {
  events::Advance(db, UtcSeconds());
  return PresentPage(db.Query(
      "SELECT * FROM presents WHERE device_id = ? AND received IS NULL ORDER BY id LIMIT ?",
      {form.Get("device_id"), kPageMax}));
}

// Newest first; the id orders presents received within the same second.
nlohmann::json RequestPresentHistory(const Form& form, Database& db) {
  return PresentPage(
      db.Query("SELECT * FROM presents WHERE device_id = ? AND received IS NOT NULL "
               "ORDER BY received DESC, id DESC LIMIT ?",
               {form.Get("device_id"), kPageMax}));
}

nlohmann::json RequestPresentItem(const Form& form, Database& db) {
  nlohmann::json refused = {{"result", 0}, {"eof", true}};
  std::string device = form.Get("device_id");
  auto id = ParseInteger(form.Get("present_id"));
  if (device.empty() || !id) return refused;
  engine::sql::Transaction tx(db);
  // The check and the claim are one statement, so a present cannot be granted twice: of two
  // requests for present 12 the first changes one row, the second finds "received" already set,
  // changes none and is refused. Another player's device id matches no row either.
  if (!tx.ok() ||
      !db.Execute("UPDATE presents SET received = ? WHERE id = ? AND device_id = ? AND "
                  "received IS NULL",
                  {UtcDateTime(), *id, device}) ||
      db.Changes() != 1)
    return refused;
  // Read after the update, so the record carries the new time of receipt. The id alone is enough
  // here, the update having matched the device. The present is answered only once the commit has
  // succeeded.
  auto row = db.QueryFirst("SELECT * FROM presents WHERE id = ?", {*id});
  if (!row || !tx.Commit()) return refused;
  return {{"result", 1}, {"present", PresentRecord(*row)}, {"eof", true}};
}

}  // namespace

// A NULL "received" means waiting. AUTOINCREMENT never hands out an id again, so a late request
// cannot meet a newer present under an old id. The index leads with the device and "received", the
// columns both lists select by.
const char* const kPresentSchema = R"(
CREATE TABLE IF NOT EXISTS presents (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL,
  sender_id INTEGER NOT NULL DEFAULT 0,
  present_type INTEGER NOT NULL,
  element_id INTEGER NOT NULL,
  element_volume INTEGER NOT NULL,
  message TEXT NOT NULL DEFAULT '',
  inserted TEXT NOT NULL,
  received TEXT,
  origin TEXT UNIQUE
);
CREATE INDEX IF NOT EXISTS presents_box ON presents (device_id, received, id);
)";

std::optional<int64_t> AddPresent(Database& db, const NewPresent& p) {
  if (p.device.empty() || p.volume < 1) return std::nullopt;
  // SQLite lets a UNIQUE column hold many NULLs, so presents without an origin do not shut each
  // other out, as equal empty strings would.
  engine::sql::Param origin =
      p.origin.empty() ? engine::sql::Param(nullptr) : engine::sql::Param(p.origin);
  // A second present of the same origin is skipped without an error, so the count of changed rows
  // has to tell it apart. Without that check the id answered below could be that of an earlier
  // insert.
  if (!db.Execute("INSERT OR IGNORE INTO presents (device_id, present_type, element_id, "
                  "element_volume, message, inserted, origin) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {p.device, p.type, p.element, p.volume, p.message, UtcDateTime(), origin}) ||
      db.Changes() != 1)
    return std::nullopt;
  return db.LastInsertRowId();
}

// The list is registered with Add, not AddRead, because it advances the events before it reads.
void RegisterPresentOperations(RouteTable& table) {
  table.AddSchema(kPresentSchema);
  table.Add(kMainRoot, "user/requestPresentList", RequestPresentList);
  table.AddRead(kMainRoot, "user/requestPresentHistory", RequestPresentHistory);
  table.Add(kMainRoot, "user/requestPresentItem", RequestPresentItem);
}

}  // namespace server
