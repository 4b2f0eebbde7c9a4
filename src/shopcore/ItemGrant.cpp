// The one grant of rewards: counters, lives, the life limit, diamonds, stage unlocks with stars,
// cats and furniture. Every change is saved before the call returns.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "data/DataNeeds.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopCounters.h"

namespace {

using Category = BuyDiamondWindow::Category;

// Each link may be missing, so all three are tested in order before a caller uses the database.
bool UserDatabaseOpen(const SaveData* save) {
  return save && save->oRMAccess && save->oRMAccess->dbManager();
}

// The identity number the next row of this item gets: 0 for the first.
int NextIdentity(ORMAccess& orm, int houseCategory, int itemNo) {
  // Takes the highest number in use plus one, not the row count, so a gap cannot produce a
  // duplicate: rows 0 and 2 give 3.
  int next = 0;
  if (auto rows = orm.GetDataItemListByNo(houseCategory, itemNo)) {
    for (const auto& row : *rows) next = std::max(next, row.state03 + 1);
  }
  return next;
}

// Normal or difficult stages 1..count get at least `stars` stars, each written to its stage row.
bool UnlockStages(SaveData& save, WorldManager::Mode mode, int stars, int count) {
  // GetStageTotal takes no mode argument, so the world's mode has to be set before it is asked.
  WorldManager::worldMode = mode;
  int total = WorldManager::GetStageTotal();
  // A negative total sets no limit. A total of 0 cuts the count to 0, and the unlock then answers
  // false below.
  if (total >= 0 && count > total) {
    Debug::LogWarning("an unlock of " + std::to_string(count) + " stages is cut to the world's " +
                      std::to_string(total));
    count = total;
  }
  // The stars are the caller's itemId, so any number can arrive: 0 becomes 1 and 5 becomes 3.
  stars = std::clamp(stars, 1, 3);
  auto* list = WorldManager::GetStageStars(mode);
  if (!list || count < 1) return false;
  int gameMode = static_cast<int>(mode);
  auto* db = UserDatabaseOpen(&save) ? save.oRMAccess->dbManager() : nullptr;
  {
    // One transaction for all rows: a long unlock is one write, and all or none of it lands.
    std::optional<engine::sql::Transaction> tx;
    if (db) tx.emplace(*db);
    // Stars never go down, and missing stages are appended. Stars 2 and count 3 on a list of 3, 1
    // give 3, 2, 2. The list counts from 0, the stage rows from 1.
    for (int i = 0; i < count; ++i) {
      auto index = static_cast<size_t>(i);
      if (index < list->size()) {
        (*list)[index] = std::max((*list)[index], stars);
      } else {
        list->push_back(stars);
      }
      save.StageSave(gameMode, i + 1, (*list)[index]);
    }
    if (tx && !tx->Commit()) {
      Debug::LogError("the unlocked stage rows were not stored");
      return false;
    }
  }
  if (mode == WorldManager::Mode::Normal) save.SetLevelFromStar(false);
  return true;
}

}  // namespace

// Follows the same split of categories as GrantItem but changes nothing, so a seller can ask
// before taking payment. A yes is no promise for stage, cat and furniture rows, whose storing can
// still fail.
bool BuyDiamondWindow::CanGrant(Category category, int itemId) {
  auto* save = SaveData::instance;
  if (!save) return false;
  if (ShopCounters::Field(category) || category == Category::LifeLimitPlus ||
      category == Category::Diamond)
    return true;
  if (category == Category::StageUnlock || category == Category::DifficultStageUnlock) {
    // The stage total depends on the world's mode, so the mode is swapped for the question and put
    // back; otherwise merely asking would switch the player's world.
    auto keep = WorldManager::worldMode;
    WorldManager::worldMode = category == Category::StageUnlock ? WorldManager::Mode::Normal
                                                                : WorldManager::Mode::Difficult;
    int total = WorldManager::GetStageTotal();
    WorldManager::worldMode = keep;
    return total > 0;
  }
  if (!IsHouseCategory(category)) return false;
  // Cats are limited by CatKindMax, furniture by its category's item count. Items count from 1, so
  // a category with a count of 0 can grant nothing.
  int max = category == Category::Cat ? CatKindMax : GetItemNum(category);
  return itemId >= 1 && itemId <= max && UserDatabaseOpen(save);
}

