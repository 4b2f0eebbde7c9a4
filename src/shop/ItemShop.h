// The item shop of the header: a popup with the shop window in its item form (the player's stock
// and a scrolling list of what can be bought with diamonds: continues, lives, the stage items,
// the life limit, cat and baby capacity and the new animal) and the item exchange dialog that each
// of its buy buttons fills.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "shopcore/ShopVocabulary.h"

namespace engine {
class Engine;
class UIRoot;
}  // namespace engine
class BuyDiamondButton;
class BuyDiamondWindow;
class Header;
class MessageWindow;
class ShopWindow;

// Keeps the window's list current while the shop is open: the next cat capacity step (the
// offer's CatCapacity2 stands for it), and the capacities left out once they are full.
class ItemShopList : public engine::Behaviour<ItemShopList> {
 public:
  engine::Handle<ShopWindow> window;
  std::vector<ShopItemType> offer;
  std::vector<ShopItemType> Offer() const;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

namespace shop {

struct ItemShopParts {
  MessageWindow* shopWindow = nullptr;
  BuyDiamondWindow* dialog = nullptr;
  ShopWindow* list = nullptr;
  // The buy buttons of the rows built with the shop.
  std::vector<BuyDiamondButton*> buttons;
  engine::GameObject* headerButton = nullptr;
};

// Builds the shop and its dialog under `root`; with a header, its shop button opens the shop.
ItemShopParts AddItemShop(engine::Engine& engine, engine::UIRoot& root, Header* header);

}  // namespace shop
