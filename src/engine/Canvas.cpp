/*
 * Paints shapes pixel by pixel into a row-major ARGB buffer whose colours are not premultiplied by
 * alpha. Each shape limits its bounds to the canvas, works out how much of a pixel it covers and
 * passes that to Blend, which lays the colour over what is there; Fill overwrites instead. Shapes
 * are tested at pixel centres, hence the 0.5 offsets.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

// px_ takes its size from w_ and h_, so they must stay declared before it. It starts fully
// transparent.
Canvas::Canvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<size_t>(w_) * h_, 0) {}

// A factor of 1.5 goes halfway to white (0.2 becomes 0.6), and from 2 up the result is white.
// Alpha is kept.
Color Shade(Color c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = std::min(1.0f, f - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  uint32_t& d = px_[static_cast<size_t>(y) * w_ + x];
  float da = ((d >> 24) & 0xFF) / 255.0f, dr = ((d >> 16) & 0xFF) / 255.0f,
        dg = ((d >> 8) & 0xFF) / 255.0f, db = (d & 0xFF) / 255.0f;
  // Half-transparent red over opaque blue gives oa = 0.5 + 1 * 0.5 = 1 and equal parts of both.
  // Dividing by oa takes the alpha weighting back out of the colour.
  float oa = a + da * (1 - a);
  auto mix = [&](float s, float dd) { return oa > 0 ? (s * a + dd * da * (1 - a)) / oa : 0.0f; };
  auto to8 = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  d = (to8(oa) << 24) | (to8(mix(c.r, dr)) << 16) | (to8(mix(c.g, dg)) << 8) | to8(mix(c.b, db));
}

void Canvas::Fill(Color c) {
  auto to8 = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  uint32_t argb = (to8(c.a) << 24) | (to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b);
  std::fill(px_.begin(), px_.end(), argb);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = std::max(0, static_cast<int>(cy - ry - 1)),
      y1 = std::min(h_ - 1, static_cast<int>(cy + ry + 1));
  int x0 = std::max(0, static_cast<int>(cx - rx - 1)),
      x1 = std::min(w_ - 1, static_cast<int>(cx + rx + 1));
  float rmin = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      // Exact for a circle, rough along the longer axis of an ellipse. Coverage is 0.5 on the edge
      // and fades over about one pixel.
      float d = (std::sqrt(dx * dx + dy * dy) - 1) * rmin;  // approx distance to the edge in pixels
      Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Canvas::FillCircle(float cx, float cy, float r, Color c) {
  FillEllipse(cx, cy, r, r, c);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, Color c) {
  // Beyond half the shorter side the corner arcs would overlap: a 40 × 20 box asked for 15 gets
  // 10.
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  int y0 = std::max(0, static_cast<int>(y)), y1 = std::min(h_ - 1, static_cast<int>(y + h));
  int x0 = std::max(0, static_cast<int>(x)), x1 = std::min(w_ - 1, static_cast<int>(x + w));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      float fx = px + 0.5f, fy = py + 0.5f;
      float qx = std::max({x + radius - fx, fx - (x + w - radius), 0.0f});
      float qy = std::max({y + radius - fy, fy - (y + h - radius), 0.0f});
      float d = std::sqrt(qx * qx + qy * qy) - radius;
      float edge = std::min({fx - x, x + w - fx, fy - y, y + h - fy});
      float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(edge + 0.5f, 0.0f, 1.0f);
      Blend(px, py, c, cov);
    }
  }
}

void Canvas::FillPolygon(const std::vector<Vector2>& pts, Color c) {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (auto& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  int y0 = std::max(0, static_cast<int>(minY)), y1 = std::min(h_ - 1, static_cast<int>(maxY) + 1);
  std::vector<float> xs;
  for (int y = y0; y <= y1; ++y) {
    float fy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // Half-open, so a corner on the scan line where the outline passes through counts once and
      // crossings stay in pairs. Level edges never match, which keeps the division off zero.
      if ((a.y <= fy && b.y > fy) || (b.y <= fy && a.y > fy))
        xs.push_back(a.x + (fy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // The right end is exclusive, so neighbours sharing an edge don't both paint it: crossings
      // at 2.2 and 5.7 fill pixels 2 to 5.
      int xa = std::max(0, static_cast<int>(std::lround(xs[i]))),
          xb = std::min(w_ - 1, static_cast<int>(std::lround(xs[i + 1])) - 1);
      for (int x = xa; x <= xb; ++x) Blend(x, y, c, 1);
    }
  }
}

}  // namespace engine
