#pragma once
// Shows only the parts of a map page near the map camera's view: a page holds hundreds of icons
// and road pieces, and the renderer need not look at the ones far outside the screen. Only the
// pictures are switched; the icons themselves (their names, taps and states) stay as they are.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"

class MapCameraCulling : public engine::Behaviour<MapCameraCulling> {
 public:
  engine::Handle<engine::Camera> camera;
  std::vector<engine::Handle<engine::GameObject>> items;
  // Page units around the view in which items stay shown (their own size and some slack).
  float margin = 120;

  void LateUpdate() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void Apply();
};
