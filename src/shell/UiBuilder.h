#pragma once
// The one builder for the pieces a screen is made of: nodes, sprites, labels, buttons bound to a
// method by name, touch blockers and popups. A builder draws on one layer and in one house style,
// so a scene builder reads as a list of what is on screen, each piece given by named fields.
#include <optional>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine

class MessageWindow;

namespace shell {

// The one full-screen picture: backgrounds, the fade and the touch filter tint it, so it is
// painted once however many screens use it.
inline constexpr const char* kScreenSprite = "screen_bg";

// How much narrower than its button a caption is: clear of the button's rim on both sides.
inline constexpr int kCaptionMargin = 20;

// What every piece of one builder shares.
struct UiStyle {
  std::string layer = "UI";
  // Labels with no colour of their own, and button captions.
  engine::Color ink{0.2f, 0.15f, 0.1f, 1};
  // A label's box is this much taller than its font.
  int leading = 16;
};

struct UiSize {
  int width = 0;
  int height = 0;
};

struct NodeOptions {
  std::string name{};
  engine::Vector3 pos{};
};

struct SpriteOptions {
  std::string name{};
  std::string sprite{};
  engine::Vector3 pos{};
  UiSize size{};
  int depth = 0;
};

struct LabelOptions {
  std::string name{};
  std::string text{};
  engine::Vector3 pos{};
  int fontSize = 24;
  int width = 480;
  int depth = 5;
  std::optional<engine::Color> color{};  // none: the style's ink
};

struct ButtonOptions {
  std::string name{};
  std::string sprite{};
  engine::Vector3 pos{};
  UiSize size{};
  int depth = 0;
  // The click calls `method` on `target` by name; a button without both only catches touches.
  engine::GameObject* target = nullptr;
  std::string method{};
  // A label over the picture, as a child named "<name> Label", when given. It stands as given
  // (a caption set later, as the server's, stays), unless `captionJp` is given too: then it
  // follows the player's button language, `captionJp` in Japanese.
  std::string caption{};
  std::string captionJp{};
};

// Our buttons' yes in Japanese, beside the "OK" of English buttons.
inline constexpr const char* kOkJp = "はい";

struct BlockerOptions {
  std::string name{};
  int depth = 0;
  float alpha = 0;
};

struct PopupOptions {
  std::string name{};
  int depth = 0;
};

struct TextPopupOptions {
  std::string name{};
  engine::Vector3 pos{0, 40};
  UiSize size{};
  int depth = 0;
  std::string frame = "window_frame";
};

class UiBuilder {
 public:
  explicit UiBuilder(engine::Engine& e, UiStyle style = {}) : e_(e), style_(std::move(style)) {}

  const UiStyle& style() const { return style_; }

  engine::GameObject* Node(engine::Transform* parent, const NodeOptions& o) const;
  engine::UISprite* Sprite(engine::Transform* parent, const SpriteOptions& o) const;
  engine::UILabel* Label(engine::Transform* parent, const LabelOptions& o) const;
  // A sprite with a touch box fitted to it and the click binding.
  engine::GameObject* Button(engine::Transform* parent, const ButtonOptions& o) const;
  // A full-screen touch blocker (a screen-sized sprite with a touch box), hidden at first.
  engine::GameObject* Blocker(engine::Transform* parent, const BlockerOptions& o) const;
  // A popup whose component stays on an active object (so messages reach it while it is closed)
  // and shows and hides its child "Window" (the content, closed at first) over a dimming filter.
  MessageWindow* Popup(engine::Transform* parent, const PopupOptions& o) const;
  // A hidden framed popup that swallows touches meant for what is behind it, with its text line
  // (a child "<name>Text") near the top.
  MessageWindow* TextPopup(engine::Transform* parent, const TextPopupOptions& o) const;

 private:
  engine::Engine& e_;
  UiStyle style_;
};

// Where a popup's content goes.
engine::Transform* PopupContent(MessageWindow* popup);

}  // namespace shell
