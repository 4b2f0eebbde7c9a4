/*
 * Turns the wheel and the first touch into scrolling and into OnPress and OnClick messages.
 * Raycast asks the cameras from the last drawn down, and RaycastCamera picks the collider highest
 * by window rank, panel depth and widget depth; ScrollViewAt starts from that hit to find a list.
 * The start of a touch stores the pressed object, its camera, the list and the position, and the
 * later phases rely on them. Step refreshes the camera and window stacks before its hit tests,
 * which read order and rank from them.
 */
#include "engine/UIEventSystem.h"

#include <climits>
#include <tuple>

#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/ClickSound.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIInput.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UIWidget.h"
#include "engine/WindowStack.h"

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
  std::tuple<int, int, int> bestDepth{0, 0, 0};
  const WindowStack& windows = engine.Service<WindowStack>();
  CameraStack& stack = engine.Service<CameraStack>();
  stack.Refresh();
  for (UIBoxCollider* c : engine.FindObjectsOfType<UIBoxCollider>()) {
    // A camera takes the touches of what it draws, and only those.
    if (!stack.Draws(cam, c->gameObject()) || !c->ContainsWorldPoint(world)) continue;
    if (auto* p = c->gameObject().GetComponentInParent<UIPanel>(); p && !p->IsVisible(world))
      continue;
    // Under the topmost window nothing takes the touch; a later window is above an earlier one
    // as it is drawn.
    if (!windows.Touchable(c->gameObject(), cam.depth)) continue;
    auto [panel, widget] = c->pickDepth();
    // Tuples compare from the left, so window rank decides first: {1, 0, 0} lies above {0, 9, 9},
    // and depths matter only within one rank.
    std::tuple<int, int, int> d{windows.RankOf(c->gameObject()), panel, widget};
    // The first candidate is taken whatever its depth, negative ones included. On equal depth the
    // later collider in the search wins.
    if (!best.collider || d >= bestDepth) {
      best = {c, &cam, world};
      bestDepth = d;
    }
  }
  return best;
}

UIEventSystem::Hit UIEventSystem::Raycast(Engine& engine, Vector2 screen, bool eventCamerasOnly) {
  CameraStack& stack = engine.Service<CameraStack>();
  stack.Refresh();
  // The camera drawn last is asked first (by index: a hit test reads the stack again).
  for (size_t i = stack.cameras().size(); i-- > 0;) {
    // A hit test refreshes the stack and may leave fewer cameras, so the index is checked again
    // before use.
    if (i >= stack.cameras().size()) continue;
    Camera* cam = stack.cameras()[i];
    if (eventCamerasOnly && !cam->eventReceiver) continue;
    Hit h = RaycastCamera(engine, *cam, screen);
    if (h.collider) return h;
  }
  return {};
}

namespace {

std::tuple<int, int, int> Order(const WindowStack& windows, GameObject& o, int panel, int widget) {
  return {windows.RankOf(o), panel, widget};
}

}  // namespace

UIEventSystem::ScrollHit UIEventSystem::ScrollViewAt(Engine& engine, Vector2 screen,
                                                     const Hit& hit) {
  if (hit.collider)
    if (auto* sv = hit.collider->gameObject().GetComponentInParent<UIScrollView>())
      return {sv, hit.camera};
  // A list takes the wheel and drags over all of its clip, the gaps between its rows included,
  // unless something drawn above it there took the touch.
  const WindowStack& windows = engine.Service<WindowStack>();
  CameraStack& stack = engine.Service<CameraStack>();
  stack.Refresh();
  // With nothing hit, the lowest possible order lets any list qualify; otherwise a list must rank
  // at least as high as the collider that took the touch.
  std::tuple<int, int, int> above{INT_MIN, INT_MIN, INT_MIN};
  if (hit.collider) {
    auto [panel, widget] = hit.collider->pickDepth();
    above = Order(windows, hit.collider->gameObject(), panel, widget);
  }
  ScrollHit best;
  std::tuple<int, int, int> bestOrder = above;
  for (UIScrollView* sv : engine.FindObjectsOfType<UIScrollView>()) {
    UIPanel* p = sv->panel();
    if (!sv->enabled() || !p || !p->clipping) continue;
    for (Camera* cam : stack.cameras()) {
      if (!cam->eventReceiver || !stack.Draws(*cam, sv->gameObject())) continue;
      if (!cam->pixelRect().Contains(screen)) continue;
      Vector2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
      if (!p->IsVisible(world) || !windows.Touchable(sv->gameObject(), cam->depth)) continue;
      if (hit.camera && cam->depth < hit.camera->depth) continue;
      // A list without widgets keeps INT_MIN and so loses to one with widgets at the same rank and
      // panel depth.
      int widget = INT_MIN;
      for (auto* w : sv->gameObject().GetComponentsInChildren<UIWidget>())
        widget = std::max(widget, w->depth);
      auto order = Order(windows, sv->gameObject(), p->depth, widget);
      if (order >= bestOrder) {
        best = {sv, cam};
        bestOrder = order;
      }
    }
  }
  return best;
}

