#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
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
         SameDraw(draw, o.draw) &&
         (op != Op::Mesh || (mesh && o.mesh && mesh->triangles == o.mesh->triangles)) &&
         (op != Op::Particles ||
          (particles && o.particles && particles->particles == o.particles->particles));
}

bool DrawItem::SameApartFromPlace(const DrawItem& o) const {
  const WidgetDraw &a = draw, &b = o.draw;
  // A mesh or particles that moved are painted again: they are placed at fractions of a pixel.
  return op != Op::Mesh && op != Op::Particles && op == o.op && key == o.key && look == o.look &&
         a.widget == b.widget && a.w == b.w && a.h == b.h && a.angle == b.angle &&
         a.color == b.color && a.pixelsPerUnit == b.pixelsPerUnit && a.clip == b.clip;
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return IsEmpty(inner) ||
         (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
          inner.y + inner.h <= outer.y + outer.h);
}

void AppendOutside(const ScreenRect& r, const ScreenRect& hole, std::vector<ScreenRect>& out) {
  if (IsEmpty(r)) return;
  const ScreenRect in = Intersect(r, hole);
  if (IsEmpty(in)) {
    out.push_back(r);
    return;
  }
  const int right = r.x + r.w, bottom = r.y + r.h, inRight = in.x + in.w, inBottom = in.y + in.h;
  // Whole rows above and below, then what lies either side of the hole in its rows.
  if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
  if (bottom > inBottom) out.push_back({r.x, inBottom, r.w, bottom - inBottom});
  if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
  if (right > inRight) out.push_back({inRight, in.y, right - inRight, in.h});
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
  // After a move the strip it exposes runs along a whole edge, and its bounding box with
  // anything it touches could be most of the target: there two regions join only where the
  // join paints no more than the two apart, and otherwise may overlap.
  auto joins = [&](const ScreenRect& a) {
    return loose_ ? Area(Bounding(a, r)) <= Area(a) + Area(r) : Touching(a, r);
  };
  // Inside a region already (a drag's items inside the whole target): joining it changes
  // nothing, as the regions touch no other.
  if (!loose_ && std::any_of(regions.begin(), regions.end(),
                             [&](const ScreenRect& a) { return Contains(a, r); }))
    return;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < regions.size(); ++i) {
      if (joins(regions[i])) {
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

void DrawDiff::AddSpot(ScreenRect r) {
  std::vector<ScreenRect>& spots = *spots_;
  if (IsEmpty(r)) return;
  // A particle's picture a frame ago and now mostly overlap: those join, as any two whose box
  // paints no more than both apart and a little more (each spot repaints every picture under
  // it, and handing a picture over costs about what a few hundred pixels of it do).
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < spots.size(); ++i) {
      if (Contains(spots[i], r)) return;
      if (Area(Bounding(spots[i], r)) <= Area(spots[i]) + Area(r) + kSpotJoinSlack) {
        r = Bounding(spots[i], r);
        spots[i] = spots.back();
        spots.pop_back();
        merged = true;
        break;
      }
    }
  }
  if (spots.size() < kMaxSpots) {
    spots.push_back(r);
    return;
  }
  // Too many: the one whose box grows least takes it in.
  size_t best = 0;
  int64_t least = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < spots.size(); ++i) {
    const int64_t growth = Area(Bounding(spots[i], r)) - Area(spots[i]);
    if (growth < least) least = growth, best = i;
  }
  spots[best] = Bounding(spots[best], r);
}

namespace {

// The pixels one particle's picture may touch: its box, with a pixel of slack for rounding it to
// whole pixels, inside the emitter's bounds.
ScreenRect ParticleReach(const ScreenParticle& q, const ScreenRect& bounds) {
  const float half = q.size / 2;
  const int x0 = static_cast<int>(std::floor(q.at.x - half)) - 1,
            y0 = static_cast<int>(std::floor(q.at.y - half)) - 1;
  const int x1 = static_cast<int>(std::ceil(q.at.x + half)) + 1,
            y1 = static_cast<int>(std::ceil(q.at.y + half)) + 1;
  return Intersect({x0, y0, x1 - x0, y1 - y0}, bounds);
}

bool Spotted(const DrawItem& item) {
  return item.op == DrawItem::Op::Particles && item.particles &&
         item.particles->particles.size() <= DrawDiff::kMostSpotted;
}

}  // namespace

void DrawDiff::AddItem(std::vector<ScreenRect>& regions, const DrawItem& item) {
  if (!Spotted(item)) {
    Add(regions, item.bounds);
    return;
  }
  if (defer_) {
    deferred_.push_back(&item);
    return;
  }
  for (const ScreenParticle& q : item.particles->particles) AddSpot(ParticleReach(q, item.bounds));
}

