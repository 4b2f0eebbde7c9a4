// The item shop of the header: a popup listing what the player can buy with diamonds
// (continues, lives, the stage items, the life limit, cat and baby capacity and the new animal)
// and the item exchange dialog that each of its buttons fills.
#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class Engine;
class UIRoot;
}  // namespace engine
class BuyDiamondButton;
class BuyDiamondWindow;
class Header;
class MessageWindow;

// Keeps the offer current while the shop is open: the next cat capacity step, and the
// capacities hidden once they are full.
class ItemShopList : public engine::Behaviour<ItemShopList> {
 public:
  engine::Handle<BuyDiamondButton> catCapacityButton;
  engine::Handle<BuyDiamondButton> babyCapacityButton;
  void Update() override;
};

namespace shop {

struct ItemShopParts {
  MessageWindow* shopWindow = nullptr;
  BuyDiamondWindow* dialog = nullptr;
  std::vector<BuyDiamondButton*> buttons;
  engine::GameObject* headerButton = nullptr;
};

// Builds the shop and its dialog under `root`; with a header, its shop button opens the shop.
ItemShopParts AddItemShop(engine::Engine& engine, engine::UIRoot& root, Header* header);

}  // namespace shop
