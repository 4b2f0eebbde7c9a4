#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// The cat house "Cage": the room with its furniture slots and the house cat, the header, the
// stroke total, the popups (notice, tired windows, house name, achievements, announcements)
// and the back key.
void BuildCage(engine::Engine& engine);
}  // namespace scenes
