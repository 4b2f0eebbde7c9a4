#pragma once
// A panel groups the widgets below it: its depth sorts them as a block over lower panels, its
// alpha fades them together, and with clipping on only the part inside its clip region is drawn
// (and can be touched).
#include <optional>

#include "engine/UIWidget.h"

namespace engine {

class UIPanel : public Behaviour<UIPanel> {
 public:
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  // Centre and size of the clip region in the panel's local units; the offset moves the region
  // (a scroll view moves the panel one way and the offset the other, so the region stays put).
  Vector2 clipCenter;
  Vector2 clipSize{100, 100};
  Vector2 clipOffset;

  // The clip region in world space (axis-aligned; panels are not rotated).
  Rect worldClipRect() const;
  // The intersection of this panel's clip with every clipping panel above it; none without
  // clipping.
  std::optional<Rect> effectiveClip() const;
  bool IsVisible(Vector2 worldPoint) const;
};

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
