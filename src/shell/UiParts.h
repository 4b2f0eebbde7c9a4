#pragma once
// Small builders for the shell's screens: nodes, sprites, labels and buttons in the layout
// space, so scene builders read as a list of what is on screen.
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

class MessageWindow;

namespace shell::ui {

// The one full-screen picture: backgrounds, the fade and the touch filter tint it, so it is
// painted once however many screens use it.
inline constexpr const char* kScreenSprite = "screen_bg";

engine::GameObject* Node(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         engine::Vector3 at = {});
engine::UISprite* Sprite(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         const std::string& spriteName, engine::Vector3 at, int width, int height,
                         int depth);
engine::UILabel* Label(engine::Engine& e, engine::Transform* parent, const std::string& name,
                       engine::Vector3 at, int fontSize, engine::Color color,
                       const std::string& text, int width = 480, int depth = 5);
// A sprite with a touch box and a click binding to `method` on `target`; a caption when given.
engine::GameObject* Button(engine::Engine& e, engine::Transform* parent, const std::string& name,
                           const std::string& spriteName, engine::Vector3 at, int width, int height,
                           int depth, engine::GameObject* target, const std::string& method,
                           const std::string& caption = "");
// A full-screen touch blocker (an invisible sprite with a touch box), hidden at first.
engine::GameObject* Blocker(engine::Engine& e, engine::Transform* parent, const std::string& name,
                            int depth, float alpha = 0);

// A popup whose component stays on an active object (so messages reach it while it is closed)
// and shows and hides its child "Window" (the content, closed at first) over a dimming filter.
MessageWindow* Popup(engine::Engine& e, engine::Transform* parent, const std::string& name,
                     int depth);
// Where a popup's content goes.
engine::Transform* PopupContent(MessageWindow* popup);

}  // namespace shell::ui
