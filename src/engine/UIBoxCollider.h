#pragma once
// The box that makes a UI object touchable: centre and size in the object's local units. The
// event system hit-tests these (topmost by depth); the touch dispatcher uses them too.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UIBoxCollider : public Behaviour<UIBoxCollider> {
 public:
  Vector3 center;
  Vector3 size{100, 100, 0};

  bool ContainsWorldPoint(Vector2 world) const;
  // Sizes the box to the widget on the same object (when there is one).
  void FitToWidget();
  // Depth for picking the topmost: the panel depth, then the highest widget depth on the object
  // or below it.
  std::pair<int, int> pickDepth() const;
};

}  // namespace engine
