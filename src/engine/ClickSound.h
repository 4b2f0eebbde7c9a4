#pragma once
// The sound a button makes when it takes a click. The game fills `play` at start-up and counts
// each touch sound it makes in `touches`; the event system sounds it after every click a button
// took (an object that answers "OnClick": a text box is not a button, a disabled button takes no
// click), unless `ownSound` says the object governs its own sound, or the click sounded it
// already. One per engine.
#include <functional>

namespace engine {

class Engine;
class GameObject;

struct ClickSound {
  explicit ClickSound(Engine&) {}
  std::function<void()> play;
  std::function<bool(const GameObject&)> ownSound;
  long touches = 0;

  // Whether a click on `o` now should sound: asked before the click, which may close the button.
  bool Sounds(const GameObject& o) const;
};

}  // namespace engine
