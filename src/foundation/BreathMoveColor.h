#pragma once
// Pulses the colour of one UI sprite back and forth between the sprite's own colour and a target
// colour. The block board copies `animationCurve` between pulses so they stay in step.
#include <functional>

#include "engine/Colorable.h"
#include "engine/Component.h"

class BreathMoveColor : public engine::Behaviour<BreathMoveColor> {
 public:
  engine::Color aimColor;
  // The sprite to colour: any component that implements engine::Colorable.
  engine::Handle<engine::Component> uiSpriteTarget;
  std::function<void(engine::Color)> updateSprite;
  float animationCurve = 0;
  engine::Color defaultColor;
  float speed = 0;

  void Start() override;
  void Update() override;
};