void DrawDiff::AddItemMoved(std::vector<ScreenRect>& regions, const DrawItem& item,
                            const ScreenRect& area, int dx, int dy, const ScreenRect& kept) {
  // Outside the area the pixels stayed where they were; inside it they went with the move.
  if (!Spotted(item)) {
    if (!Contains(area, item.bounds)) Add(regions, item.bounds);
    Add(regions, Intersect(Shifted(item.bounds, dx, dy), kept));
    return;
  }
  for (const ScreenParticle& q : item.particles->particles) {
    const ScreenRect r = ParticleReach(q, item.bounds);
    if (!Contains(area, r)) AddSpot(r);
    AddSpot(Intersect(Shifted(r, dx, dy), kept));
  }
}

void DrawDiff::Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                       std::vector<ScreenRect>& regions, std::vector<ScreenRect>& spots) {
  candidates_.clear();
  tally_ = false;
  spots_ = &spots;
  ComparePlain(before, after, regions);
}

void DrawDiff::Compare(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                       std::vector<ScreenRect>& regions, std::vector<ScreenRect>& spots,
                       ScreenRect target, Renderer* mover, std::optional<PixelMove>& move) {
  move.reset();
  lifted_.clear();
  liftedFrom_ = 0;
  layersAgree_ = liftsWhole_ = false;
  candidates_.clear();
  tally_ = mover != nullptr;
  spots_ = &spots;
  deferred_.clear();
  defer_ = mover != nullptr;
  ComparePlain(before, after, regions);
  defer_ = false;
  if (!mover || candidates_.empty()) return AddDeferredSpots(spots);
  const Candidate* best = &candidates_[0];
  for (const Candidate& c : candidates_) {
    if (c.weight > best->weight) best = &c;
  }
  ScreenRect area = Intersect(best->clip, target);
  // A few small things moving (a shot, a button sliding in) are cheaper to repaint where they
  // were and are; a move pays where most of the clip moves with it.
  if (IsEmpty(Intersect(area, Shifted(area, best->dx, best->dy))) || best->weight * 4 < Area(area))
    return AddDeferredSpots(spots);
  spots_ = &movedSpots_;
  CompareMoved(before, after, *best, area, *mover, moved_);
  spots_ = &spots;
  const ScreenRect kept = Intersect(area, Shifted(area, best->dx, best->dy));
  auto painted = [&](const std::vector<ScreenRect>& rs) {
    int64_t sum = 0;
    for (const ScreenRect& r : rs) sum += Area(Intersect(r, target));
    return sum;
  };
  // Moving a pixel costs far less than painting one, but not nothing. The spots only add to
  // what painting without the move costs.
  // What is lifted is painted too (it is weighed as before it was lifted).
  const int64_t withMove =
      painted(moved_) + painted(lifted_) + painted(movedSpots_) + Area(kept) / 8;
  if (withMove >= painted(regions)) {
    AddDeferredSpots(spots);
    if (withMove >= painted(regions) + painted(spots)) {
      lifted_.clear();
      liftedFrom_ = 0;
      return;
    }
  }
  regions.swap(moved_);
  spots.swap(movedSpots_);
  move = PixelMove{area, best->dx, best->dy};
}

void DrawDiff::AddDeferredSpots(std::vector<ScreenRect>& spots) {
  spots_ = &spots;
  for (const DrawItem* item : deferred_) AddItem(spots, *item);
  deferred_.clear();
}

void DrawDiff::Tally(const DrawItem& before, const DrawItem& after) {
  if (!tally_ || !after.draw.clip || !after.SameApartFromPlace(before)) return;
  int dx = RoundToInt(after.draw.cx - before.draw.cx),
      dy = RoundToInt(after.draw.cy - before.draw.cy);
  if (dx == 0 && dy == 0) return;
  for (Candidate& c : candidates_) {
    if (c.dx == dx && c.dy == dy && c.clip == *after.draw.clip) {
      c.weight += Area(after.bounds);
      return;
    }
  }
  if (candidates_.size() < kMaxCandidates)
    candidates_.push_back({dx, dy, *after.draw.clip, Area(after.bounds)});
}

