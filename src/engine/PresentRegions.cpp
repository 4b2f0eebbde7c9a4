/*
 * Drops regions covered by another, then sends either the rest or their bounding box, whichever
 * has fewer pixels.
 */
#include "engine/PresentRegions.h"

#include "engine/DrawList.h"

namespace engine {
namespace {

// Shared edges count as inside, so equal rectangles contain each other.
bool Inside(const ScreenRect& a, const ScreenRect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

}  // namespace

std::vector<ScreenRect> RegionsToSend(const std::vector<ScreenRect>& changed) {
  std::vector<ScreenRect> out;
  for (size_t i = 0; i < changed.size(); ++i) {
    const ScreenRect& r = changed[i];
    if (IsEmpty(r)) continue;
    bool covered = false;
    for (size_t j = 0; j < changed.size() && !covered; ++j) {
      if (j == i || IsEmpty(changed[j]) || !Inside(r, changed[j])) continue;
      // Of two equal regions the first is kept.
      covered = !(r == changed[j]) || j < i;
    }
    if (!covered) out.push_back(r);
  }
  if (out.size() < 2) return out;
  ScreenRect box = out.front();
  int64_t sum = 0;
  for (const ScreenRect& r : out) {
    box = Bounding(box, r);
    sum += Area(r);
  }
  // Two touching 10 × 10 regions sum to 200, as does their box, so one box goes out. A gap of 5
  // makes the box 250 and both stay.
  if (sum >= Area(box)) out.assign(1, box);
  return out;
}

}  // namespace engine
