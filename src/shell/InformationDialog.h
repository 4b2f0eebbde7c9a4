#pragma once
// The information dialog of the app manager: a popup with a title, a message and up to two
// buttons, kept for the whole run in the shell's overlay.
namespace engine {
class Engine;
class Transform;
}  // namespace engine

class MainManager;

namespace shell {

void AddInformationDialog(engine::Engine& engine, engine::Transform* overlay, MainManager& manager);

}  // namespace shell