void DrawDiff::ComparePlain(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                            std::vector<ScreenRect>& regions) {
  regions.clear();
  spots_->clear();
  match_.assign(after.size(), kNoMatch);
  // The usual frame: the same items in the same order, some of them changed.
  bool aligned = before.size() == after.size();
  for (size_t i = 0; aligned && i < after.size(); ++i)
    aligned = before[i].key == after[i].key && before[i].op == after[i].op;
  if (aligned) {
    for (size_t i = 0; i < after.size(); ++i) {
      match_[i] = i;
      if (before[i].SamePicture(after[i])) continue;
      Tally(before[i], after[i]);
      AddItem(regions, before[i]);
      AddItem(regions, after[i]);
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
  for (size_t i = 0; i < after.size(); ++i) {
    const DrawItem& item = after[i];
    auto it = std::lower_bound(index_.begin(), index_.end(), std::pair{item.key, size_t{0}});
    // Several clears may share an owner; take the first one not matched yet.
    while (it != index_.end() && it->first == item.key && matched_[it->second]) ++it;
    if (it == index_.end() || it->first != item.key) {
      AddItem(regions, item);
      continue;
    }
    size_t p = it->second;
    matched_[p] = true;
    match_[i] = p;
    const DrawItem& old = before[p];
    if ((anyKept && p < lastKept) || !old.SamePicture(item)) {
      Tally(old, item);
      AddItem(regions, old);
      AddItem(regions, item);
      continue;
    }
    lastKept = p;
    anyKept = true;
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (!matched_[i]) AddItem(regions, before[i]);
  }
}

void DrawDiff::CompareMoved(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                            const Candidate& c, ScreenRect& area, Renderer& mover,
                            std::vector<ScreenRect>& regions) {
  regions.clear();
  spots_->clear();
  loose_ = true;
  const int dx = c.dx, dy = c.dy;
  // What each item is: carried by the move, unchanged where it stands, or neither.
  kind_.assign(after.size(), Kind::Changed);
  matched_.assign(before.size(), false);
  size_t lastKept = 0, movedEnd = 0;
  bool anyKept = false;
  for (size_t i = 0; i < after.size(); ++i) {
    const size_t p = match_[i];
    if (p == kNoMatch) continue;
    matched_[p] = true;
    const DrawItem &item = after[i], &o = before[p];
    const bool inOrder = !(anyKept && p < lastKept);
    if (!inOrder) continue;
    if (o.SamePicture(item)) {
      kind_[i] = Kind::Same;
    } else if (item.draw.clip == c.clip && item.SameApartFromPlace(o) &&
               mover.PaintsMoved(o, item, dx, dy)) {
      kind_[i] = Kind::Moved;
      movedEnd = i + 1;
    } else {
      continue;
    }
    lastKept = p;
    anyKept = true;
  }
  // An unchanged opaque band across the whole area above everything that moves (a header, a
  // bar of buttons) keeps its pixels as they are: the rows it covers are left out of the move,
  // and only what lies between such a band and the area's edge is painted again (so a band
  // counts only where it covers more rows than lie beyond it).
  const ScreenRect clipArea = area;
  const int middle = area.y + area.h / 2;
  ScreenRect topBand, bottomBand;
  int topGain = 0, bottomGain = 0;
  for (size_t i = movedEnd; i < after.size(); ++i) {
    if (kind_[i] != Kind::Same) continue;
    ScreenRect band = Intersect(mover.OpaqueArea(after[i]), clipArea);
    if (IsEmpty(band) || band.x != clipArea.x || band.w != clipArea.w) continue;
    if (band.y + band.h / 2 < middle) {
      if (int gain = band.h - (band.y - area.y); gain > topGain) topGain = gain, topBand = band;
    } else if (int gain = band.h - (area.y + area.h - band.y - band.h); gain > bottomGain) {
      bottomGain = gain, bottomBand = band;
    }
  }
  int top = IsEmpty(topBand) ? area.y : topBand.y + topBand.h;
  int bottom = IsEmpty(bottomBand) ? area.y + area.h : bottomBand.y;
  if (top < bottom) {
    Add(regions, {area.x, area.y, area.w, IsEmpty(topBand) ? 0 : topBand.y - area.y});
    Add(regions, IsEmpty(bottomBand) ? ScreenRect{}
                                     : ScreenRect{area.x, bottomBand.y + bottomBand.h, area.w,
                                                  area.y + area.h - bottomBand.y - bottomBand.h});
    area = {area.x, top, area.w, bottom - top};
  }
  // Where moved pixels land; the rest of the area is left uncovered by the move.
  const ScreenRect kept = Intersect(area, Shifted(area, dx, dy));
  const int right = area.x + area.w, lowest = area.y + area.h;
  const int keptRight = kept.x + kept.w, keptBottom = kept.y + kept.h;
  Add(regions, {area.x, area.y, area.w, kept.y - area.y});
  Add(regions, {area.x, keptBottom, area.w, lowest - keptBottom});
  Add(regions, {area.x, kept.y, kept.x - area.x, kept.h});
  Add(regions, {keptRight, kept.y, right - keptRight, kept.h});
  auto old = [&](const DrawItem& o) { AddItemMoved(regions, o, area, dx, dy, kept); };
  const bool liftChanges = lifting_ && movedEnd > 0 && beforeFrom_ > 0;
  liftsWhole_ = liftChanges;
  for (size_t i = 0; i < after.size(); ++i) {
    const DrawItem& item = after[i];
    switch (kind_[i]) {
      case Kind::Moved:
        break;
      case Kind::Same:
        // A clear over the whole area paints every pixel of it alike, moved or not.
        if (item.op == DrawItem::Op::Clear && Contains(item.bounds, clipArea)) {
          if (i >= movedEnd) liftsWhole_ = false;
          break;
        }
        // Something that stays put where the pixels move: painted again over what moved under
        // it, and its moved copy painted over. Over everything that moves, it can be lifted.
        if (lifting_ && movedEnd > 0 && i >= movedEnd) {
          AddLifted(Bounding(Intersect(item.bounds, area),
                             Intersect(Shifted(before[match_[i]].bounds, dx, dy), kept)));
          break;
        }
        Add(regions, Intersect(item.bounds, area));
        Add(regions, Intersect(Shifted(before[match_[i]].bounds, dx, dy), kept));
        break;
      case Kind::Changed:
        // Over everything that moves (the touch trail's particles), where it was and is are
        // lifted too, once the earlier list was.
        if (liftChanges && i >= movedEnd) {
          if (match_[i] != kNoMatch) LiftItem(regions, before[match_[i]], area, dx, dy, kept);
          LiftItem(regions, item, area, 0, 0, area);
          break;
        }
        if (match_[i] != kNoMatch) old(before[match_[i]]);
        AddItem(regions, item);
        break;
    }
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (matched_[i]) continue;
    if (liftChanges && i >= beforeFrom_) {
      LiftItem(regions, before[i], area, dx, dy, kept);
    } else {
      old(before[i]);
    }
  }
  loose_ = false;
  liftedFrom_ = lifted_.empty() ? 0 : movedEnd;
  layersAgree_ = liftedFrom_ > 0 && beforeFrom_ > 0;
  // An item that went from one layer to the other (the last of the moving ones, as it comes into
  // view and goes) is in the kept pixels or missing from them wrongly: where it is and where
  // its old pixels were moved to are painted again.
  for (size_t i = 0; layersAgree_ && i < after.size(); ++i) {
    const size_t p = match_[i];
    if (p == kNoMatch || (p < beforeFrom_) == (i < liftedFrom_)) continue;
    Add(regions, Intersect(after[i].bounds, area));
    Add(regions, Intersect(Shifted(before[p].bounds, dx, dy), kept));
  }
}

void DrawDiff::LiftItem(std::vector<ScreenRect>& regions, const DrawItem& item,
                        const ScreenRect& area, int dx, int dy, const ScreenRect& into) {
  // Only what lies inside the area moved; the rest is painted as any change.
  auto lift = [&](const ScreenRect& r) {
    if (Contains(area, r)) return AddLifted(Intersect(Shifted(r, dx, dy), into));
    liftsWhole_ = false;
    if (dx == 0 && dy == 0) return AddSpot(r);
    AddSpot(r);
    AddSpot(Intersect(Shifted(r, dx, dy), into));
  };
  if (!Spotted(item)) {
    if (Contains(area, item.bounds))
      return AddLifted(Intersect(Shifted(item.bounds, dx, dy), into));
    liftsWhole_ = false;
    if (dx == 0 && dy == 0) return AddItem(regions, item);
    return AddItemMoved(regions, item, area, dx, dy, into);
  }
  for (const ScreenParticle& q : item.particles->particles) lift(ParticleReach(q, item.bounds));
}

void DrawDiff::AddLifted(ScreenRect r) {
  if (IsEmpty(r)) return;
  // Those that overlap or lie close join (a badge on a button, a label on its plate, the
  // particles of a trail): the rest stay apart, touching none, so that no pixel is painted
  // twice over the layer under them.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < lifted_.size(); ++i) {
      if (!IsEmpty(Intersect(lifted_[i], r)) ||
          Area(Bounding(lifted_[i], r)) <= Area(lifted_[i]) + Area(r) + kSpotJoinSlack) {
        r = Bounding(lifted_[i], r);
        lifted_[i] = lifted_.back();
        lifted_.pop_back();
        merged = true;
        break;
      }
    }
  }
  lifted_.push_back(r);
}

}  // namespace engine
