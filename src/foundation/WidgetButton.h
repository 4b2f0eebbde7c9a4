#pragma once
// Button helpers: a button that runs code callbacks and a by-name call and can be greyed out, a
// button that switches another component on or off, and one that swaps a sprite between two
// pictures.
#include <functional>
#include <string>

#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "foundation/CallMethod.h"

namespace Zorvan {

class WidgetButton : public engine::Behaviour<WidgetButton> {
 public:
  engine::Handle<engine::UILabel> label;
  engine::Handle<engine::UISprite> background;
  engine::Handle<engine::UIBoxCollider> targetCollider;
  std::function<void()> clickAction;
  std::function<void(int)> clickActionInt;
  std::function<void(const std::string&)> clickActionString;
  Zorvan::CallMethod clickCallMethod;
  int intValue = 0;
  std::string stringValue;

  void OnClick();
  void Off();
  void On();
  static void BindMethods(engine::MethodTable& t);
};

class WidgetButtonEnabled : public engine::Behaviour<WidgetButtonEnabled> {
 public:
  engine::Handle<engine::Component> sceneScript;
  bool _enabled = true;
  void OnClick();
  static void BindMethods(engine::MethodTable& t);
};

class WidgetToggleSprite : public engine::Behaviour<WidgetToggleSprite> {
 public:
  engine::Handle<engine::UISprite> target;
  std::string on;
  std::string off;
  void OnClick();
  static void BindMethods(engine::MethodTable& t);
};

}  // namespace Zorvan
