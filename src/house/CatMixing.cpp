/*
 * Pairs two cats by changing the use flag on their saved rows and later turns the finished pair
 * into a kitten. Start checks the rows, moves both to Coupling and takes a shown parent out of the
 * house; Finish accepts the pair once both rows are CouplingEnd, draws the kitten and stores it
 * together with the parents' return. Both work on the row list inside SaveData, which Reload
 * refreshes after a write succeeds or fails, so row pointers must not be used past that point.
 */
#include "house/CatMixing.h"

#include <algorithm>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/CatSelectWindow.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondWindow.h"
#include "stage/StageServices.h"

namespace house {

namespace {

// Matches on both numbers because two cats of one kind share item_id and differ in state03. The
// pointer leads into tbl_user_catList, so it lasts only until that list is loaded again; null
// means no such row.
const Tbl_User_Item* RowOf(const SaveData& save, MixParent parent) {
  for (const auto& row : save.tbl_user_catList) {
    if (row.item_id == parent.catNo && row.state03 == parent.identityNo) return &row;
  }
  return nullptr;
}

// A finished pair still counts as mixing until it is collected, which is what makes Start answer
// Busy for it.
bool IsMixing(int useFlag) {
  return useFlag == ORMAccess::Coupling || useFlag == ORMAccess::CouplingEnd;
}

// state04 is the size in hundredths: 60 is a kitten, 100 is full grown, and 0 means no size is
// stored and counts as grown.
bool IsKitten(const Tbl_User_Item& row) {
  return row.state04 > 0 && row.state04 < 100;
}

void Reload(SaveData& save) {
  save.LoadUserCat();
  save.LoadCouplingCat();
}

// Moves both parents from their current flags to `toFlag` in one transaction.
bool MovePair(SaveData& save, const Tbl_User_Item& left, const Tbl_User_Item& right, int toFlag,
              int restTime) {
  ORMAccess* orm = save.oRMAccess;
  engine::sql::Database* db = orm ? orm->dbManager() : nullptr;
  if (!db) return false;
  engine::sql::Transaction tx(*db);
  if (!tx.ok()) return false;
  // Each row's present flag is passed as the one to move from. A refusal on the second row returns
  // before Commit, so the first row's move is not kept either.
  for (const Tbl_User_Item* row : {&left, &right}) {
    if (!orm->MoveUseFlag(ORMAccess::Cat, row->item_id, row->state03, row->use_flag, toFlag,
                          restTime))
      return false;
  }
  return tx.Commit();
}

// A parent shown in the running house leaves it for the mix.
void LeaveHouse(MixParent left, MixParent right) {
  CageManager* house = CageManager::instance();
  CatManager* cat = house ? house->HouseCat() : nullptr;
  // An inactive cat has already left the count, so returning here keeps catNum from being lowered
  // twice for it.
  if (!cat || !cat->gameObject().activeSelf()) return;
  MixParent shown{cat->catNo, cat->identityNo};
  if (shown != left && shown != right) return;
  cat->gameObject().SetActive(false);
  cat->StopSliderAnimation();
  --CageManager::catNum;
}

}  // namespace

MixStart CatMixing::Start(SaveData& save, MixParent left, MixParent right) {
  if (left == right) return MixStart::SameCat;
  save.LoadUserCat();
  const Tbl_User_Item* l = RowOf(save, left);
  const Tbl_User_Item* r = RowOf(save, right);
  // Past this loop both pointers are known to be non-null, which the kitten check and the copies
  // below rely on.
  for (const Tbl_User_Item* row : {l, r}) {
    if (!row || row->use_flag == ORMAccess::Sell) return MixStart::NotOwned;
  }
  if (!Parents(save).empty()) return MixStart::Busy;
  if (IsKitten(*l) || IsKitten(*r)) return MixStart::Kitten;
  // Copies: the reload inside the move's failure path must not leave dangling rows.
  Tbl_User_Item lRow = *l, rRow = *r;
  if (!MovePair(save, lRow, rRow, ORMAccess::Coupling, MixSeconds)) {
    Debug::LogError("mixing of cats " + std::to_string(left.catNo) + " and " +
                    std::to_string(right.catNo) + " not started: the save refused it");
    Reload(save);
    return MixStart::Failed;
  }
  Reload(save);
  // Runs after the move is stored, so a refused start leaves the cat in the house and reports
  // nothing to the server.
  LeaveHouse(left, right);
  stage::StageRecords::Post(
      "/history/insertUserAction",
      {"device_id", Global::deviceId, "action_state01", std::to_string(left.catNo),
       "action_state02", std::to_string(right.catNo), "action_category", "100", "app_ver", "1"});
  return MixStart::Started;
}

std::vector<MixParent> CatMixing::Parents(const SaveData& save) {
  std::vector<MixParent> parents;
  for (const auto& row : save.tbl_user_catList) {
    if (IsMixing(row.use_flag)) parents.push_back({row.item_id, row.state03});
  }
  return parents;
}

// Both conditions are needed: an empty timer list alone is also what a save without any mix has.
bool CatMixing::Finished(const SaveData& save) {
  return save.couplingFinish && save.couplingCatList.empty();
}

void CatMixing::AdvanceAway(SaveData& save, int64_t logoutTicks, int64_t nowTicks) {
  float away = AwaySeconds(logoutTicks, nowTicks);
  // A zero or negative result, as from a clock set back, leaves the timers as they are.
  if (away > 0) save.InitCouplingCat(away, false);
}

std::optional<MixBirth> CatMixing::Finish(SaveData& save, MixParent left, MixParent right,
                                          const MixDraw& draw) {
  if (left == right || !Finished(save)) return std::nullopt;
  save.LoadUserCat();
  const Tbl_User_Item* l = RowOf(save, left);
  const Tbl_User_Item* r = RowOf(save, right);
  // A collected pair is back at Get, so a repeated call cannot pass this check and grant a second
  // kitten.
  if (!l || !r || l->use_flag != ORMAccess::CouplingEnd || r->use_flag != ORMAccess::CouplingEnd)
    return std::nullopt;

  // The roll sees every row, given-away ones included, before the parents change.
  int rare = CatSelectWindow::CheckNewCat(CatSelectWindow::BredOnlyKinds(save.mst_catList),
                                          save.tbl_user_catList, draw);
  MixBirth birth;
  birth.outcome = DecideOutcome(left.catNo, right.catNo, rare, draw);
  // Asked before anything is written, so a refusal needs no undoing and the parents stay at
  // CouplingEnd.
  if (!BuyDiamondWindow::CanGrant(BuyDiamondWindow::Category::Cat, birth.outcome.catNo)) {
    Debug::LogError("the kitten of kind " + std::to_string(birth.outcome.catNo) +
                    " cannot be granted; the mix stays to be collected");
    return std::nullopt;
  }
  Tbl_User_Item lRow = *l, rRow = *r;
  // The parents come home and the kitten arrives in one transaction: a kill or a refused write
  // between the two leaves the mix finished and waiting to be collected, never parents back
  // without their kitten.
  ORMAccess* orm = save.oRMAccess;
  engine::sql::Database* db = orm ? orm->dbManager() : nullptr;
  bool granted = false;
  // The transaction lives inside this block, so it is over before either Reload below reads the
  // rows.
  if (db) {
    engine::sql::Transaction tx(*db);
    if (tx.ok() && MovePair(save, lRow, rRow, ORMAccess::Get, 0)) {
      if (betweenParentsAndKitten) betweenParentsAndKitten();
      birth.identityNo = MainManager::GetIdentityNo(ORMAccess::Cat, birth.outcome.catNo);
      // Commit is reached only when GrantItem returned a value. Otherwise the transaction ends
      // uncommitted and the parents' move is dropped with it.
      granted = BuyDiamondWindow::GrantItem(BuyDiamondWindow::Category::Cat, birth.outcome.catNo, 1,
                                            birth.outcome.scaleHundredths, false)
                    .has_value() &&
                tx.Commit();
    }
  }
  if (!granted) {
    Debug::LogError("the kitten of cats " + std::to_string(left.catNo) + " and " +
                    std::to_string(right.catNo) + " was not stored; the mix stays to be collected");
    Reload(save);
    return std::nullopt;
  }
  Reload(save);
  return birth;
}

}  // namespace house
