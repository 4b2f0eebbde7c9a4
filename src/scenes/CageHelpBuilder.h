#pragma once
// The house's help pages: how to call, stroke and feed an animal and how mixing works. They open
// by themselves on the first visit; their end begins the tutorial and lets the house ask for its
// name and open its cat selection.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class CageManager;

namespace scenes {
// The preferences key of the house's read-to-the-end flag (each help keeps its own).
inline constexpr const char* kCageHelpFlagKey = "CatHelpFlagKey";
void BuildCageHelp(engine::Engine& engine, engine::Transform* root, CageManager* house);
}  // namespace scenes
