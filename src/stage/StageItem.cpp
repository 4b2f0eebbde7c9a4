/*
 * Keeps an item slot in step with the player record: while update is set and the type is not Max,
 * Refresh shows either the owned count or the price.
 */
#include "stage/StageItem.h"

#include "engine/GameObject.h"
#include "shopcore/BuyDiamondButton.h"

int StageItem::OwnedCount(ShopItemType type) {
  int* counter = stage::ItemCounter(type);
  return counter ? *counter : 0;
}

// The tick sprite's active state is itself the choice; a slot without that sprite reads as
// unchecked.
bool StageItem::checked() const {
  engine::UISprite* c = checkSprite.Get();
  return c && c->gameObject().activeSelf();
}

void StageItem::SetChecked(bool on) {
  if (engine::UISprite* c = checkSprite.Get()) c->gameObject().SetActive(on);
}

bool StageItem::locked() const {
  engine::UISprite* l = lockSprite.Get();
  return l && l->gameObject().activeSelf();
}

void StageItem::Update() {
  Refresh();
}

void StageItem::Refresh() {
  if (!update || itemType == ShopItemType::Max) return;
  int count = OwnedCount(itemType);
  if (engine::UILabel* n = numLabel.Get()) {
    n->setText("x" + std::to_string(count));
    // The two conditions are opposites: a locked item shows its price even when some are owned.
    n->gameObject().SetActive(count > 0 && !locked());
  }
  if (engine::GameObject* p = price.Get()) p->SetActive(count <= 0 || locked());
  if (engine::UILabel* l = priceLabel.Get())
    l->setText("x" + std::to_string(BuyDiamondButton::GetPriceButton(itemType)));
}
