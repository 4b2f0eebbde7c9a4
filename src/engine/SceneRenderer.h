#pragma once
// Draws the engine's widgets through a Renderer once per frame (the Render phase). Each camera
// draws the widgets on the layers it sees, into its viewport of the game area.
#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace engine {

class Camera;

class SceneRenderer {
 public:
  SceneRenderer(Engine& engine, Renderer& renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Where the game area sits inside the render target (the window letterboxes it).
  void SetTarget(int targetWidth, int targetHeight, ScreenRect gameArea);
  void DrawFrame();
  Color barColor = Color::Black();

 private:
  void DrawCamera(Camera& cam, std::vector<UIWidget*>& widgets);
  Engine& engine_;
  Renderer& renderer_;
  Engine::HookId hook_;
  int targetW_ = 0, targetH_ = 0;
  ScreenRect area_;
  bool targetSet_ = false;
};

}  // namespace engine
