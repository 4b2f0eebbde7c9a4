#pragma once
// The touch effect of the world map: a burst and a ring where a finger goes down, and a trail of
// 20 particles that follows a finger held on the screen.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/ParticleEmitter.h"
#include "engine/UISprite.h"

class TouchParticle : public engine::Behaviour<TouchParticle> {
 public:
  static constexpr int ParticleMax = 20;

  engine::Handle<engine::Camera> touchCamera;
  engine::Handle<engine::GameObject> activeFalse;
  engine::Handle<engine::GameObject> move;
  engine::Handle<engine::UISprite> sprite;
  engine::Handle<engine::ParticleEmitter> particle;
  engine::Handle<engine::ParticleEmitter> particleBase;
  std::vector<engine::Handle<engine::ParticleEmitter>> particleList;
  engine::Vector3 touchPos;
  bool touchFlag = false;
  bool touchDownFlag = false;
  float timer = 0;
  float particleChangeTime = 0;
  int index = 0;

  void Start() override;
  void Update() override;
  // The burst ends: its holder goes once nothing plays.
  double StepDueIn() const override;
  void Step(const std::vector<engine::Touch>& touches);
  void EndTween();
  static void BindMethods(engine::MethodTable& t);

 private:
  bool AnyPlaying() const;
  float particleAge_ = 0;
};
