#pragma once
// A button: the event system sends "OnClick" to the object under the finger; the button answers
// by firing its bindings (target object + method name) when it is enabled, and tints its widget
// for the pressed and disabled states.
#include <vector>

#include "engine/EventDelegate.h"
#include "engine/UIWidget.h"

namespace engine {

class UIButton : public Behaviour<UIButton> {
 public:
  std::vector<EventDelegate> onClick;
  Color defaultColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  bool tint = false;  // off by default: many buttons colour their sprites themselves

  // The button that is firing its bindings now (receivers read it), none otherwise.
  static UIButton* current();

  // A disabled button (or one whose collider is off) ignores clicks.
  bool isEnabled() const;
  void setIsEnabled(bool on);

  void OnClick();
  void OnPress(bool pressed);
  static void BindMethods(MethodTable& t);

 private:
  void ApplyTint(const Color& c);
};

}  // namespace engine
