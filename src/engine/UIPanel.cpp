/*
 * Finds where a panel's content shows, in world space, by intersecting its clip rectangle with
 * those of the clipping panels above it.
 */
#include "engine/UIPanel.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet get size 0, not a negative one: x spans 0..10 and 20..30 give 10 -
  // 20, raised to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect UIPanel::worldClipRect() const {
  Vector2 c = clipCenter + clipOffset;
  Vector3 a = transform().TransformPoint({c.x - clipSize.x / 2, c.y - clipSize.y / 2, 0});
  Vector3 b = transform().TransformPoint({c.x + clipSize.x / 2, c.y + clipSize.y / 2, 0});
  // A negative scale swaps the corners, so the smaller coordinates become the origin.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::optional<Rect> UIPanel::effectiveClip() const {
  std::optional<Rect> out;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* p = t->gameObject().GetComponent<UIPanel>();
    if (!p || !p->clipping || !p->enabled()) continue;
    Rect r = p->worldClipRect();
    out = out ? Intersect(*out, r) : r;
  }
  return out;
}

bool UIPanel::IsVisible(Vector2 worldPoint) const {
  auto clip = effectiveClip();
  return !clip || clip->Contains(worldPoint);
}

}  // namespace engine
