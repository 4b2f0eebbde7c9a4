#pragma once
// Scrolls the clipped panel on its object: a drag that starts on anything inside it (or the
// wheel over it) moves the panel, and the clip offset moves back, so the window stays in place
// while the content slides. Movement is limited to the content's bounds.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UIPanel;

class UIScrollView : public Behaviour<UIScrollView> {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;
  float wheelStep = 40;  // layout units per wheel notch

  // Moves the content by a delta in the panel's parent units.
  // Nothing while the view is switched off (a list frozen by a tutorial).
  void Scroll(Vector2 delta);
  void ResetPosition();
  UIPanel* panel() const;
  void Awake() override;

 private:
  Vector3 startPosition_;
  Vector2 startOffset_;
};

}  // namespace engine
