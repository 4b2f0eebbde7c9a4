#pragma once
// What the back key closes first: menus and pages put themselves on this stack when they open,
// and the back key of every screen asks it before doing its own thing, so one press closes the
// topmost of them and nothing else. A layer that closed in another way (its own button, the end
// of its scene) is skipped and dropped.
#include <functional>

#include "engine/Object.h"

namespace engine {
class GameObject;
}
class MessageWindow;

namespace shell {

struct BackKeyLayer {
  engine::Handle<engine::GameObject> owner;  // the layer is gone with it
  std::function<bool()> isOpen;
  std::function<void()> close;
};

class BackKeyLayers {
 public:
  // Puts a layer on top; one already on the stack for the same owner moves to the top.
  static void Push(BackKeyLayer layer);
  // A popup that stays on the stack while it is open and closes as its own close button does.
  static void PushPopup(MessageWindow* popup);
  // Takes the owner's layer off (it closed on its own).
  static void Remove(const engine::GameObject* owner);
  // Closes the topmost open layer; false when none is open.
  static bool CloseTopmost();
  static bool AnyOpen();
};

}  // namespace shell
