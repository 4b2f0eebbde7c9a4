/*
 * Builds every piece from Node, which sets parent, layer and position; Sprite and Label add
 * something to draw, and buttons, blockers and popups are put together from those. The builder
 * keeps only the engine reference and its style, so it can be a short-lived local while the
 * objects it made live on under their parents. Depths are absolute numbers from the caller, and a
 * caption or popup text goes one above the picture it lies on.
 */
#include "shell/UiBuilder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/LanguageLabel.h"
#include "shell/MessageWindow.h"

namespace shell {

engine::GameObject* UiBuilder::Node(engine::Transform* parent, const NodeOptions& o) const {
  engine::GameObject* node = e_.CreateObject(o.name, parent);
  node->layer = style_.layer;
  // Local to the parent, so a piece moves with whatever holds it.
  node->transform().localPosition = o.pos;
  return node;
}

engine::UISprite* UiBuilder::Sprite(engine::Transform* parent, const SpriteOptions& o) const {
  auto* s = Node(parent, {.name = o.name, .pos = o.pos})->AddComponent<engine::UISprite>();
  s->spriteName = o.sprite;
  s->SetDimensions(o.size.width, o.size.height);
  s->depth = o.depth;
  return s;
}

engine::UILabel* UiBuilder::Label(engine::Transform* parent, const LabelOptions& o) const {
  auto* l = Node(parent, {.name = o.name, .pos = o.pos})->AddComponent<engine::UILabel>();
  // The box height follows the font: size 24 with the default leading of 16 gives 40.
  l->SetDimensions(o.width, o.fontSize + style_.leading);
  l->fontSize = o.fontSize;
  l->color = o.color.value_or(style_.ink);
  l->depth = o.depth;
  l->setText(o.text);
  return l;
}

namespace {

// A caption keeps a share of its button clear of the rim, so a long word does not crowd it and a
// small button's word is not squeezed below reading size.
int CaptionWidth(float buttonWidth) {
  const int w = static_cast<int>(buttonWidth);
  // A sixth of the width is kept free, at most 32. A 96 wide button loses 16 and leaves 80; a 240
  // wide one would lose 40, is capped at 32 and leaves 208. The cap takes hold from 192 up.
  return w - std::min(w / 6, 32);
}

}  // namespace

engine::GameObject* UiBuilder::Button(engine::Transform* parent, const ButtonOptions& o) const {
  engine::GameObject* button =
      &Sprite(parent,
              {.name = o.name, .sprite = o.sprite, .pos = o.pos, .size = o.size, .depth = o.depth})
           ->gameObject();
  // The sprite already has its size here, which the box is fitted to; fitting before SetDimensions
  // would measure the wrong widget.
  button->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* b = button->AddComponent<engine::UIButton>();
  // Both halves are needed: with a null target or an empty method no click is bound, yet the touch
  // box stays.
  if (o.target && !o.method.empty()) b->onClick.emplace_back(o.target, o.method);
  if (!o.caption.empty()) {
    // The larger font needs a height above 60: a 64 high button gets 30, while 60 or 56 gets 24.
    engine::UILabel* l = Label(&button->transform(), {.name = o.name + " Label",
                                                      .text = o.caption,
                                                      .fontSize = o.size.height > 60 ? 30 : 24,
                                                      .width = CaptionWidth(o.size.width),
                                                      .depth = o.depth + 1});
    if (!o.captionJp.empty()) FollowLanguage(l, o.captionJp, o.caption, true);
  }
  return button;
}

engine::GameObject* UiBuilder::Blocker(engine::Transform* parent, const BlockerOptions& o) const {
  engine::UISprite* s =
      Sprite(parent, {.name = o.name,
                      .sprite = kScreenSprite,
                      .size = {engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight},
                      .depth = o.depth});
  s->color = engine::Color{0, 0, 0, o.alpha};
  engine::GameObject* blocker = &s->gameObject();
  blocker->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  // Hidden last, once picture and touch box are complete; whoever owns the blocker has to activate
  // it.
  blocker->SetActive(false);
  return blocker;
}

MessageWindow* UiBuilder::Popup(engine::Transform* parent, const PopupOptions& o) const {
  engine::GameObject* node = Node(parent, {.name = o.name});
  // The filter takes the popup's own depth, so content must be built at a higher one to show over
  // it.
  engine::GameObject* filter =
      Blocker(&node->transform(), {.name = "Filter", .depth = o.depth, .alpha = 0.45f});
  engine::GameObject* window = Node(&node->transform(), {.name = "Window"});
  // Only the window and the filter are switched off. The node stays active because it carries the
  // component.
  window->SetActive(false);
  auto* popup = node->AddComponent<MessageWindow>();
  popup->window = window;
  popup->openTweenType = MessageWindow::TweenType::Scale;
  popup->closeTweenType = MessageWindow::TweenType::Scale;
  popup->tweenTime = 0.25f;
  popup->fillter = filter;
  return popup;
}

MessageWindow* UiBuilder::TextPopup(engine::Transform* parent, const TextPopupOptions& o) const {
  const auto [w, h] = o.size;
  engine::GameObject* node =
      &Sprite(parent,
              {.name = o.name, .sprite = o.frame, .pos = o.pos, .size = o.size, .depth = o.depth})
           ->gameObject();
  node->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* popup = node->AddComponent<MessageWindow>();
  // The text sits 70 below the top edge, measured from the centre: a height of 300 puts it at 80.
  // Dividing by 2.0f keeps the half of an odd height.
  popup->textMesh = Label(&node->transform(), {.name = o.name + "Text",
                                               .pos = {0, h / 2.0f - 70},
                                               .fontSize = 26,
                                               .width = w - 40,
                                               .depth = o.depth + 1});
  // Here the component sits on the hidden node itself, unlike in Popup, and neither `window` nor a
  // filter is set.
  node->SetActive(false);
  return popup;
}

engine::Transform* PopupContent(MessageWindow* popup) {
  // Needs a popup whose `window` is set, as Popup does; the handle is not tested for null.
  return &popup->window.Get()->transform();
}

}  // namespace shell
