#pragma once
// The shell's door to the engine's window stack (`engine::WindowStack`): popups, menus and pages
// put themselves on it when they open, and the back key of every screen asks it before doing its
// own thing, so one press closes the topmost of them and nothing else. The same stack orders the
// open windows for drawing and lets only the topmost take touches. A layer that closed in another
// way (its own button, the end of its scene) is skipped and dropped.
#include <functional>
#include <vector>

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
  bool modal = true;  // nothing under it takes a touch while it is shown
  std::vector<engine::Handle<engine::GameObject>> parts =
      {};                               // outside the owner, still the layer's
  std::function<bool()> ownSteps = {};  // while true the back key leaves it be
};

class BackKeyLayers {
 public:
  // Puts a layer on top; one already on the stack for the same owner moves to the top.
  static void Push(BackKeyLayer layer);
  // A popup that stays on the stack while it is open and closes as its own close button does
  // (popups put themselves on the stack when they open; this lifts one to the top).
  static void PushPopup(MessageWindow* popup);
  // A window that goes on only by its own buttons while it is shown (a stage's result): over the
  // board and every window opened before it while it or a part shows, the only one that takes
  // touches; the back key closes what opens over it, never it or what lies under it.
  static void PushOwnSteps(engine::GameObject* owner,
                           std::vector<engine::Handle<engine::GameObject>> parts = {});
  // A message shown over whatever is open ("Loading...", an error): a window of its own from now
  // while its object is shown, so it ranks above every window opened before it; the one that
  // holds the taps (its filter on) is modal. The back key passes it by to the window under it,
  // which the player may leave while a reply is awaited.
  static void PushMessage(engine::GameObject* message, bool holdsTaps);
  // Takes the owner's layer off (it closed on its own).
  static void Remove(const engine::GameObject* owner);
  // Closes the topmost open layer; false when none is open.
  static bool CloseTopmost();
  static bool AnyOpen();
};

}  // namespace shell
