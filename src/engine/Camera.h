#pragma once
// Orthographic cameras. A camera looks down the z axis at its object's position; it shows
// 2 × orthographicSize world units vertically, the width following the shape of its viewport.
// The viewport is a normalised rectangle of the screen (x, y from the bottom left).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIWidget.h"

namespace engine {

class Camera : public Behaviour<Camera> {
 public:
  float orthographicSize = 480;
  Rect rect{0, 0, 1, 1};
  float depth = 0;  // higher draws later (on top) and is asked first for touches
  bool clearColor = false;
  Color backgroundColor = Color::Black();
  // Layer names this camera draws and hit-tests; empty means every layer.
  std::vector<std::string> cullingMask;
  // Cameras that take part in UI touches (buttons, inputs, scroll views).
  bool eventReceiver = true;

  // The camera tagged "MainCamera", else the first active camera; none without cameras.
  static Camera* main();
  // Active cameras, lowest depth first.
  static std::vector<Camera*> allCameras();
  // Active cameras of `engine` in the order their objects were made, from the engine's remembered
  // list: the touch and window steps ask every frame, and a walk over every object for them cost
  // a screen with a window open a share of a core.
  static std::vector<Camera*> ActiveIn(const Engine& engine);

  // The viewport in screen pixels (x, y from the bottom left).
  Rect pixelRect() const;
  float aspect() const;
  bool SeesLayer(const std::string& layer) const;

  // Screen pixels (bottom-left origin) to world; z of the result is `screen.z` in front of the
  // camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // WorldToScreenPoint with the camera's place and viewport read once, for the many points of a
  // drawn frame (the same numbers).
  struct ScreenMapping {
    Rect pixels;
    Vector3 at;
    float halfW = 0, halfH = 0;
    Vector3 operator()(Vector3 world) const {
      if (halfH <= 0 || halfW <= 0) return {};
      float vx = ((world.x - at.x) / halfW + 1) * 0.5f;
      float vy = ((world.y - at.y) / halfH + 1) * 0.5f;
      return {pixels.x + vx * pixels.width, pixels.y + vy * pixels.height, world.z - at.z};
    }
  };
  ScreenMapping WorldToScreenMapping() const;
  // Viewport coordinates (0..1 across the viewport).
  Vector3 ScreenToViewportPoint(Vector3 screen) const;

  struct Ray {
    Vector3 origin;
    Vector3 direction;
  };
  Ray ScreenPointToRay(Vector3 screen) const;

  // Sets the viewport to show a target shape with bars on two sides; a screen or target of zero
  // size leaves it unchanged.
  void AdjustAspect(float targetWidth, float targetHeight);
};

// The centred viewport (normalised x, y, width, height) that keeps tw : th on a W × H screen.
// Answers false (and leaves `out` alone) when a size is zero or negative.
bool ComputeAspectViewport(float tw, float th, float screenW, float screenH, Rect& out);

}  // namespace engine