GameObject* UIEventSystem::ObjectAt(Engine& engine, Vector2 screen) {
  Hit h = Raycast(engine, screen);
  return h.collider ? &h.collider->gameObject() : nullptr;
}

// Tests again at the release point, so the click is judged by what lies under the finger now, not
// by what was there at the press.
bool UIEventSystem::ReleaseClicks(GameObject& pressed, Vector2 at) const {
  Hit h = Raycast(engine_, at);
  GameObject* under = h.collider ? &h.collider->gameObject() : nullptr;
  if (under == &pressed) return true;
  // A finger held still clicks what it pressed though the button moved from under it (a popup
  // growing in), as long as it is still over the same window of the same camera: nothing opened
  // above it meanwhile, and no filter came over the screen.
  if (!under || !pressed.activeInHierarchy() || (at - pressAt_).Length() > dragThreshold)
    return false;
  const WindowStack& windows = engine_.Service<WindowStack>();
  return h.camera == pressCamera_.Get() && windows.RankOf(*under) == windows.RankOf(pressed);
}

void UIEventSystem::Step() {
  engine_.Service<CameraStack>().Refresh();
  engine_.Service<WindowStack>().Refresh();
  Input& in = engine_.input();
  if (in.wheel() != 0) {
    Vector2 at = in.mousePosition();
    if (UIScrollView* sv = ScrollViewAt(engine_, at, Raycast(engine_, at)).view)
      sv->Scroll({0, -in.wheel() * sv->wheelStep});
  }
  if (in.touchCount() == 0) return;
  const Touch& t = in.GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began: {
      Hit h = Raycast(engine_, t.position);
      GameObject* o = h.collider ? &h.collider->gameObject() : nullptr;
      pressed_ = o;
      pressCamera_ = h.camera;
      pressAt_ = lastAt_ = t.position;
      dragged_ = false;
      ScrollHit list = ScrollViewAt(engine_, t.position, h);
      dragging_ = list.view;
      dragCamera_ = list.camera;
      // Pressing anything but the selected input, empty space included, ends the selection;
      // pressing the input itself keeps it.
      if (UIInput* sel = UIInput::selection(); sel && (!o || &sel->gameObject() != o))
        sel->setSelected(false);
      if (o) o->SendMessage("OnPress", true);
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      UIScrollView* sv = dragging_.Get();
      Camera* cam = dragCamera_.Get();
      // Once dragged_ is set the threshold no longer applies, so moving back towards the press
      // point keeps scrolling and the release does not click.
      if (sv && cam && (dragged_ || (t.position - pressAt_).Length() > dragThreshold)) {
        dragged_ = true;
        Vector3 a = cam->ScreenToWorldPoint({lastAt_.x, lastAt_.y, 0});
        Vector3 b = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
        sv->Scroll((b - a).XY());
      }
      // Follows the finger below the threshold too, so the list does not jump by the distance
      // covered before the drag began.
      lastAt_ = t.position;
      break;
    }
    case TouchPhase::Ended: {
      GameObject* o = pressed_.Get();
      // Cleared before any message goes out, so handlers run with no press pending.
      pressed_.Reset();
      if (!o) break;
      o->SendMessage("OnPress", false);
      if (dragged_ || !ReleaseClicks(*o, t.position)) break;
      ClickSound& sound = engine_.Service<ClickSound>();
      // Asked before the click, because the handler may change the object. If the handler moved
      // the touches count itself, the sound is not played a second time.
      bool sounds = sound.Sounds(*o);
      long before = sound.touches;
      o->SendMessage("OnClick");
      if (sounds && sound.touches == before) sound.play();
      break;
    }
    case TouchPhase::Canceled:
      // A cancelled touch releases the pressed look but sends no click.
      if (GameObject* o = pressed_.Get()) o->SendMessage("OnPress", false);
      pressed_.Reset();
      break;
  }
}

}  // namespace engine
