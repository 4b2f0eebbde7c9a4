/*
 * Converts between screen pixels and layout units, and builds the UI root object with its panel
 * and camera.
 */
#include "engine/UIRoot.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UIPanel.h"

namespace engine {

float UIRoot::pixelSizeAdjustment() const {
  int h = engine().screen().height;
  // A screen 1920 high gives 960 / 1920 = 0.5 units per pixel; a height of 0 falls back to 1.
  return h > 0 ? static_cast<float>(manualHeight) / h : 1.0f;
}

float UIRoot::pixelsPerUnit() const {
  float a = pixelSizeAdjustment();
  return a > 0 ? 1.0f / a : 1.0f;
}

UIRoot* UIRoot::Create(Engine& engine, const std::string& name) {
  GameObject* root = engine.CreateObject(name);
  root->layer = "UI";
  auto* ui = root->AddComponent<UIRoot>();
  root->AddComponent<UIPanel>();
  GameObject* camObject = engine.CreateObject("Camera", &root->transform());
  camObject->layer = "UI";
  auto* cam = camObject->AddComponent<Camera>();
  // This is half the visible height, so 480 shows all 960 units.
  cam->orthographicSize = kManualHeight / 2.0f;
  cam->AdjustAspect(9, 16);
  return ui;
}

Camera* UIRoot::camera() const {
  return gameObject().GetComponentInChildren<Camera>();
}

}  // namespace engine
