#pragma once
// The board's wallet over the player record: item stocks and diamonds are the record's fields,
// each spend is saved at once and item records go to the server.
#include <functional>

#include "bubble/BoardSetup.h"

class SaveDataWallet : public bubble::BoardWallet {
 public:
  int Stock(bubble::Counter c) const override;
  void SetStock(bubble::Counter c, int value) override;
  int Diamonds() const override;
  bool BuyAndUseStarBubble() override;
  void AddItemUse() override;
  void SendItemRecord(const bubble::ItemRecord& record) override;
};
