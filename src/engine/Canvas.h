#pragma once
// A small software painter over 32-bit ARGB pixels, for the procedural stand-in art: discs,
// rounded rectangles and polygons with soft edges, blended over what is there.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  std::vector<uint32_t>& pixels() { return px_; }

  void FillCircle(float cx, float cy, float r, Color c);
  void FillEllipse(float cx, float cy, float rx, float ry, Color c);
  void FillRoundRect(float x, float y, float w, float h, float radius, Color c);
  // Even-odd fill of a closed polygon (points as x, y pairs).
  void FillPolygon(const std::vector<Vector2>& points, Color c);
  void Blend(int x, int y, Color c, float coverage);
  // Every pixel set to one opaque-or-not colour, edge to edge (full-screen fills).
  void Fill(Color c);

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens towards white

}  // namespace engine
