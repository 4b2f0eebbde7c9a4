/*
 * Tests points against a box in the object's local space, fits that box to a widget and supplies
 * the depths used to rank overlapping boxes.
 */
#include "engine/UIBoxCollider.h"

#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/UIPanel.h"
#include "engine/UIWidget.h"

namespace engine {

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const {
  Vector3 local = transform().InverseTransformPoint({world.x, world.y, 0});
  return std::abs(local.x - center.x) <= size.x / 2 && std::abs(local.y - center.y) <= size.y / 2;
}

void UIBoxCollider::FitToWidget() {
  auto* w = gameObject().GetComponent<UIWidget>();
  if (!w) return;
  auto d = w->drawingDimensions();
  // A widget drawn from left 0 to right 80 gets centre 40 and width 80.
  center = {(d.left + d.right) / 2, (d.bottom + d.top) / 2, center.z};
  size = {d.right - d.left, d.top - d.bottom, size.z};
}

std::pair<int, int> UIBoxCollider::pickDepth() const {
  int panelDepth = 0;
  if (auto* p = gameObject().GetComponentInParent<UIPanel>()) panelDepth = p->depth;
  // INT_MIN stands for no widget found, so negative depths still count.
  int best = INT_MIN;
  for (auto* w : gameObject().GetComponentsInChildren<UIWidget>()) best = std::max(best, w->depth);
  return {panelDepth, best == INT_MIN ? 0 : best};
}

}  // namespace engine
