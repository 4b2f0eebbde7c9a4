#pragma once
namespace engine {
class Engine;
class Transform;
}  // namespace engine
class NameInputWindow;

namespace scenes {
// The cat house "Cage": the room with its furniture slots and the house cat, the header, the
// stroke total, the popups (notice, tired windows, house name, achievements, announcements)
// and the back key.
void BuildCage(engine::Engine& engine);
// The house-name popup (the house's own, or the settings' anywhere else) under `parent`.
NameInputWindow* AddNameInputWindow(engine::Engine& engine, engine::Transform* parent, int depth);
}  // namespace scenes
