#pragma once
// The house's furniture shop: the shop window with the category tabs over the furniture grid,
// the popup that says a purchase went through, and the house's shop button (pictures "Sprite"
// and "New", the mark of tabs with new furniture) that opens it. The house tutorial is told
// when the shop opens, a bed is bought, a piece is placed and the shop closes.
#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine
class BuyDiamondWindow;
class CageManager;
class MessageWindow;
class ShopWindow;

namespace shop {

struct FurnitureShopParts {
  MessageWindow* popup = nullptr;
  ShopWindow* window = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* shopButton = nullptr;
  // The offer wall's entry: an empty slot on the desktop (no offer network), hidden until the
  // remote switch shows it.
  engine::GameObject* tapJoyObject = nullptr;
};

FurnitureShopParts AddFurnitureShop(engine::Engine& engine, engine::Transform* parent,
                                    BuyDiamondWindow* dialog, CageManager* house,
                                    engine::Vector3 buttonAt);

}  // namespace shop
