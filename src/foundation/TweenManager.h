#pragma once
// Restarts or skips the position and scale tweens, labels and particle effects of an object or of
// a whole sub-tree; its operations are bound by name in the scenes.
#include "engine/Component.h"
#include "engine/Transform.h"

class TweenManager : public engine::Behaviour<TweenManager> {
 public:
  void OnActiveAll();
  void OnActivePosition();
  void OnActiveScale();
  void OnActiveLabel();
  void OnActiveParticleAllPlay();
  void OnActiveParticleAllPlayRoop(engine::Transform* sceneNode);
  void OnActiveTweenAll();
  void OnActiveTweenAllRoop(engine::Transform* sceneNode);

  static void TweenSkipAll(engine::Transform* sceneNode);
  static void TweenSkipAllRoop(engine::Transform* sceneNode);
  static void PositionSkip(engine::Transform* transform);
  static void ScaleSkip(engine::Transform* transform);

  static void BindMethods(engine::MethodTable& t);
};
