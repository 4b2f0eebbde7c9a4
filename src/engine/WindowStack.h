#pragma once
// The windows open over the screens (one per engine: `engine.Service<WindowStack>()`), bottom
// first as they are drawn: by the depth of the camera that draws them, then in the order they
// opened (see CameraStack.h). The topmost is drawn above every other open one and, when it is
// modal, alone takes the touches of its camera (cameras above it still take theirs, those below
// none); the back key closes it first, unless it closes only by its own steps (a birth, a
// good-bye, a wheel that spins to its end): then the key does nothing at all. A window
// registers itself when it opens; one whose owner is gone, or that is neither open nor shown
// any more, drops out on its own.
#include <functional>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Engine;
class GameObject;

class WindowStack {
 public:
  explicit WindowStack(Engine& engine) : engine_(engine) {}

  struct Window {
    Handle<GameObject> owner = {};  // the window is gone with it; its subtree is the window
    std::vector<Handle<GameObject>> parts = {};  // further subtrees that belong to it (filters)
    std::function<bool()> isOpen = {};           // the back key skips a window that is not open
    std::function<bool()> isShown = {};          // drawn and touched as a window (default: isOpen)
    std::function<void()> close = {};            // what the back key does
    bool modal = true;                           // nothing under it takes a touch
    // While true it closes only by its own steps: the back key leaves it, and all under it, be.
    std::function<bool()> ownSteps = {};
    // Its own steps hold the windows opened over it too (a tutorial leading through them).
    bool holdsOver = false;
  };

  // Puts a window on top; the same owner again moves to the top.
  void Push(Window window);
  void Remove(const GameObject* owner);
  // Closes the topmost open window; false when none is open. True without closing anything
  // while the topmost (or one below that holds those over it) closes only by its own steps.
  bool CloseTopmost();
  bool AnyOpen();
  // Whether the back key would close nothing now: a window that closes only by its own steps
  // holds it.
  bool HoldsBackKey();
  // Owners of the shown windows, bottom first.
  std::vector<GameObject*> Shown();
  // Owners of the open windows, bottom first (the last is the one the back key meets: it closes
  // it, or leaves everything be when it goes only by its own steps; what only holds the key, as
  // the house tutorial or the result, is listed too).
  std::vector<GameObject*> Open();

  // What belongs to the window of that owner outside its subtree (none when it is not stacked).
  std::vector<GameObject*> PartsOf(const GameObject& owner) const;
  // 0 for an object in no shown window, otherwise 1 + the window's place from the bottom, so a
  // later window sorts above an earlier one and both above the rest of the screen.
  int RankOf(const GameObject& object) const;
  // Whether a touch seen through a camera of this depth may reach the object.
  bool Touchable(const GameObject& object, float cameraDepth) const;
  // Whether the window of that owner is shown and lets nothing under it take a touch.
  bool ModalShown(const GameObject& owner) const;
  // Ranks are being used (a window is shown); the draw and touch order are plain without.
  bool Active() const { return !ranks_.empty(); }
  // Called once per frame before touches and drawing (and after every change).
  void Refresh();

 private:
  struct Ranked {
    const GameObject* root;
    int rank;
  };
  static bool Live(const Window& w);
  static bool ShownNow(const Window& w);
  static bool OwnSteps(const Window& w);
  // The index of the window the back key closes, or one of these.
  static constexpr int kNone = -1, kHeld = -2;
  int TopmostOpen();
  Engine& engine_;
  std::vector<Window> stack_;  // in the order they were pushed
  std::vector<float> depths_;  // the depth of the camera that draws each, as stack_
  std::vector<size_t> order_;  // stack_'s indices bottom first, as they are drawn
  std::vector<Ranked> ranks_;  // the subtrees of the shown windows
  int topModal_ = 0;           // rank of the topmost shown modal window, 0 for none
  float topModalDepth_ = 0;    // the depth of the camera that draws it
};

}  // namespace engine
