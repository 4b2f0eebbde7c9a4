#pragma once
// Small scene helpers: forcing a widget to the front, showing/hiding and tweening objects from UI
// events, a panel's first-frame clean-up and copying one sprite's picture to another.
#include <functional>

#include "engine/UISprite.h"

namespace Zorvan {

// Draws its object's widget in front of everything else in its panel.
class WidgetRenderFront : public engine::Behaviour<WidgetRenderFront> {
 public:
  static constexpr int RenderQueue = 10000;
  engine::Handle<engine::UIWidget> _renderer;
  void OnEnable() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

}  // namespace Zorvan

class WidgetEvent : public engine::Behaviour<WidgetEvent> {
 public:
  // The tween to play; until the tween system is joined this is a hook taking the direction
  // (true forward, false backward).
  std::function<void(bool forward)> tweener;
  void ActiveSwitch();
  void ActiveTrue();
  void ActiveFalse();
  void TweenPlayForward();
  void TweenPlayReverse();
  static void BindMethods(engine::MethodTable& t);
};

// Physics bodies do not exist on panels here, so the first step only clears the flag.
class WidgetPanelCustom : public engine::Behaviour<WidgetPanelCustom> {
 public:
  bool init = true;
  void LateUpdate() override { init = false; }
};

class SynchronismSprite : public engine::Behaviour<SynchronismSprite> {
 public:
  engine::Handle<engine::UISprite> baseSprite;
  engine::Handle<engine::UISprite> copySprite;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};
