#pragma once
// Keeps the map's own layer to the map camera: every other camera that would see all layers
// (the screen's UI camera, the shell's overlay and dialog cameras) is limited to the UI layers,
// so they neither draw the page a second time nor pick its icons with the wrong projection.
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"

class MapCameraGuard : public engine::Behaviour<MapCameraGuard> {
 public:
  static inline const std::string MapLayer = "Map";
  void Start() override { Apply(); }
  // Popups and dialogs may bring cameras later; a look twice a second is enough.
  void LateUpdate() override {
    if (++frames_ % 30 == 0) Apply();
  }
  // A camera without its layers still to be given them.
  double StepDueIn() const override;
  void Apply();

 private:
  int frames_ = 0;
};
