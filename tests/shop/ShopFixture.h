#pragma once
// A save model on a fresh data folder, the shop's neighbours reset, and helpers to read what
// the user database holds.
#include <gtest/gtest.h>

#include <optional>

#include "data/DataFixture.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/ShopNeighbours.h"

class ShopFixture : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    ShopNeighbours::Reset();
    ShopNeighbours::isJapanese = [this](bool) { return japanese; };
    ShopNeighbours::playBuySound = [this] { ++buySounds; };
    CreateSave();
    Global::deviceId = "dev-shop";
  }
  void TearDown() override {
    ShopNeighbours::Reset();
    DataFixture::TearDown();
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

  bool japanese = true;
  int buySounds = 0;
};
