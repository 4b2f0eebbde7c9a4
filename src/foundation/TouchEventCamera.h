#pragma once
// The touch dispatcher on a camera: once per frame it takes the first touch that is not cancelled,
// looks for the collider under it through its camera and sends that object "TouchEventDown",
// "TouchEventStationary", "TouchEventMove" or "TouchEventUp" (no receiver required). Stationary
// and Move are judged by the distance from where the finger went down: within 5% of the screen
// height it is Stationary, farther it is Move.
#include <functional>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/UIBoxCollider.h"

namespace Velmora {
namespace SceneScript {
namespace Touch {

class TouchEventCamera : public engine::Behaviour<TouchEventCamera> {
 public:
  enum class Event { None = 0, Wait = 1, Down = 2, Stationary = 3, Move = 4, Up = 5 };
  static constexpr const char* MethodName = "TouchEvent";
  static constexpr float StationaryAdjust = 0.05f;

  struct Hit {
    engine::Handle<engine::GameObject> collider;  // the object whose collider was hit
    engine::Vector3 point;
  };

  // What is under a screen point for a camera. The default picks the physics collider nearest
  // the camera at that point, else the topmost UI box collider; tests or scenes may replace it.
  using Raycaster = std::function<bool(engine::Camera&, engine::Vector2 screen, Hit& hit)>;
  static Raycaster& raycaster();

  engine::Handle<engine::Camera> targetCamera;
  Event event = Event::None;
  Hit hit;
  engine::Vector3 oldScreenPosition;
  Event _event = Event::None;
  bool admit = false;
  engine::Touch touch;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others

  static const char* EventName(Event e);

 private:
  Event JudgeDown();
  Event JudgeUp();
  Event JudgeStationary();
  Event JudgeMove();
  bool Cast();
};

}  // namespace Touch
}  // namespace SceneScript
}  // namespace Velmora
