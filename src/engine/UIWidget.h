#pragma once
// The base of everything the UI draws: colour (alpha in colour.a), depth, size in layout units and
// a pivot. A widget's rectangle is in its object's local space; the transform places it.
#include <array>

#include "engine/Colorable.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class UIPanel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Axis-aligned rectangle: x, y is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Where the pivot sits inside the rectangle, from its bottom-left corner: (0..1, 0..1).
Vector2 PivotOffset(Pivot pivot);

// Colour and alpha tweens and the colour pulse reach widgets through Colorable.
class UIWidget : public Behaviour<UIWidget>, public Colorable {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  enum class Kind { Sprite, Label, Texture };

  Color color = Color::White();
  int depth = 0;
  int width = 100;
  int height = 100;
  Pivot pivot = Pivot::Center;

  virtual Kind kind() const = 0;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  void SetDimensions(int w, int h) {
    width = w;
    height = h;
  }

  // Drawn rectangle in local units: left, bottom, right, top.
  struct Dimensions {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  Dimensions drawingDimensions() const;
  Vector2 drawnSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  // Bottom-left, top-left, top-right, bottom-right in world space.
  std::array<Vector3, 4> worldCorners() const;

  // The nearest panel above (or on) this object; none when the widget is outside every panel.
  UIPanel* panel() const;
  // Colour with the alpha of every panel above multiplied in.
  Color finalColor() const;
  // Hidden objects, disabled widgets and transparent ones are not drawn.
  bool isVisible() const;
};

}  // namespace engine
