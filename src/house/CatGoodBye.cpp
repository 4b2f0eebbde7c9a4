/*
 * Decides whether a kitten can say good-bye and carries it out on the save. Check and Send share
 * one verdict, Judge, over the row that RowOf looks up at each call, so Send applies the same
 * refusals as Check. Send then moves the row, adds the diamonds and stores the record in one
 * transaction; it lowers the house count and posts the report only after the commit.
 */
#include "house/CatGoodBye.h"

#include <optional>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "house/CageManager.h"
#include "shopcore/BuyDiamondWindow.h"
#include "stage/StageServices.h"

namespace house {

namespace {

std::optional<Tbl_User_Item> RowOf(const SaveData& save, MixParent cat) {
  if (!save.oRMAccess) return std::nullopt;
  return save.oRMAccess->GetDataItemOne(ORMAccess::Cat, cat.catNo, cat.identityNo);
}

// The order decides the answer: a mixing adult is NotKitten, not Mixing. A state04 of 1 to 99 is a
// kitten, so 0 and 100 are both turned down.
GoodBye Judge(const std::optional<Tbl_User_Item>& row) {
  if (!row || row->use_flag == ORMAccess::Sell) return GoodBye::Gone;
  if (row->use_flag == ORMAccess::Waiting) return GoodBye::Awaiting;
  if (row->state04 <= 0 || row->state04 >= 100) return GoodBye::NotKitten;
  if (row->use_flag == ORMAccess::Coupling || row->use_flag == ORMAccess::CouplingEnd)
    return GoodBye::Mixing;
  return GoodBye::Done;
}

}  // namespace

GoodBye CatGoodBye::Check(const SaveData& save, MixParent cat) {
  return Judge(RowOf(save, cat));
}

GoodBye CatGoodBye::Send(SaveData& save, MixParent cat) {
  std::optional<Tbl_User_Item> row = RowOf(save, cat);
  GoodBye verdict = Judge(row);
  if (verdict != GoodBye::Done) return verdict;
  engine::sql::Database* db = save.oRMAccess->dbManager();
  if (!db) return GoodBye::Failed;
  bool wasInHouse = row->use_flag == ORMAccess::Cage1;
  // A failure puts the record back as it was here, not as it was last stored: reading it back
  // would also drop the player's changes not saved yet.
  const SaveDataRecord before = save.data;
  const SaveData::StageStarsData starsBefore = save.stageStarsData;
  bool ok = false;
  {
    engine::sql::Transaction tx(*db);
    // Each step runs only if the ones before it succeeded. GrantItem is handed no save, so a save
    // that is not the shared instance stops the chain before the grant.
    ok = tx.ok() && save.oRMAccess->MoveUseFlag(ORMAccess::Cat, cat.catNo, cat.identityNo,
                                                row->use_flag, ORMAccess::Sell);
    // The diamonds come through the central grant, inside the same transaction as the cat.
    ok = ok && &save == SaveData::instance &&
         BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, GoodByeDiamonds, 0, false) &&
         save.Save() && tx.Commit();
  }  // an uncommitted transaction rolls back here
  if (!ok) {
    // The rollback covers only the database, so the record in memory is put back by hand.
    save.data = before;
    save.stageStarsData = starsBefore;
    Debug::LogError("the good-bye of cat " + std::to_string(cat.catNo) + " was not saved");
    save.LoadUserCat();
    return GoodBye::Failed;
  }
  // Only a row flagged as in the house lowers the count, and the test keeps it from going below
  // zero.
  if (wasInHouse && CageManager::catNum > 0) --CageManager::catNum;
  save.LoadUserCat();
  stage::StageRecords::Post(
      "/history/insertUserAction",
      {"device_id", Global::deviceId, "action_state01", std::to_string(GoodByeDiamonds),
       "action_state02", std::to_string(cat.catNo), "action_state03",
       std::to_string(cat.identityNo), "action_category", "102", "app_ver", "1"});
  return GoodBye::Done;
}

}  // namespace house
