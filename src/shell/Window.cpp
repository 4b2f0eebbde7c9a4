/*
 * Runs a four-state cycle on two flags: closed (openFlag false, tweenFinish true), opening (true,
 * false), open (true, true) and closing (false, false). Open and Close set the flags and start a
 * scale tween, and the tween's completion message calls the matching finish method, which notifies
 * the receivers and then sets tweenFinish again. Calls made during a tween are dropped, not
 * queued.
 */
#include "shell/Window.h"

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "foundation/Debug.h"

void Window::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &Window::Open);
  t.Bind("Close", &Window::Close);
  // The tween reaches the finish methods by these names; if one were missing, tweenFinish would
  // stay false and block Open and Close.
  t.Bind("OpenTweenFinish", &Window::OpenTweenFinish);
  t.Bind("CloseTweenFinish", &Window::CloseTweenFinish);
}

void Window::Init() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // A height of zero hides the window while its object stays active.
  gameObject().transform().localScale = {1, 0, 1};
  SetInvisible(false);
}

void Window::Open() {
  if (openFlag || !tweenFinish) return;
  openFlag = true;
  tweenFinish = false;
  gameObject().transform().localScale = {1, 0, 1};
  StartTween(1, "OpenTweenFinish");
}

void Window::Close() {
  if (!openFlag || !tweenFinish) return;
  openFlag = false;
  tweenFinish = false;
  StartTween(0, "CloseTweenFinish");
  // The inner objects vanish as folding starts, so they are not seen squashed.
  SetInvisible(false);
}

void Window::StartTween(float y, const char* complete) {
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.y = y;
  p.isLocal = true;
  p.ease = engine::EaseType::linear;
  p.time = openCloseTime;
  p.onComplete.method = complete;
  p.onComplete.target = &gameObject();
  engine::Tween::Start(&gameObject(), std::move(p));
}

void Window::OpenTweenFinish() {
  // openFinish or a receiver may destroy this window, so the handle is tested before members are
  // touched again.
  engine::Handle<Window> self(this);
  SetInvisible(true);
  if (openFinish) openFinish();
  if (!self) return;
  for (const auto& node : sendSceneNodes) {
    if (node.openCompleteSendMethod.empty()) continue;
    engine::GameObject* o = node.sceneNode.Get();
    if (!o || o->SendMessage(node.openCompleteSendMethod) == engine::SendResult::NoReceiver)
      Debug::LogWarning("Window: nobody answers " + node.openCompleteSendMethod);
  }
  // Set last, so a Close sent by a receiver during the loop is ignored.
  if (self) tweenFinish = true;
}

void Window::CloseTweenFinish() {
  engine::Handle<Window> self(this);
  SetInvisible(false);
  for (const auto& node : sendSceneNodes) {
    if (node.closeCompleteSendMethod.empty()) continue;
    engine::GameObject* o = node.sceneNode.Get();
    if (!o || o->SendMessage(node.closeCompleteSendMethod) == engine::SendResult::NoReceiver)
      Debug::LogWarning("Window: nobody answers " + node.closeCompleteSendMethod);
  }
  if (self) tweenFinish = true;
}

void Window::SetInvisible(bool shown) {
  for (auto& h : tweenInvisibleObjects)
    if (engine::GameObject* o = h.Get()) o->SetActive(shown);
}
