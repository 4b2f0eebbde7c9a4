#pragma once
// Turns touch 0 into UI events. A press sends "OnPress"(true) to the topmost UI collider under the
// finger; the release sends "OnPress"(false) to it and, when the finger is still over the same
// object and has not dragged a scroll view, "OnClick" (also when the finger stayed put and the
// object moved from under it within its window, as a popup's button does while it grows in). A drag
// inside a scroll view scrolls it; the wheel scrolls the view under the pointer (anywhere in its
// clip, gaps between rows included). Joins the frame in the Input phase; create one per engine (the
// window and tests do) and keep it alive as long as the engine runs.
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace engine {

class Camera;
class UIBoxCollider;
class UIScrollView;

class UIEventSystem {
 public:
  explicit UIEventSystem(Engine& engine);
  ~UIEventSystem();
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  struct Hit {
    UIBoxCollider* collider = nullptr;
    Camera* camera = nullptr;
    Vector2 world;
  };
  // The topmost enabled collider under a screen point (bottom-left pixels) over every camera that
  // receives events, highest camera first; clipped-away parts of panels are not hit.
  static Hit Raycast(Engine& engine, Vector2 screen, bool eventCamerasOnly = true);
  static GameObject* ObjectAt(Engine& engine, Vector2 screen);
  // The same through one camera only (any collider on a layer it sees).
  static Hit RaycastCamera(Engine& engine, Camera& camera, Vector2 screen);

  struct ScrollHit {
    UIScrollView* view = nullptr;
    Camera* camera = nullptr;
  };
  // The list a wheel or a drag at a screen point moves: the one around the hit collider, else the
  // one whose clip holds the point when nothing drawn above it was hit there.
  static ScrollHit ScrollViewAt(Engine& engine, Vector2 screen, const Hit& hit);

  GameObject* pressed() const { return pressed_.Get(); }
  // Finger travel (in screen pixels) after which a press inside a scroll view becomes a drag.
  float dragThreshold = 8;

 private:
  void Step();
  bool ReleaseClicks(GameObject& pressed, Vector2 at) const;
  Engine& engine_;
  Engine::HookId hook_;
  Handle<GameObject> pressed_;
  Handle<UIScrollView> dragging_;
  Handle<Camera> dragCamera_;
  Handle<Camera> pressCamera_;
  Vector2 pressAt_, lastAt_;
  bool dragged_ = false;
};

}  // namespace engine
