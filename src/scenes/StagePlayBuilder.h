#pragma once
// The stage play side of the scene "Stage": the stage play manager wired to the board's hook
// lists, the heads-up display, the item buttons, the pause and gear menus, the continue offer,
// the result and game-over windows with the star row and the level meter, and the popups.
#include <optional>

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class BubbleManager;
class StageModeManager;

namespace scenes {

// `moves`: the move count of a board given by the caller; none: the world model's.
StageModeManager* BuildStagePlay(engine::Engine& e, engine::Transform* uiRoot,
                                 engine::GameObject* managerObject, BubbleManager* board,
                                 std::optional<int> moves);

}  // namespace scenes
