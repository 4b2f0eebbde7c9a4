#pragma once
// What is on top: one rule that drawing, touches and the window stack all read.
//
// Cameras stack by depth, on the ladder below, lowest first (the order their objects were made
// among equals). A camera draws and hit-tests what lies in its own hierarchy on the layers it
// sees, and nothing else, so no picture is laid on twice (a see-through dimmer darkens the screen
// once) and nothing of a screen is painted over the windows of another camera. Within a camera,
// the windows open over its screen come above the screen (the window stack's rank, the window
// opened last on top), then the panel's depth, the widget's depth and the order widgets were made.
// The window stack orders its windows the same way (by their camera's depth first), so the window
// the back key closes and the one that alone takes touches are the one drawn last.
//
// Every drawable belongs to a hierarchy holding a camera. One that does not is a mistake of its
// builder: it is drawn by the lowest camera that sees its layer (under every window of a higher
// camera) and listed by SceneRenderer::looseDrawables() for the tests to find.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Engine;
class GameObject;
class Transform;

// The depths of the game's cameras, bottom first.
namespace CameraDepth {
inline constexpr float kMapPage = -1;       // a world map page, under the screen that frames it
inline constexpr float kScreen = 0;         // a scene's own UI and its windows
inline constexpr float kPromotion = 45;     // a promotion page over the screen
inline constexpr float kShellOverlay = 50;  // the fade panel, the touch filter, the shell's windows
inline constexpr float kDebug = 60;         // the debug text
inline constexpr float kDialogs = 100;      // the phone's own dialogs, above everything
}  // namespace CameraDepth

class CameraStack {
 public:
  explicit CameraStack(Engine& engine) : engine_(engine) {}

  // Reads the active cameras again; drawing, touches and the window stack call it when they
  // start, so all three see the same stack.
  void Refresh();
  // The active cameras, lowest depth first.
  const std::vector<Camera*>& cameras() const { return cameras_; }

  static const Transform* TopOf(const Transform& t);
  // Whether a hierarchy (by its top) holds no camera.
  bool Loose(const Transform* top) const;
  // Whether `cam` draws and hit-tests what lies under `top` on `layer`.
  bool Draws(const Camera& cam, const Transform* top, const std::string& layer) const;
  bool Draws(const Camera& cam, const GameObject& object) const;
  // The highest camera that draws `object`; none when no camera does.
  Camera* TopCameraOf(const GameObject& object) const;

 private:
  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<const Transform*> tops_;  // in the order of cameras_
  std::vector<float> depths_;           // the same
  std::array<uint64_t, 4> key_{};
};

}  // namespace engine
