#pragma once
// One pre-stage item slot of the ready window: the picture, the owned count, the lock until the
// item is open, the tick of an item chosen for the next play and the price of an item not owned.
#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"

class StageItem : public engine::Behaviour<StageItem> {
 public:
  ShopItemType itemType = ShopItemType::Max;
  // The item its buy button sells (the price and the description come from it).
  ShopItemType buyItemType = ShopItemType::Max;
  engine::Handle<engine::UILabel> numLabel;
  engine::Handle<engine::UISprite> itemSprite;
  engine::Handle<engine::UISprite> lockSprite;
  engine::Handle<engine::UISprite> checkSprite;
  engine::Handle<engine::GameObject> price;
  engine::Handle<engine::UILabel> priceLabel;
  bool update = true;

  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void Refresh();

  bool checked() const;
  void SetChecked(bool on);
  bool locked() const;

  // The owned count of an item type in the player record.
  static int OwnedCount(ShopItemType type);
};
