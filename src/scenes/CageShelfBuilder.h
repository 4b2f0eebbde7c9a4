#pragma once
namespace engine {
class Transform;
}  // namespace engine
namespace shell {
class UiBuilder;
}  // namespace shell

namespace scenes {
// The house's wall shelves: two boards and what stands on them, each a mesh of its own, drawn
// as one merged mesh (MeshMerger) that follows the pieces. `depth` places the set among the
// room's widgets.
void BuildWallShelves(const shell::UiBuilder& ui, engine::Transform* room, int depth);
}  // namespace scenes
