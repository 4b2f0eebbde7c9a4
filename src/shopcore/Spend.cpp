#include "shopcore/Spend.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/DataNeeds.h"
#include "data/FormPoster.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "foundation/Debug.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"

FormPoster* SaveDataPoster();

namespace shopcore {

// The spend's own hands on the purse and the catalogue's grant (friends of both).
struct SpendBook {
  static void Take(SaveData& save, int price) { save.data.diamondPoint.Add(-price); }
  static std::optional<int> Grant(const BuyDiamondButtonItem& row) {
    return BuyDiamondButton::Grant(row.category, row.addNum);
  }
};

namespace {

struct LogLine {
  ShopCategory category;
  int amount, before, after, price;
};

// The save model's reports made inside a spend (a cat's acquisition, a stage unlocked) wait for
// its commit: a spend that fails sends nothing about what it put back.
class HeldReports : public FormPoster {
 public:
  HeldReports() : given_(SaveData::GivenPoster()) { SaveData::UsePoster(this); }
  ~HeldReports() override { Drop(); }
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;

  bool PostForm(const std::string& operation, const std::vector<std::string>& fields,
                std::function<void(const std::string& reply)> success,
                std::function<void()> failure) override {
    held_.push_back({operation, fields, std::move(success), std::move(failure)});
    return true;
  }
  void Release() {
    SaveData::UsePoster(given_);
    holding_ = false;
    FormPoster* poster = SaveDataPoster();
    for (auto& r : held_) {
      if (!poster || !poster->PostForm(r.operation, r.fields, r.success, r.failure)) {
        if (r.failure) r.failure();
      }
    }
    held_.clear();
  }
  // None goes out: each hears it failed, as a report nothing could be sent for.
  void Drop() {
    if (!holding_) return;
    SaveData::UsePoster(given_);
    holding_ = false;
    auto dropped = std::move(held_);
    held_.clear();
    for (auto& r : dropped)
      if (r.failure) r.failure();
  }

 private:
  struct Report {
    std::string operation;
    std::vector<std::string> fields;
    std::function<void(const std::string&)> success;
    std::function<void()> failure;
  };
  FormPoster* given_;
  bool holding_ = true;
  std::vector<Report> held_;
};

// What a grant may change of the save model besides the record: the cat rows it reads back,
// the mixing timers, the play-lock switches and the level rows.
struct ModelState {
  explicit ModelState(const SaveData& s)
      : record(s.data),
        stars(s.stageStarsData),
        cats(s.tbl_user_catList),
        timers(s.couplingCatList),
        mixFinished(s.couplingFinish),
        playLock(s.playLockFlag),
        playUnlock(s.playUnlockFlag),
        level(s.currentLevel),
        next(s.nextLevel),
        levelMax(s.levelMax) {}
  void PutBack(SaveData& s) const {
    s.data = record;
    s.stageStarsData = stars;
    bool catsReloaded = s.tbl_user_catList.size() != cats.size();
    s.tbl_user_catList = cats;
    if (catsReloaded) DataNeeds::Get().catRowsLoaded(s.tbl_user_catList);
    s.couplingCatList = timers;
    s.couplingFinish = mixFinished;
    s.playLockFlag = playLock;
    s.playUnlockFlag = playUnlock;
    s.currentLevel = level;
    s.nextLevel = next;
    s.levelMax = levelMax;
  }

  SaveDataRecord record;
  SaveData::StageStarsData stars;
  std::vector<Tbl_User_Item> cats;
  std::vector<SaveData::CouplingCat> timers;
  bool mixFinished;
  bool playLock, playUnlock;
  std::optional<Mst_Level> level, next;
  bool levelMax;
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
  const ModelState before(save);
  std::optional<engine::sql::Transaction> tx;
  if (db) {
    tx.emplace(*db);
    if (!tx->ok()) return SpendResult::Failed;
  }
  HeldReports reports;
  bool granted = change();
  bool stored = granted && (!db || (save.Save() && tx->Commit()));
  if (!stored) {
    Debug::LogError(what + (granted ? " not stored" : " could not be granted") +
                    "; nothing was charged");
    tx.reset();
    reports.Drop();
    before.PutBack(save);
    return granted ? SpendResult::Failed : SpendResult::NotForSale;
  }
  reports.Release();
  int diamonds = save.data.diamondPoint;
  for (const auto& line : log) {
    BuyDiamondWindow::SendUserItemsData(static_cast<int>(line.category), BuyDiamondWindow::Bought,
                                        0, line.amount, line.before, line.after, line.price,
                                        diamonds + line.price, diamonds);
  }
  return SpendResult::Spent;
}

constexpr int kNoPlayLock = 99999;

// Grants one catalogue row inside a spend and notes its log line: the count before and after,
// or for the stage unlock the locked stage before and after, and for the mix shortening the
// kinds of the first two running mixes (both -1 with fewer), read before the grant ends them.
bool GrantRow(SaveData& save, ShopItemType type, std::vector<LogLine>& log) {
  const auto& row = BuyDiamondButton::Row(type);
  LogLine line{row.category, row.addNum, 0, 0, row.itemPrice};
  if (row.category == ShopCategory::CouplingShortening) {
    const auto& timers = save.couplingCatList;
    line.before = timers.size() >= 2 ? timers[0].catNo : -1;
    line.after = timers.size() >= 2 ? timers[1].catNo : -1;
  }
  int lockedBefore = save.data.playLockStage;
  SpendBook::Take(save, row.itemPrice);
  auto value = SpendBook::Grant(row);
  if (!value) return false;
  if (row.category == ShopCategory::StageUnlock) {
    line = {row.category, kNoPlayLock, lockedBefore, save.data.playLockStage, row.itemPrice};
  } else if (row.category != ShopCategory::CouplingShortening) {
    line.before = *value - row.addNum;
    line.after = *value;
  }
  log.push_back(line);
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
  SpendResult result = Transact(
      *save, price,
      [&] {
        for (ShopItemType type : rows) {
          if (!GrantRow(*save, type, log)) return false;
        }
        return !use || use(*save);
      },
      log, RowName(rows.front()));
  // A new animal shows in the scene made again, once it is really the player's.
  bool newAnimal = std::any_of(rows.begin(), rows.end(), [](ShopItemType type) {
    return BuyDiamondButton::Row(type).category == ShopCategory::BuyCat1;
  });
  if (result == SpendResult::Spent && newAnimal) DataNeeds::Get().loadScene(ActiveSceneName());
  return result;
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
