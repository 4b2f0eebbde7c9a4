#pragma once
// Keeps the 9 : 16 portrait shape on any screen: a camera draws into a centred viewport with bars
// on two sides instead of stretching. Three static copies of the computation exist in the two
// library generations; all share engine::ComputeAspectViewport.
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Zorvan {

struct CameraCustom {
  struct Aspect {
    static constexpr float Width = 9;
    static constexpr float Height = 16;
    static float LoacalWidth() { return 450; }
    static float LoacalHeight() { return 800; }
    static void AdjustAspect(engine::Camera* camera, float width, float height);
    static void AdjustAspect(engine::Camera* camera) { AdjustAspect(camera, Width, Height); }
    static void AdjustAspect(engine::GameObject* sceneNode, float width, float height);
    static void AdjustAspect(engine::GameObject* sceneNode) {
      AdjustAspect(sceneNode, Width, Height);
    }
  };
};

// The older component: adjusts its camera once, when it becomes active.
class AdjustAspect : public engine::Behaviour<AdjustAspect> {
 public:
  static constexpr float Width = 9;
  static constexpr float Height = 16;
  engine::Handle<engine::Camera> target;
  float width = 9;
  float height = 16;
  engine::Vector2 oldScreenSize;

  static void Adjust(engine::Camera* camera, float width, float height);
  static void Adjust(engine::Camera* camera) { Adjust(camera, Width, Height); }
  static void Adjust(engine::GameObject* sceneNode, float width, float height);
  static void Adjust(engine::GameObject* sceneNode) { Adjust(sceneNode, Width, Height); }

  void OnEnable() override;
  // Scenes set the target shape after adding the component; the first frame applies it again.
  void Start() override { OnEnable(); }
};

}  // namespace Zorvan

namespace Velmora {
namespace Basic {
struct Camera {
  struct Aspect {
    static constexpr float Width = 9;
    static constexpr float Height = 16;
    static void AdjustAspect(engine::Camera* camera, float width, float height);
    static void AdjustAspect(engine::Camera* camera) { AdjustAspect(camera, Width, Height); }
    static void AdjustAspect(engine::GameObject* sceneNode, float width, float height);
    static void AdjustAspect(engine::GameObject* sceneNode) {
      AdjustAspect(sceneNode, Width, Height);
    }
  };
};
}  // namespace Basic

namespace SceneScript {
namespace Camera {
// The newer component: adjusts at creation and again every frame, so a resize or a turn of the
// screen takes effect on the next frame.
class Aspect : public engine::Behaviour<Aspect> {
 public:
  engine::Handle<engine::Camera> target;
  float width = 9;
  float height = 16;
  void Awake() override;
  void Update() override;
};
}  // namespace Camera
}  // namespace SceneScript
}  // namespace Velmora
