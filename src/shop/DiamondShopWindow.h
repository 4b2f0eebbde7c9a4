#pragma once
// The rows the diamond shop window carries besides its own message: the reward row (the install
// rewards of the maker's other apps, which give diamonds) and the offer wall's entry, each shown
// by its remote switch, and the order of the rows (the reward row first or last) that the
// configuration gives. The window's `DiamondShop` component lays them out when it first opens.
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class DiamondShop;
class RewardWindow;

namespace shop {

// Puts the diamond shop on `window` (the popup's part that opens): `rows` are the window's own
// rows, top first, one row (`DiamondShop::DistanceY`) apart from the first; the reward row opens
// `rewards`. Both rows are built hidden, at the first row's place.
DiamondShop* AddDiamondShopRows(engine::Engine& e, engine::GameObject* window,
                                std::vector<engine::GameObject*> rows, RewardWindow* rewards,
                                int depth);

}  // namespace shop