bool BuyDiamondWindow::GetCatGift(int houseCategory, int itemNo, int scale) {
  // The house category is the shop category less kHouseCategoryOffset; GrantItem subtracts the
  // same offset when it calls here.
  auto category = static_cast<Category>(houseCategory + kHouseCategoryOffset);
  if (!IsHouseCategory(category)) return false;
  int max = category == Category::Cat ? CatKindMax : GetItemNum(category);
  if (itemNo <= 0 || itemNo > max) return false;
  auto* save = SaveData::instance;
  if (!UserDatabaseOpen(save)) {
    Debug::LogError("item " + std::to_string(itemNo) + " of category " +
                    std::to_string(houseCategory) + " not granted: no user database");
    return false;
  }
  auto& orm = *save->oRMAccess;
  // The identity tells several copies of one item apart; the check and the report below use it to
  // name exactly this row.
  int identity = NextIdentity(orm, houseCategory, itemNo);
  orm.InsertDataItem(houseCategory, itemNo, 0, 0, identity, scale, 0, ORMAccess::Waiting);
  // The insert's outcome is judged by reading the row back, so a row that did not land is neither
  // reported nor counted as granted.
  if (!orm.GetDataItemOne(houseCategory, itemNo, identity)) {
    Debug::LogError("item " + std::to_string(itemNo) + " of category " +
                    std::to_string(houseCategory) + " could not be stored");
    return false;
  }
  // The row exists before the report goes out, so the server's answer always finds it.
  save->SendGetCatData(itemNo, identity, scale, houseCategory);
  return true;
}

int BuyDiamondWindow::GetItem(Category category, int itemId, int itemNum, int scale,
                              bool reloadScene) {
  // A 0 can mean a refusal or a stage, cat or furniture grant that worked; callers that must tell
  // them apart use GrantItem.
  return GrantItem(category, itemId, itemNum, scale, reloadScene).value_or(0);
}

std::optional<int> BuyDiamondWindow::GrantItem(Category category, int itemId, int itemNum,
                                               int scale, bool reloadScene) {
  if (itemNum < 1) {
    Debug::LogWarning("a grant of " + std::to_string(itemNum) + " of category " +
                      std::to_string(static_cast<int>(category)) + " is refused");
    return std::nullopt;
  }
  auto* save = SaveData::instance;
  if (!save) {
    Debug::LogError("no player record to grant category " +
                    std::to_string(static_cast<int>(category)) + " into");
    return std::nullopt;
  }
  auto& data = save->data;
  // Counters, diamonds and LifeLimitPlus save and return early, so reloadScene has no effect for
  // them.
  if (auto field = ShopCounters::Field(category)) {
    int value = ShopCounters::Add(data.*field, itemNum);
    save->Save();
    return value;
  }
  if (category == Category::Diamond) {
    int value = data.diamondPoint.Add(itemNum);
    save->Save();
    return value;
  }
  bool granted = true;
  switch (category) {
    case Category::LifeLimitPlus:
      // The maximum and the current lives both rise by itemNum, so the added places arrive filled.
      ShopCounters::Add(data.chanceMax, itemNum);
      ShopCounters::Add(data.chancePoint, itemNum);
      save->Save();
      return data.chanceMax;
    case Category::StageUnlock:
      // For unlocks itemId is the stars and itemNum the number of stages: 3 and 20 give stages 1
      // to 20 at least three stars.
      granted = UnlockStages(*save, WorldManager::Mode::Normal, itemId, itemNum);
      break;
    case Category::DifficultStageUnlock:
      granted = UnlockStages(*save, WorldManager::Mode::Difficult, itemId, itemNum);
      break;
    default:
      if (!IsHouseCategory(category)) {
        save->Save();
        return std::nullopt;
      }
      granted = GetCatGift(static_cast<int>(category) - kHouseCategoryOffset, itemId, scale);
      // GetCatGift writes the new cat to the database only, so the cats are loaded again from
      // there.
      if (category == Category::Cat) save->LoadUserCat();
      break;
  }
  save->Save();
  // Comes after the save, so the scene starts from a record that already holds the grant.
  if (reloadScene) DataNeeds::Get().loadScene(ActiveSceneName());
  // These categories have no counter to report, so success is 0 and failure is none.
  return granted ? std::optional<int>(0) : std::nullopt;
}
