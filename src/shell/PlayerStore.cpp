/*
 * Picks the store the shell works on: the installed one if there is one, otherwise an adapter over
 * SaveData. The adapter looks the instance up on each call, so a reference to it may be taken
 * before the save model exists.
 */
#include "shell/PlayerStore.h"

#include "data/SaveData.h"
#include "engine/ResetForTests.h"

namespace shell {
namespace {

// The save model of the run; every answer is "none" while it does not exist.
class SaveDataStore : public PlayerStore {
 public:
  PlayerRecord* Data() override { return SaveData::instance ? &SaveData::instance->data : nullptr; }
  bool Save() override { return SaveData::instance && SaveData::instance->Save(); }
  void InitCouplingCat(float elapsed) override {
    if (SaveData::instance) SaveData::instance->InitCouplingCat(elapsed, false);
  }
  void SaveCouplingCat() override {
    if (SaveData::instance) SaveData::instance->SaveCouplingCat();
  }
  // Without a save model both counters refer to the same spare_, so a write to one shows in the
  // other and stays out of the save.
  int& LoginStrokeNum() override {
    return SaveData::instance ? SaveData::instance->loginStrokeNum : spare_;
  }
  int& LoginEatNum() override {
    return SaveData::instance ? SaveData::instance->loginEatNum : spare_;
  }

 private:
  int spare_ = 0;
};

PlayerStore*& Installed() {
  static PlayerStore* store = nullptr;
  return store;
}
engine::ResetForTests resetInstalled([] { Installed() = nullptr; });

}  // namespace

PlayerStore& PlayerStore::Current() {
  static SaveDataStore saveModel;
  return Installed() ? *Installed() : saveModel;
}

void PlayerStore::Use(PlayerStore* store) {
  // Only the pointer is kept, so the store must outlive its installation.
  Installed() = store;
}

}  // namespace shell
