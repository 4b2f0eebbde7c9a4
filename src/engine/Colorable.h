#pragma once
// Something a colour or alpha tween (and the colour pulse) can colour: the UI sprites and labels
// implement it beside their component base, so the tween library need not know the UI toolkit.
#include "engine/Math.h"

namespace engine {

class Colorable {
 public:
  virtual ~Colorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
  // Labels answer true, so helpers that switch on "every label" of an object can find them.
  virtual bool IsText() const { return false; }
};

}  // namespace engine
