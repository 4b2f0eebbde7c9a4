/*
 * Gives the board direct access to the counters in the live SaveData record, through one lookup
 * that Stock and SetStock share. While no SaveData instance exists, reads give 0 and writes are
 * dropped. SetStock and AddItemUse change memory only; SendItemRecord hands the record on and then
 * saves.
 */
#include "stage/SaveDataWallet.h"

#include "data/SaveData.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/Spend.h"
#include "stage/StageServices.h"

namespace {
// Null without a save and for a counter outside the five cases, so callers test it before use.
int* Field(bubble::Counter c) {
  SaveData* s = SaveData::instance;
  if (!s) return nullptr;
  auto& d = s->data;
  switch (c) {
    case bubble::Counter::Bomb:
      return &d.bombBubblePoint;
    case bubble::Counter::AllColor:
      return &d.allColorBubblePoint;
    case bubble::Counter::SameColor:
      return &d.sameColorBubblePoint;
    case bubble::Counter::Reflection:
      return &d.reflectionPoint;
    case bubble::Counter::StarBubble:
      return &d.starBubblePoint;
  }
  return nullptr;
}
void SaveNow() {
  if (SaveData* s = SaveData::instance) s->Save();
}
}  // namespace

int SaveDataWallet::Stock(bubble::Counter c) const {
  int* f = Field(c);
  return f ? *f : 0;
}
void SaveDataWallet::SetStock(bubble::Counter c, int value) {
  if (int* f = Field(c)) *f = value;
}
int SaveDataWallet::Diamonds() const {
  SaveData* s = SaveData::instance;
  return s ? s->data.diamondPoint : 0;
}
bool SaveDataWallet::BuyAndUseStarBubble() {
  // The callback takes one star bubble off the stock, the use half of buy-and-use; any result but
  // Spent returns false.
  return shopcore::Spend(stage::ItemType::StarBubble, [](SaveData& save) {
           --save.data.starBubblePoint;
           return true;
         }) == shopcore::SpendResult::Spent;
}
void SaveDataWallet::AddItemUse() {
  if (SaveData* s = SaveData::instance) ++s->data.itemUseTotal;
}
void SaveDataWallet::SendItemRecord(const bubble::ItemRecord& r) {
  stage::StageRecords::SendUserItemsData(r.itemCategory, r.itemId, r.stageNumber, r.itemNum,
                                         r.itemBefore, r.itemAfter, r.diamondValue, r.diamondBefore,
                                         r.diamondAfter);
  SaveNow();  // the spend is the player's at once
}
