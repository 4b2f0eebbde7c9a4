#pragma once
// A save model on a fresh data folder, the purchase sound counted, and helpers to read what
// the user database holds.
#include <gtest/gtest.h>

#include <optional>

#include "data/DataFixture.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopNeeds.h"

class ShopFixture : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    SetJapanese(true);
    ShopNeeds::Get().playBuySound = [this] { ++buySounds; };
    CreateSave();
    Global::deviceId = "dev-shop";
  }
  SaveDataRecord& Data() { return save->data; }
  // The owned-item row, if any.
  std::optional<Tbl_User_Item> ItemRow(int category, int item, int identity = 0) {
    return save->oRMAccess->GetDataItemOne(category, item, identity);
  }
  size_t ItemRows(int category, int item) {
    auto rows = save->oRMAccess->GetDataItemListByNo(category, item);
    return rows ? rows->size() : 0;
  }
  // The reports of granted items the save model sent.
  std::vector<FakePoster::Sent> Reports() {
    std::vector<FakePoster::Sent> out;
    for (auto& s : poster.sent)
      if (s.operation == "/history/insertUserAction2") out.push_back(s);
    return out;
  }

  // The language of texts and buttons, as the settings choose it.
  void SetJapanese(bool on) {
    for (const char* key : {MainManager::settingLanguageKey, MainManager::settingButtonLanguageKey})
      engine->preferences().SetInt(
          key, on ? MainManager::languageJapanese : MainManager::languageEnglish);
  }

  int buySounds = 0;
};
