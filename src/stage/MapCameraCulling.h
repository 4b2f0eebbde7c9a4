#pragma once
// Shows only the parts of a map page near the map camera's view: a page holds hundreds of icons
// and road pieces, and the renderer need not look at the ones far outside the screen. Only the
// pictures are switched; the icons themselves (their names, taps and states) stay as they are.
// The items are looked over again when the view has gone a stride from where they were last
// looked over, or changed its size, or some frames went by: a hidden item lies more than a
// stride beyond the view (its own size and slack are within the margin), so none can come into
// sight between two looks.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"

class MapCameraCulling : public engine::Behaviour<MapCameraCulling> {
 public:
  engine::Handle<engine::Camera> camera;
  std::vector<engine::Handle<engine::GameObject>> items;
  // Page units around the view in which items stay shown (their own size and some slack).
  float margin = 120;
  // How far the view may go, in page units, and how many frames may pass between two looks.
  static constexpr float kStride = 30;
  static constexpr int kLookEveryFrames = 10;

  void LateUpdate() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  // Looks the items over now.
  void Apply();

 private:
  bool looked_ = false;
  engine::Vector3 lookedAt_;
  float lookedSize_ = 0, lookedAspect_ = 0;
  int framesSince_ = 0;
};
