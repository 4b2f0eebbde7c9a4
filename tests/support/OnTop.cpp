/*
 * Checks that an object or window is really seen on top, and answers with text: empty when all is
 * well, otherwise what covers what. TopWindowNotOnTop takes the topmost shown window and joins two
 * checks. NotOnTop probes a single point, found by CentreOf, against what the renderer drew there
 * and what a tap would hit. OverTheDimOf instead walks the drawing order for anything of a lower
 * window laid over the dim.
 */
#include "support/OnTop.h"

#include <cmath>
#include <set>

#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneRenderer.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIEventSystem.h"
#include "engine/UIWidget.h"
#include "engine/WindowStack.h"

namespace testsupport {

namespace {

// A null part, as when nothing was drawn at the point, counts as outside.
bool Inside(const engine::GameObject* part, const engine::GameObject& whole) {
  return part && part->transform().IsChildOf(&whole.transform());
}

}  // namespace

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (const engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

// Gives the screen centre of the object's largest visible widget, or nothing if no camera shows it
// or no widget qualifies.
std::optional<engine::Vector2> CentreOf(engine::Engine& engine, const engine::GameObject& object) {
  engine::CameraStack& cameras = engine.Service<engine::CameraStack>();
  cameras.Refresh();
  engine::Camera* cam = cameras.TopCameraOf(object);
  if (!cam) return std::nullopt;
  const engine::Screen& s = engine.screen();
  const float screenArea = static_cast<float>(s.width) * s.height;
  float best = 0;
  std::optional<engine::Vector2> at;
  for (engine::UIWidget* w : object.GetComponentsInChildren<engine::UIWidget>()) {
    if (!w->isVisible()) continue;
    auto c = w->worldCorners();
    engine::Vector3 a = cam->WorldToScreenPoint(c[0]), b = cam->WorldToScreenPoint(c[2]);
    float area = std::abs((b.x - a.x) * (b.y - a.y));
    // Widgets of nearly screen size are passed over, as their centre says little about the object.
    // On a 100 by 200 screen the limit is 18,000: a widget of that area is skipped, a smaller one
    // counts. With equal areas the first stays, and one of no area is never chosen.
    if (area >= 0.9f * screenArea || area <= best) continue;
    best = area;
    at = engine::Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  return at;
}

std::string NotOnTop(engine::Engine& engine, const engine::SceneRenderer& scene,
                     const engine::GameObject& object, bool takesTaps,
                     const engine::GameObject* with) {
  auto at = CentreOf(engine, object);
  if (!at) return PathOf(object) + " shows nothing";
  const int x = static_cast<int>(std::floor(at->x));
  // Screen points count y from the bottom, DrawnAt from the top: with a height of 200, a y of 50.7
  // becomes 149. The raycast below takes the point unflipped.
  const int y = engine.screen().height - 1 - static_cast<int>(std::floor(at->y));
  std::string out;
  const engine::GameObject* drawn = scene.DrawnAt(x, y);
  if (!Inside(drawn, object) && !(with && Inside(drawn, *with)))
    out += PathOf(object) + " is drawn under " + (drawn ? PathOf(*drawn) : "nothing") + "\n";
  if (takesTaps) {
    engine::UIEventSystem::Hit hit = engine::UIEventSystem::Raycast(engine, *at);
    // Only a tap that lands in another object is reported; one that hits no collider is not.
    if (hit.collider && !Inside(&hit.collider->gameObject(), object))
      out += "a tap on " + PathOf(object) + " reaches " + PathOf(hit.collider->gameObject()) + "\n";
  }
  return out;
}

std::string OverTheDimOf(engine::Engine& engine, const engine::SceneRenderer& scene,
                         const engine::GameObject& window) {
  engine::WindowStack& windows = engine.Service<engine::WindowStack>();
  windows.Refresh();
  const int rank = windows.RankOf(window);
  if (rank == 0) return PathOf(window) + " is no shown window\n";
  const engine::Screen& s = engine.screen();
  const int64_t screenArea = static_cast<int64_t>(s.width) * s.height;
  const std::vector<engine::SceneRenderer::Laid> laid = scene.LaidInOrder();
  size_t from = laid.size();
  // Finds the window's dim, its first piece covering at least nine tenths of the screen. Whole
  // numbers keep the limit exact: 90 by 200 on a 100 by 200 screen gives 180,000 on both sides and
  // counts. Without a dim `from` stays at the end and the loop below reports nothing.
  for (size_t i = 0; i < laid.size() && from == laid.size(); ++i) {
    const auto& [o, b] = laid[i];
    if (o && windows.RankOf(*o) == rank && 10 * int64_t{b.w} * b.h >= 9 * screenArea) from = i;
  }
  std::string out;
  std::set<const engine::GameObject*> told;
  engine::CameraStack& cameras = engine.Service<engine::CameraStack>();
  for (size_t i = from + 1; i < laid.size(); ++i) {
    const engine::GameObject* o = laid[i].object;
    // Pieces of this window or a higher one may lie over the dim. An object laid in several pieces
    // is told once.
    if (!o || windows.RankOf(*o) >= rank || !told.insert(o).second) continue;
    // The developer's text is over everything; it is no part of the game.
    const engine::Camera* cam = cameras.TopCameraOf(*o);
    if (cam && cam->depth >= engine::CameraDepth::kDebug) continue;
    out += PathOf(*o) + " is drawn over the dim of " + PathOf(window) + "\n";
  }
  return out;
}

std::string TopWindowNotOnTop(engine::Engine& engine, const engine::SceneRenderer& scene) {
  engine::WindowStack& windows = engine.Service<engine::WindowStack>();
  std::vector<engine::GameObject*> shown = windows.Shown();
  if (shown.empty()) return "no window is shown";
  // The last window in Shown is taken as the topmost.
  engine::GameObject& top = *shown.back();
  // A window that lets touches through (a hint) is only seen on top.
  std::string out = NotOnTop(engine, scene, top, windows.ModalShown(top));
  // What it shows outside its own object (a title over it) is seen too, where it shows anything.
  for (engine::GameObject* part : windows.PartsOf(top))
    if (part->activeInHierarchy() && CentreOf(engine, *part))
      out += NotOnTop(engine, scene, *part, false);
  return out + OverTheDimOf(engine, scene, top);
}

}  // namespace testsupport
