#include "engine/UIScrollView.h"

#include <algorithm>
#include <cfloat>

#include "engine/GameObject.h"
#include "engine/UIPanel.h"
#include "engine/UIWidget.h"

namespace engine {

UIPanel* UIScrollView::panel() const {
  return gameObject().GetComponent<UIPanel>();
}

void UIScrollView::Awake() {
  startPosition_ = transform().localPosition;
  if (auto* p = panel()) startOffset_ = p->clipOffset;
}

void UIScrollView::ResetPosition() {
  transform().localPosition = startPosition_;
  if (auto* p = panel()) p->clipOffset = startOffset_;
}

void UIScrollView::Scroll(Vector2 delta) {
  UIPanel* p = panel();
  if (!p || !enabled()) return;
  if (movement == Movement::Vertical) delta.x = 0;
  if (movement == Movement::Horizontal) delta.y = 0;
  if (restrictWithinPanel) {
    // Content bounds in the panel's local units, against the clip region after the move.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    for (auto* w : gameObject().GetComponentsInChildren<UIWidget>()) {
      for (auto& c : w->worldCorners()) {
        Vector3 l = transform().InverseTransformPoint(c);
        minX = std::min(minX, l.x), maxX = std::max(maxX, l.x);
        minY = std::min(minY, l.y), maxY = std::max(maxY, l.y);
      }
    }
    if (minX > maxX) return;
    Vector2 c = p->clipCenter + p->clipOffset;
    Vector2 half = p->clipSize / 2;
    // Moving the panel by d moves the clip window by -d in local units.
    auto clampAxis = [](float d, float lo, float hi, float winLo, float winHi) {
      float contentSize = hi - lo, winSize = winHi - winLo;
      if (contentSize <= winSize) return std::clamp(d, winHi - hi, winLo - lo) * 0.0f;
      // After the move: window is [winLo - d, winHi - d]; it must stay inside [lo, hi].
      return std::clamp(d, winHi - hi, winLo - lo);
    };
    delta.x = clampAxis(delta.x, minX, maxX, c.x - half.x, c.x + half.x);
    delta.y = clampAxis(delta.y, minY, maxY, c.y - half.y, c.y + half.y);
  }
  transform().localPosition += Vector3{delta.x, delta.y, 0};
  p->clipOffset -= delta;
}

}  // namespace engine
