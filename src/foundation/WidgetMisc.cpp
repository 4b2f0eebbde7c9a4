/*
 * Applies small per-object effects: pinning a widget's depth, switching or tweening an object from
 * named events, and mirroring a sprite name. The depth and sprite helpers reapply their value on
 * each update, while the event methods act only when called.
 */
#include "foundation/WidgetMisc.h"

#include "engine/GameObject.h"

namespace Zorvan {

void WidgetRenderFront::OnEnable() {
  // A renderer assigned beforehand is kept; the lookup only fills an empty handle.
  if (!_renderer) _renderer = gameObject().GetComponent<engine::UIWidget>();
}

void WidgetRenderFront::Update() {
  // Writing only on a difference avoids setting the depth again on every frame.
  if (engine::UIWidget* w = _renderer.Get(); w && w->depth != RenderQueue) w->depth = RenderQueue;
}

}  // namespace Zorvan

void WidgetEvent::ActiveSwitch() {
  gameObject().SetActive(!gameObject().activeSelf());
}
void WidgetEvent::ActiveTrue() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}
void WidgetEvent::ActiveFalse() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}
void WidgetEvent::TweenPlayForward() {
  // With no tween hook set, the event does nothing.
  if (tweener) tweener(true);
}
void WidgetEvent::TweenPlayReverse() {
  if (tweener) tweener(false);
}

void WidgetEvent::BindMethods(engine::MethodTable& t) {
  t.Bind("ActiveSwitch", &WidgetEvent::ActiveSwitch);
  t.Bind("ActiveTrue", &WidgetEvent::ActiveTrue);
  t.Bind("ActiveFalse", &WidgetEvent::ActiveFalse);
  t.Bind("TweenPlayForward", &WidgetEvent::TweenPlayForward);
  t.Bind("TweenPlayReverse", &WidgetEvent::TweenPlayReverse);
}

void SynchronismSprite::Update() {
  engine::UISprite* b = baseSprite.Get();
  engine::UISprite* c = copySprite.Get();
  if (b && c) c->spriteName = b->spriteName;
}
