/*
 * Turns the current touch into one event per frame and sends it as a message to the object under
 * the finger. Update picks the touch, then asks the judges in a fixed order; each checks the phase
 * and calls Cast, which fills `hit` through the replaceable raycaster. The first answer other than
 * None wins. JudgeDown also stores the starting position that JudgeStationary later measures from,
 * so the state carries over between frames.
 */
#include "foundation/TouchEventCamera.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UIEventSystem.h"

namespace Velmora {
namespace SceneScript {
namespace Touch {

TouchEventCamera::Raycaster& TouchEventCamera::raycaster() {
  // Built on the first call and shared by all cameras; since a reference is returned, assigning to
  // it changes the picking for every dispatcher.
  static Raycaster cast = [](engine::Camera& cam, engine::Vector2 screen, Hit& hit) {
    // The scene's physics colliders first (the nearest to the camera), then the UI boxes.
    engine::Vector3 world = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    // Physics is asked only for points inside the camera's own screen rectangle; otherwise the UI
    // test decides alone.
    if (cam.pixelRect().Contains(screen)) {
      if (engine::Collider* c =
              cam.engine().Service<engine::PhysicsWorld>().PickPoint(world.XY())) {
        hit.collider = &c->gameObject();
        // Depth is flattened to 0, so `point` is a position in the 2D plane.
        hit.point = {world.x, world.y, 0};
        return true;
      }
    }
    auto h = engine::UIEventSystem::RaycastCamera(cam.engine(), cam, screen);
    if (!h.collider) return false;
    hit.collider = &h.collider->gameObject();
    hit.point = {h.world.x, h.world.y, 0};
    return true;
  };
  return cast;
}

const char* TouchEventCamera::EventName(Event e) {
  switch (e) {
    case Event::None:
      return "None";
    case Event::Wait:
      return "Wait";
    case Event::Down:
      return "Down";
    case Event::Stationary:
      return "Stationary";
    case Event::Move:
      return "Move";
    case Event::Up:
      return "Up";
  }
  return "None";
}

void TouchEventCamera::Start() {
  // Without a camera on this object the handle stays empty, and Update then reports Wait and sends
  // nothing.
  targetCamera = gameObject().GetComponent<engine::Camera>();
}

bool TouchEventCamera::Cast() {
  engine::Camera* cam = targetCamera.Get();
  Hit h;
  // The function itself is tested before the call because calling an empty std::function throws.
  admit = cam && raycaster() && raycaster()(*cam, touch.position, h);
  // The result is gathered in a local and copied only on success, so a miss leaves the previous
  // hit in place.
  if (admit) hit = h;
  return admit;
}

TouchEventCamera::Event TouchEventCamera::JudgeDown() {
  if (engine().input().touchCount() <= 0 || touch.phase != engine::TouchPhase::Began) {
    admit = false;
    return Event::None;
  }
  if (!Cast()) return Event::None;
  // Stored only when the press landed on something; JudgeStationary measures the finger's travel
  // from here.
  oldScreenPosition = {touch.position.x, touch.position.y, 0};
  return Event::Down;
}

TouchEventCamera::Event TouchEventCamera::JudgeUp() {
  if (engine().input().touchCount() <= 0 || touch.phase != engine::TouchPhase::Ended) {
    admit = false;
    return Event::None;
  }
  return Cast() ? Event::Up : Event::None;
}

// Accepts resting and moving touches alike and lets distance, not phase, choose the answer, so
// slight trembling of a finger still counts as Stationary.
TouchEventCamera::Event TouchEventCamera::JudgeStationary() {
  if (engine().input().touchCount() <= 0 ||
      (touch.phase != engine::TouchPhase::Stationary && touch.phase != engine::TouchPhase::Moved)) {
    admit = false;
    return Event::None;
  }
  if (!Cast()) return Event::None;
  // Measured from the chosen touch (not the mouse), so a second finger cannot skew it.
  float height = static_cast<float>(engine().screen().height);
  // Avoids dividing by zero while the screen has no height.
  if (height <= 0) return Event::Stationary;
  engine::Vector2 from{oldScreenPosition.x, oldScreenPosition.y};
  float ratio = std::abs((touch.position - from).Length()) / height;
  // On a screen 1000 high, 40 units of travel give 0.04 and Stationary, 60 give 0.06 and Move.
  return ratio <= StationaryAdjust ? Event::Stationary : Event::Move;
}

TouchEventCamera::Event TouchEventCamera::JudgeMove() {
  if (engine().input().touchCount() <= 0 || touch.phase != engine::TouchPhase::Moved) {
    admit = false;
    return Event::None;
  }
  return Cast() ? Event::Move : Event::None;
}

void TouchEventCamera::Update() {
  const auto& touches = engine().input().touches();
  Event e = Event::Wait;
  bool chosen = touches.empty();  // an empty list keeps the old touch; the judges then answer 0
  for (const auto& t : touches) {
    if (t.phase != engine::TouchPhase::Canceled) {
      touch = t;
      chosen = true;
      break;
    }
  }
  if (chosen && targetCamera) {
    for (auto judge : {&TouchEventCamera::JudgeDown, &TouchEventCamera::JudgeUp,
                       &TouchEventCamera::JudgeStationary, &TouchEventCamera::JudgeMove}) {
      // `_event` keeps the last judge's raw answer and may be None, while `event` becomes Wait
      // when no judge accepts the touch.
      _event = (this->*judge)();
      if (_event != Event::None) {
        e = _event;
        break;
      }
    }
  }
  event = e;
  if (e == Event::Down || e == Event::Stationary || e == Event::Move || e == Event::Up) {
    // The winning judge has just refreshed `hit` through Cast, so the receiver is what lies under
    // the finger now: an Up can reach a different object than the Down did.
    if (engine::GameObject* target = hit.collider.Get()) {
      target->SendMessage(std::string(MethodName) + EventName(e));
    }
  }
}

}  // namespace Touch
}  // namespace SceneScript
}  // namespace Velmora
