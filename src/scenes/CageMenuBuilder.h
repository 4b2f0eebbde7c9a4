#pragma once
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class CageManager;

namespace scenes {
// The house menu: the mixing's word with the kitten count and the way to the mixing, and the
// house name; the house's menu button opens it. Built after the cat windows, whose selection
// writes the menu's mixing texts while it is open.
void BuildCageMenu(engine::Engine& engine, engine::Transform* root, CageManager* house);
}  // namespace scenes
