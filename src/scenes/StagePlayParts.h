#pragma once
// What the builders of the stage play share: its look and its buttons, and the result part.
#include "shell/UiBuilder.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
class UIRoot;
}  // namespace engine

class BubbleManager;
class StageModeManager;

namespace scenes {

// The stage's own look: its ink and its tighter labels.
inline const shell::UiStyle kStageStyle{.ink = {0.22f, 0.18f, 0.32f, 1}, .leading = 12};

// A particle effect of sparks, hidden until played: a looping trail or a one-off burst.
engine::GameObject* Sparks(const shell::UiBuilder& ui, engine::Transform* parent,
                           const std::string& name, engine::Vector3 pos, bool trail);
// A stage button: its picture is named after it ("button_<name>"), its caption label (a child
// "<name>Label") is always there, since some get their text later, and shows its English face when
// the button language is English.
engine::GameObject* StageButton(const shell::UiBuilder& ui, engine::Transform* parent,
                                shell::ButtonOptions o);

// The five-moves-left banner of a board: it bounces in from twice its size, stays a moment and
// fades, and its fade's end calls `finish` on the board, which hides it.
engine::GameObject* BuildMovesLeftBanner(const shell::UiBuilder& ui, engine::Transform* root,
                                         const std::string& name, engine::GameObject* board,
                                         const char* finish);

// The gear's pop-out menu (sound, life notification, shop) over the gear button.
void BuildGearMenu(const shell::UiBuilder& ui, engine::Transform* root, StageModeManager* m,
                   engine::GameObject* managerObject, engine::GameObject* gear);

// The tutorial of the first stages, the help pages and the gimmick encyclopedia behind the pause
// menu, the gear's shop, and the player's effect switch for the board's sounds.
void BuildStageGuides(engine::Engine& engine, engine::UIRoot& root, StageModeManager* m,
                      BubbleManager* board);

// The result window with the star row and the level meter, then the level-up popups.
void BuildStageResult(const shell::UiBuilder& ui, engine::Transform* root, StageModeManager* m,
                      engine::GameObject* managerObject);

// The stage cat of the result, the rare cat's picture and the announcement of a won cat.
void BuildStageCats(engine::Engine& engine, const shell::UiBuilder& ui, engine::Transform* root,
                    StageModeManager* m, engine::GameObject* managerObject);

}  // namespace scenes
