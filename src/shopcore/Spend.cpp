#include "shopcore/Spend.h"

#include <optional>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"

namespace shopcore {

// The spend's own hands on the purse and the catalogue's grant (friends of both).
struct SpendBook {
  static void Take(SaveData& save, int price) { save.data.diamondPoint.Add(-price); }
  static std::optional<int> Grant(const BuyDiamondButtonItem& row) {
    return BuyDiamondButton::Grant(row.category, row.addNum, row.itemPrice);
  }
};

namespace {

struct LogLine {
  ShopCategory category;
  int amount, before, after, price;
};

// Runs `change` (which takes the price, grants and notes its lines in `log`, read only after it
// has run) with the save and the commit around it, then sends the log. On any failure the database
// rolls back and the record in memory is put back as it was before the spend: not read back from
// the database, which would also undo the player's other changes not stored yet (a heart taken
// while the disk was full).
SpendResult Transact(SaveData& save, int price, const std::function<bool()>& change,
                     const std::vector<LogLine>& log, const std::string& what) {
  if (price < 0) return SpendResult::NotForSale;
  if (save.data.diamondPoint < price) return SpendResult::Short;
  engine::sql::Database* db = save.oRMAccess ? save.oRMAccess->dbManager() : nullptr;
  const SaveDataRecord before = save.data;
  const SaveData::StageStarsData starsBefore = save.stageStarsData;
  std::optional<engine::sql::Transaction> tx;
  if (db) {
    tx.emplace(*db);
    if (!tx->ok()) return SpendResult::Failed;
  }
  bool granted = change();
  bool stored = granted && (!db || (save.Save() && tx->Commit()));
  if (!stored) {
    Debug::LogError(what + (granted ? " not stored" : " could not be granted") +
                    "; nothing was charged");
    tx.reset();
    save.data = before;
    save.stageStarsData = starsBefore;
    return granted ? SpendResult::Failed : SpendResult::NotForSale;
  }
  int diamonds = save.data.diamondPoint;
  for (const auto& line : log) {
    BuyDiamondWindow::SendUserItemsData(static_cast<int>(line.category), BuyDiamondWindow::Bought,
                                        0, line.amount, line.before, line.after, line.price,
                                        diamonds + line.price, diamonds);
  }
  return SpendResult::Spent;
}

// Grants one catalogue row inside a spend and notes its log line. The rows that keep a log of
// their own (the stage unlock, the mix shortening) write it inside their grant.
bool GrantRow(SaveData& save, ShopItemType type, std::vector<LogLine>& log) {
  const auto& row = BuyDiamondButton::Row(type);
  SpendBook::Take(save, row.itemPrice);
  auto value = SpendBook::Grant(row);
  if (!value) return false;
  if (type != ShopItemType::StagePlayUnlock && type != ShopItemType::CouplingShortening)
    log.push_back({row.category, row.addNum, *value - row.addNum, *value, row.itemPrice});
  return true;
}

std::string RowName(ShopItemType type) {
  return "catalogue row " + std::to_string(static_cast<int>(type));
}

}  // namespace

SpendResult Spend(ShopItemType row, const SpendUse& use) {
  return Spend(std::vector<ShopItemType>{row}, use);
}

SpendResult Spend(const std::vector<ShopItemType>& rows, const SpendUse& use) {
  SaveData* save = SaveData::instance;
  if (!save || rows.empty()) return SpendResult::NotForSale;
  int price = 0;
  for (ShopItemType type : rows) {
    if (!BuyDiamondButton::IsSellable(type)) {
      Debug::LogWarning(RowName(type) + " cannot be granted now; nothing is sold");
      return SpendResult::NotForSale;
    }
    price += BuyDiamondButton::Row(type).itemPrice;
  }
  std::vector<LogLine> log;
  return Transact(
      *save, price,
      [&] {
        for (ShopItemType type : rows) {
          if (!GrantRow(*save, type, log)) return false;
        }
        return !use || use(*save);
      },
      log, RowName(rows.front()));
}

SpendResult SpendDiamonds(ShopCategory category, int price, const SpendUse& grant) {
  SaveData* save = SaveData::instance;
  if (!save || !grant) return SpendResult::NotForSale;
  return Transact(
      *save, price,
      [&] {
        SpendBook::Take(*save, price);
        return grant(*save);
      },
      {{category, 1, 0, 1, price}},
      "a spend of category " + std::to_string(static_cast<int>(category)));
}

}  // namespace shopcore
