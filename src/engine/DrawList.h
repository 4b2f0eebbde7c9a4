#pragma once
// One frame's drawing as records in painting order, and the regions whose pixels may differ from
// the frame before. The scene renderer builds the list each frame, compares it with the list it
// last painted, and repaints only those regions (or nothing at all when the lists agree).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

struct DrawItem {
  enum class Op : uint8_t { Clear, Sprite, Label, Texture };
  Op op = Op::Clear;
  // Who the record belongs to across frames: the widget, or the owner of a clear.
  const void* key = nullptr;
  // For a clear, `clip` is the cleared rectangle and `color` its colour.
  WidgetDraw draw;
  // Every pixel the item can touch (inside its clip).
  ScreenRect bounds;
  // What else changes the picture (sprite name and fill, label text and layout, image version).
  std::array<uint64_t, 4> look{};

  bool SamePicture(const DrawItem& other) const;
};

bool IsEmpty(const ScreenRect& r);
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
ScreenRect Bounding(const ScreenRect& a, const ScreenRect& b);
inline int64_t Area(const ScreenRect& r) {
  return IsEmpty(r) ? 0 : int64_t{r.w} * r.h;
}

// Finds the changed regions between two lists. Keeps its scratch space, so a steady frame
// allocates nothing.
class DrawDiff {
 public:
  static constexpr size_t kMaxRegions = 8;

  // Regions (disjoint, at most kMaxRegions) covering every pixel whose painting differs between
  // `before` and `after`: items changed, added, removed, or painted in another order.
  void Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
               std::vector<ScreenRect>& regions);

 private:
  void Add(std::vector<ScreenRect>& regions, ScreenRect r);
  std::vector<std::pair<const void*, size_t>> index_;
  std::vector<bool> matched_;
};

}  // namespace engine
