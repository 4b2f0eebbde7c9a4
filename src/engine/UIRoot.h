#pragma once
// The portrait layout space. Every screen is laid out in a virtual space 960 units high (540 wide
// at 9 : 16) with the origin at the centre and y up; the UI camera shows exactly that space, so
// one layout unit is one pixel on a 540 × 960 game area and scales with the window.
#include <string>

#include "engine/Component.h"

namespace engine {

class Camera;
class Engine;
class GameObject;

class UIRoot : public Behaviour<UIRoot> {
 public:
  static constexpr int kManualHeight = 960;
  static constexpr int kManualWidth = 540;
  int manualHeight = kManualHeight;

  // Layout units per screen pixel.
  float pixelSizeAdjustment() const;
  // Screen pixels per layout unit.
  float pixelsPerUnit() const;

  // Builds "UI Root" with a panel and a child "Camera" (orthographic, letterboxed to 9 : 16).
  static UIRoot* Create(Engine& engine, const std::string& name = "UI Root");
  Camera* camera() const;
};

}  // namespace engine
