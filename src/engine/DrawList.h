#pragma once
// One frame's drawing as records in painting order, and the regions whose pixels may differ from
// the frame before. The scene renderer builds the list each frame, compares it with the list it
// last painted, and repaints only those regions (or nothing at all when the lists agree). When
// the widgets under one clip (a camera's view, a scrolling panel) all moved by the same whole
// pixels, the back end may move the pixels instead, and only the rest is repainted.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

struct DrawItem {
  enum class Op : uint8_t { Clear, Sprite, Label, Texture, Mesh, Particles };
  Op op = Op::Clear;
  // Who the record belongs to across frames: the widget, or the owner of a clear.
  const void* key = nullptr;
  // For a clear, `clip` is the cleared rectangle and `color` its colour.
  WidgetDraw draw;
  // Every pixel the item can touch (inside its clip).
  ScreenRect bounds;
  // What else changes the picture (sprite name and fill, label text and layout, image version).
  std::array<uint64_t, 4> look{};
  // A mesh's triangles on screen (kept with the list, so the last frame's can be compared).
  std::shared_ptr<const MeshDraw> mesh;
  // An emitter's particles on screen (kept the same way).
  std::shared_ptr<const ParticlesDraw> particles;

  bool SamePicture(const DrawItem& other) const;
  // The same picture, perhaps at another place: everything but the centre agrees.
  bool SameApartFromPlace(const DrawItem& other) const;
};

// Inline: the list's building asks them of every item each frame.
inline bool IsEmpty(const ScreenRect& r) {
  return r.w <= 0 || r.h <= 0;
}
inline ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
ScreenRect Bounding(const ScreenRect& a, const ScreenRect& b);
inline int64_t Area(const ScreenRect& r) {
  return IsEmpty(r) ? 0 : int64_t{r.w} * r.h;
}
inline ScreenRect Shifted(const ScreenRect& r, int dx, int dy) {
  return {r.x + dx, r.y + dy, r.w, r.h};
}
bool Contains(const ScreenRect& outer, const ScreenRect& inner);
// Appends to `out` the parts of `r` outside `hole` (none when it covers `r`, `r` itself when they
// do not meet): at most four rectangles, disjoint.
void AppendOutside(const ScreenRect& r, const ScreenRect& hole, std::vector<ScreenRect>& out);

// The pixels inside `area` moved by (dx, dy) whole pixels.
struct PixelMove {
  ScreenRect area;
  int dx = 0, dy = 0;
};

// Finds the changed regions between two lists. Keeps its scratch space, so a steady frame
// allocates nothing.
class DrawDiff {
 public:
  static constexpr size_t kMaxRegions = 8;

  static constexpr size_t kMaxSpots = 64;
  // Pixels two spots may paint beyond both apart and still be joined.
  static constexpr int64_t kSpotJoinSlack = 512;
  // An emitter with at most this many particles is repainted particle by particle.
  static constexpr size_t kMostSpotted = 48;

  // Regions (disjoint, at most kMaxRegions) and spots covering every pixel whose painting
  // differs between `before` and `after`: items changed, added, removed, or painted in another
  // order. The spots (at most kMaxSpots, which may overlap each other and the regions) are
  // where the particles of an emitter that changed were and are, one by one: a few small
  // pictures flying apart would otherwise repaint the whole box around them.
  void Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
               std::vector<ScreenRect>& regions, std::vector<ScreenRect>& spots);
  // The same, where `mover` can move pixels within `target`: when the items under one clip
  // moved by the same whole pixels and moving them paints less, `move` says what to move
  // first, and `regions` and `spots` are what to paint after the move (what it exposed, what
  // did not move with it or changed, in their old and new places). Otherwise `move` is empty
  // and they are as above.
  void Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
               std::vector<ScreenRect>& regions, std::vector<ScreenRect>& spots, ScreenRect target,
               Renderer* mover, std::optional<PixelMove>& move);

  // With lifting on, the items that stay put over a move (a header, fixed buttons) are not in
  // `regions`: after a move, lifted() holds where they stand (and where the move carried their
  // old pixels), and the items from liftedFrom() on are the layer over the moving ones. The
  // caller keeps the pixels of the layer under them apart, so that only what the move brings in
  // under them is painted.
  // `beforeFrom`: where the lifted layer began in the earlier list (0: it was not lifted).
  void SetLifting(bool on, size_t beforeFrom) { lifting_ = on, beforeFrom_ = beforeFrom; }
  const std::vector<ScreenRect>& lifted() const { return lifted_; }
  size_t liftedFrom() const { return liftedFrom_; }
  // Whether the pixels kept under the earlier lifted layer, moved, are this one's but for the
  // regions (both lists were lifted).
  bool layersAgree() const { return layersAgree_; }
  // Whether every item of the layer over the moving ones that lies in the moved area is in
  // lifted(): then nothing but the layer under it was painted elsewhere in the area.
  bool liftsWhole() const { return liftsWhole_; }

 private:
  // A whole-pixel offset seen between matched items under one clip, and the area they cover.
  struct Candidate {
    int dx, dy;
    ScreenRect clip;
    int64_t weight;
  };
  static constexpr size_t kNoMatch = ~size_t{0};
  static constexpr size_t kMaxCandidates = 8;
  void Add(std::vector<ScreenRect>& regions, ScreenRect r);
  void AddSpot(ScreenRect r);
  // Adds the pixels an item may touch: an emitter's few particles as spots, anything else its
  // bounds. Moved: the pixels it left after those inside `area` moved by (dx, dy) into `kept`.
  void AddItem(std::vector<ScreenRect>& regions, const DrawItem& item);
  void AddItemMoved(std::vector<ScreenRect>& regions, const DrawItem& item, const ScreenRect& area,
                    int dx, int dy, const ScreenRect& kept);
  // The plain comparison; fills match_ (the earlier item of each later one) as it goes.
  void ComparePlain(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                    std::vector<ScreenRect>& regions);
  void Tally(const DrawItem& before, const DrawItem& after);
  // The regions to paint after moving the pixels of `area` (the candidate's clip within the
  // target; narrowed to the rows worth moving) by the candidate's offset.
  void CompareMoved(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                    const Candidate& c, ScreenRect& area, Renderer& mover,
                    std::vector<ScreenRect>& regions);
  enum class Kind : uint8_t { Changed, Same, Moved };
  std::vector<std::pair<const void*, size_t>> index_;
  std::vector<bool> matched_;
  std::vector<size_t> match_;
  std::vector<Kind> kind_;
  std::vector<Candidate> candidates_;
  std::vector<ScreenRect> moved_, movedSpots_;
  // Where AddItem puts spots.
  std::vector<ScreenRect>* spots_ = nullptr;
  // The emitters whose spots the plain comparison has yet to add, in order: a move usually wins
  // without them, and adding spots costs more than the rest of the comparison.
  std::vector<const DrawItem*> deferred_;
  void AddDeferredSpots(std::vector<ScreenRect>& spots);
  void AddLifted(ScreenRect r);
  // Lifts the pixels `item` may touch, moved by (dx, dy) and inside `into`; what reaches out of
  // `area` is added as any change.
  void LiftItem(std::vector<ScreenRect>& regions, const DrawItem& item, const ScreenRect& area,
                int dx, int dy, const ScreenRect& into);
  std::vector<ScreenRect> lifted_;
  size_t liftedFrom_ = 0, beforeFrom_ = 0;
  bool layersAgree_ = false, liftsWhole_ = false;
  bool tally_ = false, loose_ = false, defer_ = false, lifting_ = false;
};

}  // namespace engine
