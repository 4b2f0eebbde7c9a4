// Buying a catalogue row: the check, the price, the grant, the refund when a grant cannot
// happen, the save and the item log.
#include <algorithm>
#include <optional>

#include "data/SaveData.h"
#include "foundation/Debug.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopCounters.h"
#include "shopcore/Spend.h"

namespace {

using C = ShopCategory;

constexpr int kNoPlayLock = 99999;
constexpr int kNewAnimalKind = 22;

}  // namespace

// Takes any value: -1 or 51 falls back to the last row, the dummy "MAX", instead of reading
// outside the list.
const BuyDiamondButtonItem& BuyDiamondButton::Row(ItemType type) {
  int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(itemList.size())) return itemList.back();
  return itemList[static_cast<size_t>(index)];
}

// Spend asks this for every row before it takes anything. Several of the conditions are checked
// again in Grant, so a change to one place needs a look at the other.
bool BuyDiamondButton::IsSellable(ItemType type) {
  auto* save = SaveData::instance;
  int index = static_cast<int>(type);
  if (!save || index < 0 || index >= static_cast<int>(ItemType::Max)) return false;
  const Item& row = Row(type);
  switch (row.category) {
    case C::CatCapacity:
    case C::BabyCatCapacity:
    case C::LifeLimitPlus:
      return true;
    case C::StageUnlock:
      return save->data.playLockStage != kNoPlayLock;
    case C::BuyCat1:
      return BuyDiamondWindow::CanGrant(C::Cat, kNewAnimalKind);
    case C::CouplingShortening:
      return !save->couplingCatList.empty();
    default:
      if (ShopCounters::Field(row.category)) return row.addNum >= 1;
      return IsHouseCategory(row.category) && BuyDiamondWindow::CanGrant(row.category, row.addNum);
  }
}

// Short, NotForSale and Failed all become false; a caller that needs the reason must use Spend.
bool BuyDiamondButton::Purchase(ItemType type) {
  return shopcore::Spend(type) == shopcore::SpendResult::Spent;
}

bool BuyDiamondButton::BuySccessItem(ItemType type) {
  return Purchase(type);
}

// Takes no diamonds itself: GrantRow has already taken the price, and nullopt makes the spend put
// everything back. For a counter the result is the count after the grant, from which GrantRow
// works out the one before: 4 star bubbles plus 3 return 7, logged as 4 to 7.
std::optional<int> BuyDiamondButton::Grant(ShopCategory category, int addNum) {
  auto* save = SaveData::instance;
  if (!save) return std::nullopt;
  auto& data = save->data;
  if (auto field = ShopCounters::Field(category); field && category != C::Diamond) {
    if (addNum < 1) return std::nullopt;
    return ShopCounters::Add(data.*field, addNum);
  }
  switch (category) {
    case C::CatCapacity:
      return ShopCounters::Add(data.catCapacityCurrent, addNum);
    case C::BabyCatCapacity:
      return ShopCounters::Add(data.babyCatCapacityCurrent, addNum);
    case C::LifeLimitPlus:
      // Both rise, so the new places come filled: a limit of 5 with 2 points becomes 8 with 5.
      ShopCounters::Add(data.chanceMax, addNum);
      ShopCounters::Add(data.chancePoint, addNum);
      return data.chanceMax;
    case C::StageUnlock:
      if (data.playLockStage == kNoPlayLock) return std::nullopt;
      save->AddPlayLockStage(PlayUnlockType::Diamond);
      // There is no count to report; GrantRow logs the locked stage before and after instead.
      return -1;
    case C::BuyCat1:
      // The spend makes the scene again once the cat is stored.
      return BuyDiamondWindow::GrantItem(C::Cat, kNewAnimalKind, 1, 0, false);
    case C::CouplingShortening:
      if (save->couplingCatList.empty()) return std::nullopt;
      BuySuccessCoupling(static_cast<int>(ItemType::CouplingShortening));
      return -1;
    default:
      if (!IsHouseCategory(category)) return std::nullopt;
      // The user database numbers its categories 40 lower: Bed, 42, becomes 2.
      if (!BuyDiamondWindow::GetCatGift(static_cast<int>(category) - kHouseCategoryOffset, addNum,
                                        0))
        return std::nullopt;
      return addNum;
  }
}

void BuyDiamondButton::BuySuccessCoupling(int /*itemNo*/) {
  // Its log line (the kinds of the first two mixes) goes with the spend once it is stored.
  if (auto* save = SaveData::instance) save->InitCouplingCat(SaveData::CouplingTime, true);
}
