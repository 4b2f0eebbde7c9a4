#pragma once
// What the board needs from the player data and the stage flow, as plain seams: the stage's
// layout and move count, the world it is played in, the pre-stage items, and a wallet that
// holds the item stocks and diamonds. The player-data subsystem supplies the real ones.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/WorldManager.h"

namespace bubble {

using WorldMode = WorldManager::Mode;  // the world model's modes

struct BoardSetup {
  std::string layout;
  int moves = 0;
  int stageNumber = 1;  // -1: none chosen, treated as stage 1
  WorldMode worldMode = WorldMode::Normal;
  int serverStageNumber = 1;
  std::array<bool, 4> itemUse{};  // by Item
  uint64_t seed = 1;
};

// The counters the board spends. Item categories are the shared reward vocabulary numbers.
enum class Counter : int { Bomb, AllColor, SameColor, Reflection, StarBubble };

struct ItemRecord {
  int itemCategory = 0, itemId = 1, stageNumber = 0, itemNum = 0, itemBefore = 0, itemAfter = 0,
      diamondValue = 0, diamondBefore = 0, diamondAfter = 0;
};

class BoardWallet {
 public:
  virtual ~BoardWallet() = default;
  virtual int Stock(Counter c) const = 0;
  virtual void SetStock(Counter c, int value) = 0;
  virtual int Diamonds() const = 0;
  // Buys star bubbles for diamonds and takes the one being shot out of the stock, all in one
  // step that either happens whole or not at all; false when the diamonds are short.
  virtual bool BuyAndUseStarBubble() = 0;
  virtual void AddItemUse() = 0;
  virtual void SendItemRecord(const ItemRecord& record) = 0;
};

// An in-memory wallet for headless runs and tests.
class MemoryWallet : public BoardWallet {
 public:
  std::array<int, 5> stocks{};
  int diamonds = 0;
  int starPrice = 10;
  int starQuantity = 1;
  int itemUseTotal = 0;
  std::vector<ItemRecord> records;

  int Stock(Counter c) const override { return stocks[static_cast<int>(c)]; }
  void SetStock(Counter c, int v) override { stocks[static_cast<int>(c)] = v; }
  int Diamonds() const override { return diamonds; }
  bool BuyAndUseStarBubble() override {
    if (diamonds < starPrice) return false;
    diamonds -= starPrice;
    stocks[static_cast<int>(Counter::StarBubble)] += starQuantity - 1;
    return true;
  }
  void AddItemUse() override { ++itemUseTotal; }
  void SendItemRecord(const ItemRecord& r) override { records.push_back(r); }
};

}  // namespace bubble
