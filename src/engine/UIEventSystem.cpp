#include "engine/UIEventSystem.h"

#include "engine/Camera.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIInput.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"

namespace engine {

UIEventSystem::UIEventSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(FramePhase::Input, [this] { Step(); });
}

UIEventSystem::~UIEventSystem() {
  engine_.RemovePhaseHook(hook_);
}

UIEventSystem::Hit UIEventSystem::RaycastCamera(Engine& engine, Camera& cam, Vector2 screen) {
  if (!cam.pixelRect().Contains(screen)) return {};
  Vector2 world = cam.ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
  Hit best;
  std::pair<int, int> bestDepth{0, 0};
  for (UIBoxCollider* c : engine.FindObjectsOfType<UIBoxCollider>()) {
    if (!cam.SeesLayer(c->gameObject().layer) || !c->ContainsWorldPoint(world)) continue;
    if (auto* p = c->gameObject().GetComponentInParent<UIPanel>(); p && !p->IsVisible(world))
      continue;
    auto d = c->pickDepth();
    if (!best.collider || d >= bestDepth) {
      best = {c, &cam, world};
      bestDepth = d;
    }
  }
  return best;
}

UIEventSystem::Hit UIEventSystem::Raycast(Engine& engine, Vector2 screen, bool eventCamerasOnly) {
  auto cameras = engine.FindObjectsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth > b->depth; });
  for (Camera* cam : cameras) {
    if (eventCamerasOnly && !cam->eventReceiver) continue;
    Hit h = RaycastCamera(engine, *cam, screen);
    if (h.collider) return h;
  }
  return {};
}

GameObject* UIEventSystem::ObjectAt(Engine& engine, Vector2 screen) {
  Hit h = Raycast(engine, screen);
  return h.collider ? &h.collider->gameObject() : nullptr;
}

void UIEventSystem::Step() {
  Input& in = engine_.input();
  if (in.wheel() != 0) {
    if (GameObject* o = ObjectAt(engine_, in.mousePosition())) {
      if (auto* sv = o->GetComponentInParent<UIScrollView>())
        sv->Scroll({0, -in.wheel() * sv->wheelStep});
    }
  }
  if (in.touchCount() == 0) return;
  const Touch& t = in.GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began: {
      Hit h = Raycast(engine_, t.position);
      GameObject* o = h.collider ? &h.collider->gameObject() : nullptr;
      pressed_ = o;
      pressAt_ = lastAt_ = t.position;
      dragged_ = false;
      dragging_ = o ? o->GetComponentInParent<UIScrollView>() : nullptr;
      dragCamera_ = h.camera;
      if (UIInput* sel = UIInput::selection(); sel && (!o || &sel->gameObject() != o))
        sel->setSelected(false);
      if (o) o->SendMessage("OnPress", true);
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      UIScrollView* sv = dragging_.Get();
      Camera* cam = dragCamera_.Get();
      if (sv && cam && (dragged_ || (t.position - pressAt_).Length() > dragThreshold)) {
        dragged_ = true;
        Vector3 a = cam->ScreenToWorldPoint({lastAt_.x, lastAt_.y, 0});
        Vector3 b = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
        sv->Scroll((b - a).XY());
      }
      lastAt_ = t.position;
      break;
    }
    case TouchPhase::Ended: {
      GameObject* o = pressed_.Get();
      pressed_.Reset();
      if (!o) break;
      o->SendMessage("OnPress", false);
      if (!dragged_ && ObjectAt(engine_, t.position) == o) o->SendMessage("OnClick");
      break;
    }
    case TouchPhase::Canceled:
      if (GameObject* o = pressed_.Get()) o->SendMessage("OnPress", false);
      pressed_.Reset();
      break;
  }
}

}  // namespace engine
