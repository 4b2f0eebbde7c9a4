/*
 * Keeps colliders and sprites sized after other widgets by comparing the current state with what
 * was last applied. The label collider refits when text or pivot changes, the sprite collider
 * checks on each update, and the link resizes its target in LateUpdate unless marked as an editor
 * helper. Pivot factors turn a printed size into a box centre.
 */
#include "foundation/WidgetFit.h"

#include <cmath>

namespace Zorvan {
namespace {

float PivotFx(engine::Pivot p) {
  switch (p) {
    case engine::Pivot::TopLeft:
    case engine::Pivot::Left:
    case engine::Pivot::BottomLeft:
      // The pivot sits on the left edge, so the middle lies half a width to the right: a label 100
      // wide gets centre x 50.
      return 0.5f;
    case engine::Pivot::TopRight:
    case engine::Pivot::Right:
    case engine::Pivot::BottomRight:
      return -0.5f;
    default:
      return 0;
  }
}

float PivotFy(engine::Pivot p) {
  switch (p) {
    case engine::Pivot::TopLeft:
    case engine::Pivot::Top:
    case engine::Pivot::TopRight:
      return -0.5f;
    case engine::Pivot::BottomLeft:
    case engine::Pivot::Bottom:
    case engine::Pivot::BottomRight:
      return 0.5f;
    default:
      return 0;
  }
}

engine::Vector2 DivideByRate(engine::Vector2 v, engine::Vector2 rate) {
  // A zero rate yields 0 for that axis instead of dividing by zero.
  return {rate.x != 0 ? v.x / rate.x : 0, rate.y != 0 ? v.y / rate.y : 0};
}

}  // namespace

void WidgetLabelCollider::Set() {
  engine::UILabel* l = targetLabel.Get();
  engine::UIBoxCollider* c = targetCollider.Get();
  if (!l || !c) return;
  oldText = l->text();
  oldPivot = l->pivot;
  fitted_ = true;
  engine::Vector2 printed = l->printedSize();
  c->size = {printed.x, printed.y, c->size.z};
  c->center = {printed.x * PivotFx(l->pivot), printed.y * PivotFy(l->pivot), c->center.z};
}

void WidgetLabelCollider::Update() {
  engine::UILabel* l = targetLabel.Get();
  // Without fitted_, an empty label with a centred pivot would match the defaults and never get
  // its first fit.
  if (l && (!fitted_ || l->text() != oldText || l->pivot != oldPivot)) Set();
}

void WidgetSpriteCollider::Set() {
  engine::UISprite* s = sprite.Get();
  engine::UIBoxCollider* c = collider.Get();
  if (editor || !s || !c) return;
  auto d = s->drawingDimensions();
  float w = d.right - d.left, h = d.top - d.bottom;
  if (s->pivot == oldPivot && c->size.x == w && c->size.y == h && rate == oldRate) return;
  c->center = {(d.left + d.right) / 2, (d.bottom + d.top) / 2, 0};
  c->size = {rate.x * w, rate.y * h, c->size.z};
  oldRate = rate;
  oldPivot = s->pivot;
}

void WidgetSpriteLinkScale::Link() {
  engine::UISprite* o = origin.Get();
  engine::UISprite* t = target.Get();
  if (!o || !t) return;
  originSize = WidgetUtility::DrawingSize(o);
  // Undoing the rate makes the sizes comparable: origin 200 and target 100 at rate 0.5 give 200 on
  // both sides, so nothing is resized.
  targetSize = DivideByRate(WidgetUtility::DrawingSize(t), rate);
  if (originSize == targetSize) return;
  t->SetDimensions(static_cast<int>(std::trunc(originSize.x * rate.x)),
                   static_cast<int>(std::trunc(originSize.y * rate.y)));
  Point whole{static_cast<int>(std::trunc(originSize.x)),
              static_cast<int>(std::trunc(originSize.y))};
  size = originOldScale = targetOldScale = whole;
}

}  // namespace Zorvan
