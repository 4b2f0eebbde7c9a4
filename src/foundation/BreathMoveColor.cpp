/*
 * Blends a sprite's colour between the one it had at Start and aimColor along a cosine, using two
 * weights that sum to 1. Start binds the setter, and Update calls it each frame.
 */
#include "foundation/BreathMoveColor.h"

#include <cmath>

#include "engine/Engine.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kWrap = 314.15927f;  // 100 pi: keeps the phase small without a visible jump
}  // namespace

void BreathMoveColor::Start() {
  auto* sprite = dynamic_cast<engine::Colorable*>(uiSpriteTarget.Get());
  if (!sprite) return;
  engine::Handle<engine::Component> target = uiSpriteTarget;
  updateSprite = [target](engine::Color c) {
    if (auto* s = dynamic_cast<engine::Colorable*>(target.Get())) s->SetColor(c);
  };
  defaultColor = sprite->GetColor();
}

void BreathMoveColor::Update() {
  // speed counts full cycles per second; phase 0 shows the default colour and phase pi shows
  // aimColor.
  animationCurve += speed * (engine().time().deltaTime() * kPi * 2);
  if (animationCurve > kWrap) animationCurve -= kWrap;
  float c = std::cos(animationCurve) * 0.5f;
  float own = 0.5f + c, aim = 0.5f - c;
  engine::Color color{
      defaultColor.r * own + aimColor.r * aim, defaultColor.g * own + aimColor.g * aim,
      defaultColor.b * own + aimColor.b * aim, defaultColor.a * own + aimColor.a * aim};
  if (updateSprite) updateSprite(color);
}
