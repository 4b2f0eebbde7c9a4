#pragma once
// What the shell needs of the save model: the player record, its save, the mixing timers and the
// house counters of the login record. The running game reaches the save model (SaveData)
// through it; tests hand it a record kept in memory, so the shell's time rules run without
// databases.
#include <cstdint>
#include <string>
#include <vector>

#include "data/SaveDataRecord.h"

namespace shell {

// The player record of the save model.
using PlayerRecord = SaveDataRecord;

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;
  // None while no save model exists.
  virtual PlayerRecord* Data() = 0;
  virtual bool Save() = 0;
  virtual void InitCouplingCat(float elapsedSeconds) = 0;
  virtual void SaveCouplingCat() = 0;
  virtual int& LoginStrokeNum() = 0;
  virtual int& LoginEatNum() = 0;

  // The store of the run; the save model's unless one was installed.
  static PlayerStore& Current();
  // Installs a store (tests); nullptr restores the save model's.
  static void Use(PlayerStore* store);
};

// A record held in memory, with counters of what was asked of it.
class MemoryPlayerStore : public PlayerStore {
 public:
  PlayerRecord record;
  bool present = true;
  int saves = 0;
  int couplingSaves = 0;
  std::vector<float> couplingAdvances;
  int strokes = 0, eats = 0;

  PlayerRecord* Data() override { return present ? &record : nullptr; }
  bool Save() override {
    ++saves;
    return present;
  }
  void InitCouplingCat(float elapsed) override { couplingAdvances.push_back(elapsed); }
  void SaveCouplingCat() override { ++couplingSaves; }
  int& LoginStrokeNum() override { return strokes; }
  int& LoginEatNum() override { return eats; }
};

}  // namespace shell
