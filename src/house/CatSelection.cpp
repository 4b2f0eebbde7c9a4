/*
 * Turns saved cat rows and the master list into grid entries, and decides what a tap on an entry
 * does, without touching the scene. ForEachCatIconCall fixes the order and CatIconFor accepts or
 * drops each call; BuildCatGrid joins the two into a list, while the window runs the same pair to
 * create its icons. DecidePutIn works on finished entries and asks CatCapacityOffer whether a full
 * house can still grow.
 */
#include "house/CatSelection.h"

#include <array>

#include "data/ORMAccess.h"
#include "house/CatManager.h"

namespace house {

namespace {

constexpr int kEventOnlyStage = -1;

// The first match wins. The pointer leads into `master` and is valid only while that vector is
// unchanged.
const Mst_Cat* KindOf(const std::vector<Mst_Cat>& master, int catNo) {
  for (const auto& kind : master) {
    if (kind.image_id == catNo) return &kind;
  }
  return nullptr;
}

CatIconEntry OwnedEntry(const Tbl_User_Item& row, int stageNo) {
  CatIconEntry e;
  e.catNo = row.item_id;
  e.identityNo = row.state03;
  e.awaiting = row.use_flag == ORMAccess::Waiting;
  // A waiting row is shown as owned; `awaiting` keeps the difference.
  e.useFlag = e.awaiting ? ORMAccess::Get : row.use_flag;
  // state04 is the size in hundredths: 50 gives a half-size kitten and 100 a full-size cat. At 0
  // or below the default of 100 stays and the cat is no kitten.
  if (row.state04 > 0) e.scaleHundredths = row.state04;
  e.name = row.name;
  e.kitten = row.state04 > 0 && row.state04 < 100;
  e.mixing = row.use_flag == ORMAccess::Coupling || row.use_flag == ORMAccess::CouplingEnd;
  e.inHouse = row.use_flag == ORMAccess::Cage1;
  e.loveMax = CatManager::CheckLoveMax(row.state01, row.state02);
  e.stageNo = stageNo;
  return e;
}

}  // namespace

void ForEachCatIconCall(const std::vector<Tbl_User_Item>& catRows,
                        const std::function<void(const Tbl_User_Item*, int, bool)>& call) {
  // Rows numbered outside 1 to CatKinds get no call.
  for (int catNo = 1; catNo <= CatKinds; ++catNo) {
    bool anyRow = false;
    for (const auto& row : catRows) {
      if (row.item_id != catNo) continue;
      anyRow = true;
      call(&row, catNo, true);
    }
    if (!anyRow) call(nullptr, catNo, false);
  }
}

std::optional<CatIconEntry> CatIconFor(const std::vector<Mst_Cat>& master, const Tbl_User_Item* row,
                                       int catNo, bool openFlag) {
  // A sold row yields no icon, yet ForEachCatIconCall has counted it as a row, so its kind does
  // not come back as a locked silhouette either.
  if (openFlag && (!row || row->use_flag == ORMAccess::Sell)) return std::nullopt;
  const Mst_Cat* kind = KindOf(master, catNo);
  // The fallback equals kEventOnlyStage, which is why the event test below also requires `kind`.
  int stageNo = kind ? kind->stage_no : -1;
  if (openFlag) return OwnedEntry(*row, stageNo);
  // An event's own kind shows only once won; a kind missing from the master list stays locked.
  if (kind && stageNo == kEventOnlyStage) return std::nullopt;
  CatIconEntry locked;
  locked.catNo = catNo;
  locked.locked = true;
  locked.stageNo = stageNo;
  return locked;
}

std::vector<CatIconEntry> BuildCatGrid(const std::vector<Mst_Cat>& master,
                                       const std::vector<Tbl_User_Item>& catRows) {
  std::vector<CatIconEntry> grid;
  ForEachCatIconCall(catRows, [&](const Tbl_User_Item* row, int catNo, bool openFlag) {
    if (auto entry = CatIconFor(master, row, catNo, openFlag)) grid.push_back(*entry);
  });
  return grid;
}

// Fills rows from left to right and downwards. Index 4 from a start of (-120, 0) is column 1, row
// 1, which gives (0, -120).
GridPoint GridPosition(int index, float startX, float startY) {
  return {static_cast<float>(index % GridColumns) * GridPitch + startX,
          startY - static_cast<float>(index / GridColumns) * GridPitch};
}

std::optional<ShopItemType> CatCapacityOffer(int capacity) {
  static constexpr std::array<ShopItemType, 11> kNextStep = {
      ShopItemType::CatCapacity2,  ShopItemType::CatCapacity3,  ShopItemType::CatCapacity4,
      ShopItemType::CatCapacity5,  ShopItemType::CatCapacity6,  ShopItemType::CatCapacity7,
      ShopItemType::CatCapacity8,  ShopItemType::CatCapacity9,  ShopItemType::CatCapacity10,
      ShopItemType::CatCapacity11, ShopItemType::CatCapacity12,
  };
  // Capacity 1 maps to the first entry, CatCapacity2, and 11 to the last, CatCapacity12; 12 has no
  // further step.
  if (capacity < 1 || capacity > static_cast<int>(kNextStep.size())) return std::nullopt;
  return kNextStep[static_cast<size_t>(capacity - 1)];
}

// The order of tests is the rule. The shown cat is matched before the capacity test, so it can
// leave a full house, and fullness is tested before Occupied, so a full house makes its offer even
// while another cat is shown.
PutInAction DecidePutIn(const CatIconEntry& icon, const CatIconEntry* shownCat, int catsInHouse,
                        int capacity) {
  if (icon.locked) return PutInAction::Locked;
  if (icon.mixing) return PutInAction::Mixing;
  if (shownCat && shownCat->catNo == icon.catNo && shownCat->identityNo == icon.identityNo)
    return PutInAction::TakeOut;
  if (catsInHouse >= capacity)
    return CatCapacityOffer(capacity) ? PutInAction::OfferCapacity : PutInAction::HouseFull;
  if (shownCat) return PutInAction::Occupied;
  return PutInAction::PutIn;
}

}  // namespace house
