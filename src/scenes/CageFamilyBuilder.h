#pragma once
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class BuyDiamondWindow;
class CageManager;
class Header;

namespace scenes {
// The house's cat windows: the selection grid with its mixing view, the mixing popup with the
// house screen's mixing indicator, the profile with the good-bye, their name inputs, and the
// house's button that opens the selection. Each window draws in a panel of its own, above the
// house's screen; the notice and the diamond exchange are lifted above them.
void BuildCatWindows(engine::Engine& engine, engine::Transform* root, CageManager* house,
                     Header* header, BuyDiamondWindow* dialog);
}  // namespace scenes
