/*
 * Runs click handlers for UI buttons, which the engine reaches by name through the method tables
 * filled in BindMethods. A plain button fires its callbacks in a fixed order and can be greyed out
 * or restored; the other two set a component's enabled flag or flip a sprite name. Handles are
 * looked up at each use, so a missing target just skips its step.
 */
#include "foundation/WidgetButton.h"

namespace Zorvan {
namespace {
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
}

void WidgetButton::OnClick() {
  if (clickAction) clickAction();
  if (clickActionInt) clickActionInt(intValue);
  if (clickActionString) clickActionString(stringValue);
  // The call gets its own stringParam, not the stringValue handed to clickActionString.
  if (clickCallMethod.target) clickCallMethod.Call(clickCallMethod.stringParam);
}

void WidgetButton::Off() {
  if (auto* c = targetCollider.Get()) c->setEnabled(false);
  if (auto* b = background.Get()) b->color = kGrey;
  if (auto* l = label.Get()) l->color = kGrey;
}

void WidgetButton::On() {
  if (auto* c = targetCollider.Get()) c->setEnabled(true);
  if (auto* b = background.Get()) b->color = engine::Color::White();
  if (auto* l = label.Get()) l->color = engine::Color::White();
}

void WidgetButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &WidgetButton::OnClick);
  t.Bind("Off", &WidgetButton::Off);
  t.Bind("On", &WidgetButton::On);
}

void WidgetButtonEnabled::OnClick() {
  if (auto* c = sceneScript.Get()) c->setEnabled(_enabled);
}

void WidgetButtonEnabled::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &WidgetButtonEnabled::OnClick);
}

void WidgetToggleSprite::OnClick() {
  engine::UISprite* s = target.Get();
  if (!s || on.empty() || off.empty()) return;
  // A sprite showing neither name is left alone.
  if (s->spriteName == on) {
    s->spriteName = off;
  } else if (s->spriteName == off) {
    s->spriteName = on;
  }
}

void WidgetToggleSprite::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &WidgetToggleSprite::OnClick);
}

}  // namespace Zorvan
