/*
 * Keeps one database row per present, which goes from asked (granted 0) to granted (1); nothing
 * here turns it back. A present has to be written down as asked first, since the grant looks for
 * such a row and gives up without one. Refusals delete only rows still at 0, so a granted row
 * stays as the proof that bars a second grant. No state is held between calls: each looks up the
 * current save's database and makes sure of the table.
 */
#include "events/GiftLedger.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "engine/Log.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

// Null when there is no save, no database, or the table cannot be created; the callers then report
// false or an empty list.
engine::sql::Database* Db() {
  SaveData* save = SaveData::instance;
  engine::sql::Database* db = save && save->oRMAccess ? save->oRMAccess->dbManager() : nullptr;
  if (db && !db->ExecScript("CREATE TABLE IF NOT EXISTS tbl_user_present ("
                            "present_id INTEGER PRIMARY KEY, present_type INTEGER NOT NULL, "
                            "element_id INTEGER NOT NULL, element_volume INTEGER NOT NULL, "
                            "granted INTEGER NOT NULL DEFAULT 0)"))
    return nullptr;
  return db;
}

}  // namespace

// Asking again for a known present leaves its row as it is, including a granted flag of 1, so a
// repeated request cannot reopen it.
bool GiftLedger::Asked(const GiftReward& r) {
  engine::sql::Database* db = Db();
  return db && db->Execute(
                   "INSERT OR IGNORE INTO tbl_user_present (present_id, present_type, element_id, "
                   "element_volume) VALUES (?, ?, ?, ?)",
                   {r.presentId, r.presentType, r.elementId, r.elementVolume});
}

bool GiftLedger::Grant(const GiftReward& handedOver) {
  engine::sql::Database* db = Db();
  if (!db) return false;
  int presentId = handedOver.presentId;
  // This filter is what makes a second grant fail: once the flag is 1 no row is found.
  auto row = db->QueryFirst("SELECT * FROM tbl_user_present WHERE present_id = ? AND granted = 0",
                            {presentId});
  if (!row) return false;
  // A difference is only logged. Listed with 5 and handed over with 10, the present gives 10.
  if (handedOver.elementVolume != row->GetInt("element_volume") ||
      handedOver.presentType != row->GetInt("present_type"))
    engine::Log::Warning("present " + std::to_string(presentId) +
                         " was handed over unlike its listing; the server's answer is granted");
  // The flag and the reward stand or fall together: a return before Commit abandons both.
  engine::sql::Transaction tx(*db);
  if (!tx.ok() ||
      !db->Execute("UPDATE tbl_user_present SET granted = 1 WHERE present_id = ?", {presentId}))
    return false;
  // The grant saves the record inside this transaction (a savepoint of it).
  auto category = static_cast<BuyDiamondWindow::Category>(handedOver.presentType);
  if (!BuyDiamondWindow::GrantItem(category, handedOver.elementId, handedOver.elementVolume, 0,
                                   true)) {
    engine::Log::Warning("present " + std::to_string(presentId) + " could not be granted");
    return false;
  }
  if (beforeCommit && !beforeCommit()) return false;
  return tx.Commit();
}

void GiftLedger::Forget(int presentId) {
  if (engine::sql::Database* db = Db())
    db->Execute("DELETE FROM tbl_user_present WHERE present_id = ? AND granted = 0", {presentId});
}

std::vector<GiftReward> GiftLedger::Pending() {
  std::vector<GiftReward> out;
  engine::sql::Database* db = Db();
  if (!db) return out;
  for (const auto& r : db->Query("SELECT * FROM tbl_user_present WHERE granted = 0")) {
    out.push_back({r.GetInt("present_id"), r.GetInt("present_type"), r.GetInt("element_id"),
                   r.GetInt("element_volume")});
  }
  return out;
}

// False both for a present still only asked and for one never asked for.
bool GiftLedger::Granted(int presentId) {
  engine::sql::Database* db = Db();
  return db && db->QueryFirst("SELECT 1 FROM tbl_user_present WHERE present_id = ? AND granted = 1",
                              {presentId});
}
