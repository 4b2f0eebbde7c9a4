#pragma once
// The house tutorial's objects: its root with the dark filters over the room, the header and the
// footer, the bowl's highlight, the text box and the pointing finger, handed to the house.
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class CageManager;

namespace scenes {
void BuildCageTutorial(engine::Engine& engine, engine::Transform* root, CageManager* house);
}  // namespace scenes
