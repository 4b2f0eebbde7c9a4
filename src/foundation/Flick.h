#pragma once
// Lets an object follow the first finger with easing: on touch-down a temporary parent "Offset"
// is put at the finger and the object hung under it; the offset then eases toward the finger's
// latest point and, once the finger (or the mouse button) is up and the offset has arrived there,
// the object is given back to its old parent and the offset destroyed.
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Velmora {
namespace SceneScript {
namespace Finger {

class Flick : public engine::Behaviour<Flick> {
 public:
  engine::Handle<engine::Camera> mainCamera;
  engine::Handle<engine::GameObject> offset;
  float speed = 10;
  engine::Vector3 oldPosition;
  engine::Vector3 finishPosition;

  void Update() override { TouchFlick(0); }
  void TouchFlick(int index);
  void MouseFlick();

 private:
  engine::Vector3 WorldOf(engine::Vector2 screen);
  void EaseAndRelease(bool mayRelease);
  void Grab(engine::Vector2 screen);
};

}  // namespace Finger
}  // namespace SceneScript
}  // namespace Velmora
