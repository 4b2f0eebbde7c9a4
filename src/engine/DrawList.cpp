#include "engine/DrawList.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

bool SameDraw(const WidgetDraw& a, const WidgetDraw& b) {
  return a.widget == b.widget && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.color == b.color && a.pixelsPerUnit == b.pixelsPerUnit &&
         a.clip == b.clip;
}

bool Touching(const ScreenRect& a, const ScreenRect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

bool DrawItem::SamePicture(const DrawItem& o) const {
  return op == o.op && key == o.key && look == o.look && bounds == o.bounds &&
         SameDraw(draw, o.draw);
}

bool IsEmpty(const ScreenRect& r) {
  return r.w <= 0 || r.h <= 0;
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ScreenRect Bounding(const ScreenRect& a, const ScreenRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawDiff::Add(std::vector<ScreenRect>& regions, ScreenRect r) {
  if (IsEmpty(r)) return;
  // Merging what touches keeps the regions disjoint, so no pixel is painted twice in a frame.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < regions.size(); ++i) {
      if (Touching(regions[i], r)) {
        r = Bounding(regions[i], r);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  regions.push_back(r);
  while (regions.size() > kMaxRegions) {
    // Too many: join the two whose bounding box wastes the least.
    size_t bi = 0, bj = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < regions.size(); ++i) {
      for (size_t j = i + 1; j < regions.size(); ++j) {
        int64_t waste =
            Area(Bounding(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    }
    ScreenRect joined = Bounding(regions[bi], regions[bj]);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bj));
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bi));
    Add(regions, joined);
  }
}

void DrawDiff::Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                       std::vector<ScreenRect>& regions) {
  regions.clear();
  // The usual frame: the same items in the same order, some of them changed.
  bool aligned = before.size() == after.size();
  for (size_t i = 0; aligned && i < after.size(); ++i)
    aligned = before[i].key == after[i].key && before[i].op == after[i].op;
  if (aligned) {
    for (size_t i = 0; i < after.size(); ++i) {
      if (before[i].SamePicture(after[i])) continue;
      Add(regions, before[i].bounds);
      Add(regions, after[i].bounds);
    }
    return;
  }
  // Items came, went or moved in the order. An item that is found before, in order after every
  // item kept so far, and unchanged needs no repaint; so two items that swapped places always
  // repaint at least one of them, and with it every pixel where their order shows.
  index_.clear();
  for (size_t i = 0; i < before.size(); ++i) index_.push_back({before[i].key, i});
  std::sort(index_.begin(), index_.end());
  matched_.assign(before.size(), false);
  size_t lastKept = 0;
  bool anyKept = false;
  for (const DrawItem& item : after) {
    auto it = std::lower_bound(index_.begin(), index_.end(), std::pair{item.key, size_t{0}});
    // Several clears may share an owner; take the first one not matched yet.
    while (it != index_.end() && it->first == item.key && matched_[it->second]) ++it;
    if (it == index_.end() || it->first != item.key) {
      Add(regions, item.bounds);
      continue;
    }
    size_t p = it->second;
    matched_[p] = true;
    const DrawItem& old = before[p];
    if ((anyKept && p < lastKept) || !old.SamePicture(item)) {
      Add(regions, old.bounds);
      Add(regions, item.bounds);
      continue;
    }
    lastKept = p;
    anyKept = true;
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (!matched_[i]) Add(regions, before[i].bounds);
  }
}

}  // namespace engine
