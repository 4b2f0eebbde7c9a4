/*
 * Places a widget's rectangle around its pivot and works out its colour and whether it is drawn.
 * The pivot gives drawingDimensions, whose corners worldCorners carries into world space;
 * finalColor fades the widget by the panels above, and isVisible tests that faded alpha.
 */
#include "engine/UIWidget.h"

#include "engine/GameObject.h"
#include "engine/UIPanel.h"

namespace engine {

Vector2 PivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, 1};
    case Pivot::Top:
      return {0.5f, 1};
    case Pivot::TopRight:
      return {1, 1};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::Bottom:
      return {0.5f, 0};
    case Pivot::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}

UIWidget::Dimensions UIWidget::drawingDimensions() const {
  Vector2 p = PivotOffset(pivot);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // The pivot is the local origin: width 100 with pivot Right gives left -100 and right 0.
  float left = -p.x * w, bottom = -p.y * h;
  return {left, bottom, left + w, bottom + h};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  Dimensions d = drawingDimensions();
  const Transform& t = transform();
  return t.TransformPoints(
      {{{d.left, d.bottom, 0}, {d.left, d.top, 0}, {d.right, d.top, 0}, {d.right, d.bottom, 0}}});
}

UIPanel* UIWidget::panel() const {
  return gameObject().GetComponentInParent<UIPanel>();
}

Color UIWidget::finalColor() const {
  Color c = color;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // Alphas multiply: 0.8 under two panels at 0.5 gives 0.2. A disabled panel still counts.
    if (auto* p = t->gameObject().GetComponent<UIPanel>()) c.a *= p->alpha;
  }
  return c;
}

bool UIWidget::isVisible() const {
  return isActiveAndEnabled() && !destroyPending() && !gameObject().destroyPending() && width > 0 &&
         height > 0 && finalColor().a > 0.001f;
}

}  // namespace engine
