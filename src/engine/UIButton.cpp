/*
 * Fires the click bindings of an enabled button and tints its widget, publishing the button
 * through g_current while the bindings run.
 */
#include "engine/UIButton.h"

#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"

namespace engine {
namespace {
Handle<UIButton> g_current;
}

UIButton* UIButton::current() {
  return g_current.Get();
}

bool UIButton::isEnabled() const {
  if (!isActiveAndEnabled()) return false;
  auto* c = gameObject().GetComponent<UIBoxCollider>();
  // A button without a collider counts as enabled.
  return !c || c->enabled();
}

void UIButton::setIsEnabled(bool on) {
  if (auto* c = gameObject().GetComponent<UIBoxCollider>()) c->setEnabled(on);
  ApplyTint(on ? defaultColor : disabledColor);
}

void UIButton::ApplyTint(const Color& c) {
  if (!tint) return;
  // The widget keeps its own alpha, so tinting does not undo a fade.
  if (auto* w = gameObject().GetComponent<UIWidget>()) w->color = Color{c.r, c.g, c.b, w->color.a};
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  // A binding may click another button; restoring the outer one keeps current() right for the
  // bindings still to run.
  Handle<UIButton> outer = g_current;
  g_current = this;
  EventDelegate::Execute(onClick);
  g_current = outer;
}

void UIButton::OnPress(bool pressed) {
  if (isEnabled()) ApplyTint(pressed ? pressedColor : defaultColor);
}

void UIButton::BindMethods(MethodTable& t) {
  t.Bind("OnClick", &UIButton::OnClick);
  t.Bind("OnPress", &UIButton::OnPress);
}

}  // namespace engine
