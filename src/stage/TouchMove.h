#pragma once
// The map camera of a regular page: one finger (or the mouse) drags it, two fingers (or the
// wheel) zoom it, the view stays inside the page background, a zoom-in eases back to the
// reference size, and nothing moves while a popup is open.
//
// The camera's zoom is `size` (1 = the reference view of 480 × 800 page units); the engine camera
// shows 800 × size units vertically.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

class TouchMove : public engine::Behaviour<TouchMove> {
 public:
  static constexpr float FirstSize = 1.0f;
  static constexpr float InitSize = 1.3f;
  static constexpr float MinSize = 1.0f;
  static constexpr float MinSizeMinus = -0.35f;
  static constexpr float Ineritia = 0.2f;
  static constexpr float DisplaySizeX = 480;
  static constexpr float DisplaySizeY = 800;
  // Zoom per wheel step on the desktop.
  static constexpr float WheelStep = 0.1f;
  // Finger travel (screen pixels) after which a press counts as a drag, not a tap.
  static constexpr float DragTravel = 12;

  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::GameObject> background;
  engine::Vector3 defaultScale;
  float MaxSize = 1;
  bool pinchFlag = false;
  int pinchStopFrame = 0;
  float distance = 0;
  engine::Vector3 catchPos;
  engine::Vector3 touchPos;
  std::vector<engine::Handle<engine::GameObject>> messageWindowList;
  bool prevMessageFlag = false;

  void Start() override;
  void Update() override;
  // The zoom settling back after a pinch.
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  // One frame's steps with the given touches (the engine's touches in play, scripted in tests).
  void Step(const std::vector<engine::Touch>& touches, float wheel = 0);
  void UpdateCatch(const std::vector<engine::Touch>& touches);
  void CheckDisplay();
  void Wheel(float amount);
  void Test();

  float size() const { return size_; }
  void setSize(float s);
  // The finger has travelled far enough since it went down to be a drag (taps on icons ignore it).
  bool dragged() const { return travel_ > DragTravel; }
  // The page's camera drag of the running map, if any.
  static TouchMove* current();

  // Collects every popup present now (active or not) as the windows that stop the drag.
  void CollectMessageWindows();

 private:
  bool AnyWindowShown();
  float travel_ = 0;
  float size_ = 1;
};
