/*
 * Makes the same kinds of pieces as UiBuilder, but as free functions that take the engine on each
 * call and have a fixed look instead of a style. Node places an object, Sprite and Label draw on
 * it, and Button, Blocker and Popup combine them. Nothing is kept between calls: each result
 * belongs to the scene under the given parent, and the returned pointer is the caller's way to
 * reach it.
 */
#include "shell/UiParts.h"

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/MessageWindow.h"

namespace shell::ui {

engine::GameObject* Node(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         engine::Vector3 at) {
  engine::GameObject* o = e.CreateObject(name, parent);
  // Set on each object in turn, since sprites, labels and popups all start here; another layer has
  // to be set on the result.
  o->layer = "UI";
  o->transform().localPosition = at;
  return o;
}

engine::UISprite* Sprite(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         const std::string& spriteName, engine::Vector3 at, int width, int height,
                         int depth) {
  auto* s = Node(e, parent, name, at)->AddComponent<engine::UISprite>();
  s->spriteName = spriteName;
  s->SetDimensions(width, height);
  s->depth = depth;
  return s;
}

engine::UILabel* Label(engine::Engine& e, engine::Transform* parent, const std::string& name,
                       engine::Vector3 at, int fontSize, engine::Color color,
                       const std::string& text, int width, int depth) {
  auto* l = Node(e, parent, name, at)->AddComponent<engine::UILabel>();
  // Font size plus 16 leaves room around one line: size 30 makes a box 46 high.
  l->SetDimensions(width, fontSize + 16);
  l->fontSize = fontSize;
  l->color = color;
  l->depth = depth;
  l->setText(text);
  return l;
}

engine::GameObject* Button(engine::Engine& e, engine::Transform* parent, const std::string& name,
                           const std::string& spriteName, engine::Vector3 at, int width, int height,
                           int depth, engine::GameObject* target, const std::string& method,
                           const std::string& caption) {
  engine::UISprite* s = Sprite(e, parent, name, spriteName, at, width, height, depth);
  engine::GameObject* o = &s->gameObject();
  auto* box = o->AddComponent<engine::UIBoxCollider>();
  // Must follow Sprite, which gives the widget the width and height the touch box is fitted to.
  box->FitToWidget();
  auto* b = o->AddComponent<engine::UIButton>();
  // Without a target or a method name the button has no click entry but still takes touches.
  if (target && !method.empty()) b->onClick.emplace_back(target, method);
  if (!caption.empty()) {
    // The caption is a child one depth above the picture and 8 narrower than it, so a 200 wide
    // button has a 192 wide label. Its font is 30 above a height of 60 and 24 otherwise. The text
    // is fixed when built and does not follow a language change.
    Label(e, &o->transform(), name + " Label", {}, height > 60 ? 30 : 24,
          engine::Color{0.2f, 0.15f, 0.1f, 1}, caption, width - 8, depth + 1);
  }
  return o;
}

engine::GameObject* Blocker(engine::Engine& e, engine::Transform* parent, const std::string& name,
                            int depth, float alpha) {
  engine::UISprite* s = Sprite(e, parent, name, kScreenSprite, {}, engine::UIRoot::kManualWidth,
                               engine::UIRoot::kManualHeight, depth);
  // Black at the given alpha: 0 leaves the picture unseen while the box still works, 0.45 dims
  // what lies behind.
  s->color = engine::Color{0, 0, 0, alpha};
  engine::GameObject* o = &s->gameObject();
  o->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  o->SetActive(false);
  return o;
}

MessageWindow* Popup(engine::Engine& e, engine::Transform* parent, const std::string& name,
                     int depth) {
  engine::GameObject* node = Node(e, parent, name);
  // Filter and window are siblings, so each can be shown or hidden without the other and without
  // switching off the node that holds the component.
  engine::GameObject* blocker = Blocker(e, &node->transform(), "Filter", depth, 0.45f);
  engine::GameObject* window = Node(e, &node->transform(), "Window");
  window->SetActive(false);
  auto* popup = node->AddComponent<MessageWindow>();
  popup->window = window;
  popup->openTweenType = MessageWindow::TweenType::Scale;
  popup->closeTweenType = MessageWindow::TweenType::Scale;
  popup->tweenTime = 0.25f;
  popup->fillter = blocker;
  return popup;
}

engine::Transform* PopupContent(MessageWindow* popup) {
  // Call this only for a popup whose `window` is set and still exists, since the result of Get is
  // used unchecked.
  return &popup->window.Get()->transform();
}

}  // namespace shell::ui
