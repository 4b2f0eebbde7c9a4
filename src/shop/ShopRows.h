#pragma once
// The pieces the shop windows are made of: a furniture tile of the grid, an item row of the list,
// a stock counter, a category tab and the clipped scrolling area that holds rows. Each piece is
// wired to its component (ShopItem, PossessionItem, TabItem); the buy button of a row opens the
// exchange dialog and, after a purchase, runs `afterBuy`.
#include <vector>

#include "engine/Math.h"
#include "foundation/CallMethod.h"

namespace engine {
class Engine;
class Transform;
class UIScrollView;
}  // namespace engine
class BuyDiamondWindow;
class PossessionItem;
class ShopItem;
class TabItem;

namespace shop {

struct RowParts {
  BuyDiamondWindow* dialog = nullptr;
  std::vector<CallMethod> afterBuy;
  int depth = 300;
};

ShopItem* MakeFurnitureTile(engine::Engine& e, engine::Transform* parent, const RowParts& p);
ShopItem* MakeItemRow(engine::Engine& e, engine::Transform* parent, const RowParts& p);
PossessionItem* MakeCounter(engine::Engine& e, engine::Transform* parent, int depth);
TabItem* MakeTab(engine::Engine& e, engine::Transform* parent, int depth);
// A clipped area at `pos` that scrolls its content; drawn in the order of the panel above it, so
// popups over the window still cover its rows.
engine::UIScrollView* AddScrollArea(engine::Engine& e, engine::Transform* parent,
                                    engine::Vector3 pos, engine::Vector2 clipSize, bool horizontal);

}  // namespace shop
