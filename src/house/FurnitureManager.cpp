/*
 * Shows the saved item of a furniture slot and tells from its number whether an attraction is a
 * slide or a swing. FurnitureManager holds the item number; SwingSpriteChange reads it on each
 * update to name the two swing sprites, so a changed item needs no call. The shop mark is worked
 * out separately from the shop's tabs.
 */
#include "house/FurnitureManager.h"
#include "engine/GameObject.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "shopcore/BuyDiamondWindow.h"

void FurnitureManager::Start() {
  SaveData* save = SaveData::instance;
  itemNo = save && save->oRMAccess && save->oRMAccess->dbManager()
               ? save->oRMAccess->GetDataItemOneId(itemType, ORMAccess::Cage1)
               : -1;
  ChangeSprite(itemNo);
}

void FurnitureManager::ChangeSprite(int item) {
  // A slot that always shows something turns -1 and 0 into item 1, so it is never hidden here.
  if (item <= 1 && always) item = 1;
  itemNo = item;
  engine::UISprite* s = itemSprite.Get();
  if (!s) return;
  s->gameObject().SetActive(item != -1);
  s->spriteName = BuyDiamondWindow::GetItemSpriteName(
      static_cast<ShopCategory>(itemType + kHouseCategoryOffset), item);
  // The size is fitted to the new picture, so this has to follow the name, and is skipped when
  // there is none.
  if (!s->spriteName.empty()) s->MakePixelPerfect();
}

bool FurnitureManager::Placed() const {
  engine::UISprite* s = itemSprite.Get();
  // Being active in the hierarchy counts too: an item under a hidden parent is not placed.
  return s && s->gameObject().activeInHierarchy() && itemNo > 0;
}

bool FurnitureManager::IsSlide() const {
  // Placed comes first and rules out numbers below 1. Item 4 is a slide, item 3 a swing.
  return itemType == ORMAccess::Toy && Placed() && itemNo % 2 == 0;
}

bool FurnitureManager::IsSwing() const {
  return itemType == ORMAccess::Toy && Placed() && itemNo % 2 == 1;
}

void SwingSpriteChange::Update() {
  FurnitureManager* f = furnitureManager.Get();
  if (!f || f->itemType != ORMAccess::Toy) return;
  // Item 3 gives "attraction_3_1" and "attraction_3_2"; a name is written only when it differs.
  std::string base = "attraction_" + std::to_string(f->itemNo);
  if (engine::UISprite* s = swingSprite1.Get(); s && s->spriteName != base + "_1")
    s->spriteName = base + "_1";
  if (engine::UISprite* s = swingSprite2.Get(); s && s->spriteName != base + "_2")
    s->spriteName = base + "_2";
}

void GetFurnutureShopNew::Update() {
  engine::UISprite* s = newSprite.Get();
  if (!s) return;
  bool any = false;
  // Stops at the first category from 41 to 52 that reports something new, as one is enough for the
  // mark.
  for (int c = 41; c <= 52 && !any; ++c)
    any = BuyDiamondWindow::GetTabIsNew(static_cast<ShopCategory>(c));
  if (s->gameObject().activeSelf() != any) s->gameObject().SetActive(any);
}
