/*
 * Turns the scene into a list of draw items and hands the back end what differs from the list
 * painted last. DrawFrame runs from the engine's render phase: BuildList fills next_, diff_
 * compares it with painted_ and names the regions, spots and a possible move, and the paint
 * methods hand over the items reaching into them. At the end the two lists are swapped, so
 * painted_ describes the screen. Panel nodes, widget places and sort orders are cached between
 * frames and checked against engine counters or their own inputs before reuse.
 */
#include "engine/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/ArtRules.h"
#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Mesh.h"
#include "engine/ParticleEmitter.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"
#include "engine/WindowStack.h"

namespace engine {

namespace {

// Takes two opposite corners in either order and rounds outward, so a partly touched pixel counts.
// For x from 10.2 to 19.1 it gives x 10 and width 10, which is pixels 10 to 19.
ScreenRect ToScreenRect(float x0, float y0, float x1, float y1) {
  int ix0 = static_cast<int>(std::floor(std::min(x0, x1))),
      iy0 = static_cast<int>(std::floor(std::min(y0, y1)));
  int ix1 = static_cast<int>(std::ceil(std::max(x0, x1))),
      iy1 = static_cast<int>(std::ceil(std::max(y0, y1)));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

ScreenRect Grown(ScreenRect r, int by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The bit pattern is widened to 64 bits so that callers can shift it into the upper half of a key.
uint64_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// Comparing bits makes a NaN equal to itself, so a broken transform does not count as changed each
// frame. Zero and minus zero differ, which costs no more than working the place out again.
bool SameBits(Vector3 a, Vector3 b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}

}  // namespace

// Everything of a widget besides its placement and colour that changes its picture.
std::array<uint64_t, 4> SceneRenderer::LookOf(const UIWidget& w, WidgetSlot& slot) const {
  switch (w.kind()) {
    case UIWidget::Kind::Sprite: {
      auto& s = static_cast<const UISprite&>(w);
      // The modes share the low half of the word: type from bit 0, fill direction from bit 4,
      // invert at bit 8 and flip from bit 12. Type 1, direction 2 and invert give 1 + 32 + 256 =
      // 289. An enum that outgrows its four bits would run into its neighbour.
      uint64_t modes = static_cast<uint64_t>(s.type) | static_cast<uint64_t>(s.fillDirection) << 4 |
                       uint64_t{s.invert} << 8 | static_cast<uint64_t>(s.flip) << 12;
      // Comparing the name with the one last hashed costs less than hashing it again.
      if (slot.spriteName != s.spriteName) {
        slot.spriteName = s.spriteName;
        slot.spriteHash = std::hash<std::string_view>{}(slot.spriteName);
      }
      // The fill amount takes the upper half, above the modes. The language generation is part of
      // the look, so a sprite counts as changed after a language switch even though its name is
      // the same.
      return {slot.spriteHash ^ Bits(s.fillStart), modes | Bits(s.fillAmount) << 32,
              uint64_t(uint32_t(s.width)) << 32 | uint32_t(s.height),
              ArtRules::Shared().languageGeneration()};
    }
    case UIWidget::Kind::Label: {
      auto& l = static_cast<const UILabel&>(w);
      uint64_t layout = uint64_t(uint32_t(l.fontSize)) | static_cast<uint64_t>(l.alignment) << 32 |
                        static_cast<uint64_t>(l.overflow) << 36 |
                        uint64_t{l.supportEncoding} << 40 | static_cast<uint64_t>(l.pivot) << 44;
      // The casts to uint32_t keep a negative value within its own half. A plain int of -2 would
      // be sign-extended to 64 bits and set the whole upper half as well.
      uint64_t box = uint64_t(uint32_t(l.width)) << 32 | uint32_t(l.height);
      return {l.revision(), layout, box,
              uint64_t(uint32_t(l.spacingY)) << 32 | uint32_t(l.maxLineCount)};
    }
    case UIWidget::Kind::Texture: {
      auto& t = static_cast<const UITexture&>(w);
      // The pointer tells one texture from another, and the version tells apart two states of the
      // same texture, which the pointer alone would miss.
      const Texture2D* tex = t.mainTexture.get();
      return {reinterpret_cast<uintptr_t>(tex), tex ? tex->version() : 0,
              tex ? static_cast<uint64_t>(tex->filterMode) : 0, 0};
    }
  }
  return {};
}

// Gives the widget's world corners, scale and angle from its slot if nothing they hang on has
// changed, and otherwise works them out and records the inputs. The reference points into the
// slot, so it holds until the slot is refilled or slots_ is rebuilt.
const SceneRenderer::WorldPlace& SceneRenderer::PlaceOf(const UIWidget& w, WidgetSlot& slot) {
  // Most widgets stand still while a few move: checking what the place hangs on costs less than
  // working it out again.
  bool same = !slot.chain.empty() && slot.width == w.width && slot.height == w.height &&
              slot.pivot == w.pivot;
  size_t i = 0;
  for (const Transform* t = &w.transform(); same && t; t = t->parent(), ++i) {
    const Level* l = i < slot.chain.size() ? &slot.chain[i] : nullptr;
    same = l && l->transform == t && SameBits(l->position, t->localPosition) &&
           SameBits(l->scale, t->localScale) && Bits(l->angle) == Bits(t->localEulerAngles.z);
  }
  // The length test catches a chain that became shorter: with three levels recorded and two walked
  // now, each comparison passes but i ends at 2, and the place is worked out again.
  if (same && i == slot.chain.size()) return slot.place;
  slot.chain.clear();
  for (const Transform* t = &w.transform(); t; t = t->parent())
    slot.chain.push_back({t, t->localPosition, t->localScale, t->localEulerAngles.z});
  slot.width = w.width;
  slot.height = w.height;
  slot.pivot = w.pivot;
  slot.place = {w.worldCorners(), w.transform().lossyScale(), w.transform().worldAngle()};
  return slot.place;
}

ScreenRect BoxOf(const WidgetDraw& d) {
  return ToScreenRect(d.cx - d.w / 2, d.cy - d.h / 2, d.cx + d.w / 2, d.cy + d.h / 2);
}

// The default takes the text to stay inside its box. ListCamera widens the item's bounds by this
// result, so a back end whose text reaches further must say so here or the overhang is clipped
// off.
ScreenRect Renderer::LabelExtent(const UILabel&, const WidgetDraw& d) {
  return BoxOf(d);
}

void HeadlessRenderer::DrawSprite(const UISprite&, const WidgetDraw& d) {
  drawn.push_back(d);
}
void HeadlessRenderer::DrawLabel(const UILabel&, const WidgetDraw& d) {
  drawn.push_back(d);
}
void HeadlessRenderer::DrawTexture(const UITexture&, const WidgetDraw& d) {
  drawn.push_back(d);
}
void HeadlessRenderer::DrawMesh(const MeshDraw&, const WidgetDraw& d) {
  drawn.push_back(d);
}
// The box round the particles goes into `drawn` first, so drawn.size() - 1 is the index of this
// emitter's entry for each particle recorded after it.
void HeadlessRenderer::DrawParticles(const ParticlesDraw& p, const WidgetDraw& d) {
  drawn.push_back(d);
  for (const ScreenParticle& q : p.particles) {
    WidgetDraw one;
    one.cx = q.at.x;
    one.cy = q.at.y;
    one.w = one.h = q.size;
    one.color = q.color;
    one.clip = d.clip;
    particles.push_back({p.emitter, drawn.size() - 1, one});
  }
}

// The hook captures `this`, so the destructor has to take it out again. The engine and the back
// end are held by reference and must outlive this object.
SceneRenderer::SceneRenderer(Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer) {
  hook_ = engine_.AddPhaseHook(FramePhase::Render, [this] { DrawFrame(); });
}

SceneRenderer::~SceneRenderer() {
  engine_.RemovePhaseHook(hook_);
}

// A different size or game area makes the painted pixels useless, so the next frame is drawn in
// full. Setting the same target again costs nothing, and full_ stays set until a frame has really
// been drawn.
void SceneRenderer::SetTarget(int targetWidth, int targetHeight, ScreenRect gameArea) {
  if (!targetSet_ || targetW_ != targetWidth || targetH_ != targetHeight || !(area_ == gameArea))
    full_ = true;
  targetW_ = targetWidth;
  targetH_ = targetHeight;
  area_ = gameArea;
  targetSet_ = true;
}

void SceneRenderer::DrawFrame() {
  const Screen& s = engine_.screen();
  // Without a target of its own, the renderer takes the screen size at the first frame. That call
  // sets targetSet_, so later frames keep the size until SetTarget is called.
  if (!targetSet_) SetTarget(s.width, s.height, {0, 0, s.width, s.height});
  BuildList();
  const ScreenRect whole{0, 0, targetW_, targetH_};
  // full also covers back ends that lose their pixels between frames, while full_ is a request for
  // one complete frame.
  bool full = full_ || !renderer_.keepsPicture();
  std::optional<PixelMove> move;
  // The earlier layer split counts only if the kept pixels date from the frame drawn last. Skipped
  // frames do not raise framesDrawn_, so the pixels outlive a pause in which nothing changes.
  diff_.SetLifting(!full && renderer_.canKeepPixels(),
                   keptCount_ > 0 && keptFrame_ == framesDrawn_ ? keptFrom_ : 0);
  diff_.Compare(painted_, next_, regions_, spots_, whole,
                !full && renderer_.canMovePixels() ? &renderer_ : nullptr, move);
  // Tests full_ and not full: even a back end that keeps no picture is given nothing when nothing
  // changed. painted_ is left alone, as it still describes the last frame handed over.
  if (!full_ && regions_.empty() && spots_.empty() && !move) {
    drew_ = false;
    changed_.clear();
    ++framesSkipped_;
    return;
  }
  // A spot inside a region is painted with it.
  std::erase_if(spots_, [&](const ScreenRect& spot) {
    return std::any_of(regions_.begin(), regions_.end(),
                       [&](const ScreenRect& r) { return Contains(r, spot); });
  });
  lifts_.clear();
  if (move) lifts_ = diff_.lifted();
  // Overlapping rectangles are counted twice, so the sum can exceed the true area. That only
  // brings the switch to a full repaint forward; the picture stays the same.
  int64_t changed = 0;
  for (auto& r : regions_) changed += Area(Intersect(r, whole));
  for (auto& r : spots_) changed += Area(Intersect(r, whole));
  for (auto& r : lifts_) changed += Area(r);
  // Past this share one pass over the whole target replaces the pieces. The move and its lifts are
  // dropped together, because PaintLifted needs the move and the repaint would cover the moved
  // pixels anyway.
  if (full || changed > kFullRepaintShare * Area(whole)) {
    regions_.assign(1, whole);
    spots_.clear();
    move.reset();
    lifts_.clear();
  }
  for (auto& r : regions_) r = Intersect(r, whole);
  // From here on regions_ holds the regions first and the spots after them; spotsFrom marks the
  // border for the two painting passes below.
  const size_t spotsFrom = regions_.size();
  for (auto& r : spots_) {
    if (ScreenRect in = Intersect(r, whole); !IsEmpty(in)) regions_.push_back(in);
  }
  changed_ = regions_;
  if (move) changed_.push_back(move->area);
  renderer_.BeginFrame(targetW_, targetH_, area_);
  // The move has to precede the painting, or pixels painted for this frame would be carried along
  // with the old ones.
  if (move) renderer_.MovePixels(move->area, move->dx, move->dy);
  // Needs regions_ and lifts_ in their final form, since items that touch neither are left out of
  // the cover.
  FindCover();
  // Indices into next_ in rising order, which is the drawing order. Paint relies on its item list
  // being sorted this way.
  all_.resize(next_.size());
  for (size_t i = 0; i < all_.size(); ++i) all_[i] = static_cast<uint32_t>(i);
  keptNextCount_ = 0;
  // Goes before the regions: it sets up keptNext_ and the layer split, which PaintKeeping then
  // uses to bring the kept pixels up to date wherever a region overlaps them.
  if (!lifts_.empty()) PaintLifted(*move);
  for (size_t k = 0; k < spotsFrom; ++k) PaintKeeping(regions_[k], all_);
  if (spotsFrom < regions_.size()) {
    // The spots lie close together (the particles of a few emitters): the items near them are
    // found once for all of them.
    ScreenRect around;
    for (size_t k = spotsFrom; k < regions_.size(); ++k) around = Bounding(around, regions_[k]);
    near_.clear();
    for (uint32_t i : all_) {
      if (!IsEmpty(Intersect(next_[i].bounds, around))) near_.push_back(i);
    }
    for (size_t k = spotsFrom; k < regions_.size(); ++k) PaintKeeping(regions_[k], near_);
  }
  // Added only after the painting loops, since PaintLifted has already painted them and they would
  // be painted a second time.
  for (const ScreenRect& r : lifts_) regions_.push_back(r);
  if (lifts_.empty()) {
    // Something was drawn without the kept pixels being brought up to date, so they can no longer
    // be reused. The buffers themselves stay for a while in case another lift follows.
    keptCount_ = 0;
    // Kept for a drag; let go once the screen has stood still a while.
    if (++framesUnlifted_ > kFramesKeptUnlifted) ForgetKept();
  } else {
    // The kept rectangles point into their pool, so both must be swapped together. Swapping
    // vectors leaves their blocks in place, and the pointers stay good.
    std::swap(kept_, keptNext_);
    std::swap(keptPool_, keptPoolNext_);
    keptCount_ = keptNextCount_;
    // Numbers the frame as the counter will read after the increment below. If 41 frames were
    // drawn before this one, 42 is stored, and the next frame finds framesDrawn_ at 42 and may
    // reuse the pixels.
    keptFrame_ = framesDrawn_ + 1;
    keptFrom_ = liftFrom_;
    keptArea_ = move->area;
    keptWhole_ = diff_.liftsWhole();
    framesUnlifted_ = 0;
  }
  renderer_.EndFrame(changed_);
  // next_ becomes the record of what is on screen, used by the next comparison and by DrawnAt; the
  // old list is cleared and refilled by BuildList.
  std::swap(painted_, next_);
  full_ = false;
  drew_ = true;
  ++framesDrawn_;
  framesMoved_ += move.has_value();
}

// Splits the items at liftFrom_ into a lower layer and an upper one. For each lift the lower
// layer's pixels, without anything over them, are gathered in keptNext_ from three sources in
// turn: last frame's kept pixels shifted by the move, the moved screen, and a repaint of what is
// left. They are then on screen or written there, and the upper layer is painted over them. The
// next frame can shift them again instead of redrawing the lower layer.
void SceneRenderer::PaintLifted(const PixelMove& move) {
  liftFrom_ = diff_.liftedFrom();
  // The kept pixels hold the layer as it was when last drawn: they serve if nothing was drawn
  // since and no item went from one layer to the other.
  const bool reuse = keptCount_ > 0 && keptFrame_ == framesDrawn_ && diff_.layersAgree();
  framesLifted_ += reuse;
  // Where the move carried pixels from outside everything kept, they are the lower layer's
  // alone when everything over it in the same area was kept.
  const bool lowerElsewhere = reuse && keptWhole_ && keptArea_ == move.area;
  // The part of the area that received pixels from inside it. An area of 100 by 100 at the origin
  // moved up by 20 gives rows 0 to 79; the lowest 20 rows hold nothing the move brought.
  const ScreenRect carried = Intersect(move.area, Shifted(move.area, move.dx, move.dy));
  lower_.assign(all_.begin(), all_.begin() + static_cast<std::ptrdiff_t>(liftFrom_));
  upper_.assign(all_.begin() + static_cast<std::ptrdiff_t>(liftFrom_), all_.end());
  if (keptNext_.size() < lifts_.size()) keptNext_.resize(lifts_.size());
  // One block for all of them: each frame's rectangles differ, and a block for each would keep
  // the largest it ever held.
  size_t total = 0;
  for (const ScreenRect& lift : lifts_) total += static_cast<size_t>(Area(lift));
  // Grown only: a block grown again within what it held would be filled with zeros first.
  if (keptPoolNext_.size() < total) keptPoolNext_.resize(total);
  // The pointers are taken after the pool was grown, since a later resize could move the block.
  // The loop's step adds the area of the lift just placed, so the rectangles lie one after another
  // without overlap.
  for (size_t k = 0, at = 0; k < lifts_.size(); at += static_cast<size_t>(Area(lifts_[k++])))
    keptNext_[k] = {lifts_[k], keptPoolNext_.data() + at};
  // `r` is given in this frame's coordinates and read from where it stood before the move. With
  // old kept pixels at (10, 20), 50 wide, `r` at (15, 40) and a move of (0, 10), the first pixel
  // read is (40 - 10 - 20) * 50 + 5 = 505. Source and target lie in different pools, so the rows
  // cannot overlap.
  auto copy = [](const Kept& from, const ScreenRect& r, int dx, int dy, Kept& to) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* src = from.pixels +
                            static_cast<ptrdiff_t>(y - dy - from.area.y) * from.area.w +
                            (r.x - dx - from.area.x);
      std::copy_n(
          src, r.w,
          to.pixels + static_cast<ptrdiff_t>(y - to.area.y) * to.area.w + (r.x - to.area.x));
    }
  };
  for (const ScreenRect& lift : lifts_) {
    Kept& kept = keptNext_[keptNextCount_++];
    // rest_ is the part of the lift still without pixels, and shrinks with each source. taken_
    // lists what came from memory, which must be written to the screen later; the other two
    // sources are on screen already.
    rest_.assign(1, lift);
    taken_.clear();
    for (size_t q = 0; reuse && q < keptCount_ && !rest_.empty(); ++q) {
      const Kept& old = kept_[q];
      const ScreenRect from = Intersect(lift, Shifted(old.area, move.dx, move.dy));
      if (IsEmpty(from)) continue;
      copy(old, from, move.dx, move.dy, kept);
      taken_.push_back(from);
      restNext_.clear();
      for (const ScreenRect& piece : rest_) AppendOutside(piece, from, restNext_);
      rest_.swap(restNext_);
    }
    if (lowerElsewhere) {
      restNext_.clear();
      for (const ScreenRect& piece : rest_) {
        const ScreenRect in = Intersect(piece, carried);
        if (!IsEmpty(in)) {
          renderer_.ReadPixels(in, kept.pixels + (in.y - lift.y) * lift.w + (in.x - lift.x),
                               lift.w);
        }
        AppendOutside(piece, carried, restNext_);
      }
      rest_.swap(restNext_);
    }
    // Only what the move brings in under it is painted; nothing over the layer hides it here.
    coverEnd_ = liftFrom_;
    // The lower layer is painted on the target and read back at once, before the upper layer
    // covers it.
    for (const ScreenRect& piece : rest_) {
      Paint(piece, lower_);
      renderer_.ReadPixels(piece, kept.pixels + (piece.y - lift.y) * lift.w + (piece.x - lift.x),
                           lift.w);
    }
    coverEnd_ = ~size_t{0};
    // The kept pixels go on screen where the layer over them lets them show.
    coverHere_.clear();
    // Paint has filled coverHere_ for its own piece, so it is built anew with the upper layer's
    // opaque areas. Going through cover_ in order keeps it sorted by index, as FindShowing
    // requires.
    for (const Cover& c : cover_) {
      if (c.index < liftFrom_) continue;
      if (const ScreenRect here = Intersect(c.area, lift); !IsEmpty(here))
        coverHere_.push_back({c.index, here});
    }
    for (const ScreenRect& from : taken_) {
      // liftFrom_ - 1 is the last item of the lower layer, so the opaque areas of the whole upper
      // layer count as lying above. Pixels under them are not written, as the upper layer paints
      // over them next.
      FindShowing(liftFrom_ - 1, from);
      for (const ScreenRect& part : uncovered_) {
        renderer_.WritePixels(part, kept.pixels + (part.y - lift.y) * lift.w + (part.x - lift.x),
                              lift.w);
      }
    }
    Paint(lift, upper_);
  }
}

// Paints a region and keeps the stored lower layer true to it. Where the region overlaps a kept
// rectangle, the lower items are painted first and read back, then the upper ones follow. Painting
// both at once would leave old pixels in the store, and the next move would bring them back on
// screen.
void SceneRenderer::PaintKeeping(const ScreenRect& region, const std::vector<uint32_t>& items) {
  bool under = false;
  for (size_t q = 0; q < keptNextCount_ && !under; ++q)
    under = !IsEmpty(Intersect(region, keptNext_[q].area));
  if (!under) return Paint(region, items);
  lower_.clear();
  upper_.clear();
  for (uint32_t i : items) (i < liftFrom_ ? lower_ : upper_).push_back(i);
  // Opaque items of the upper layer must not hide lower ones here, because the store needs the
  // lower layer complete. The limit is lifted again before the upper items are painted.
  coverEnd_ = liftFrom_;
  Paint(region, lower_);
  coverEnd_ = ~size_t{0};
  for (size_t q = 0; q < keptNextCount_; ++q) {
    Kept& kept = keptNext_[q];
    const ScreenRect in = Intersect(region, kept.area);
    if (IsEmpty(in)) continue;
    // Offset of the overlap's first pixel in the kept rows. For a kept rectangle at (100, 200), 40
    // wide, and an overlap at (110, 203) it is 3 * 40 + 10 = 130.
    const ptrdiff_t at =
        static_cast<ptrdiff_t>(in.y - kept.area.y) * kept.area.w + (in.x - kept.area.x);
    renderer_.ReadPixels(in, kept.pixels + at, kept.area.w);
  }
  Paint(region, upper_);
}

// Drops the rectangles together with the pools they point into, so no pointer to old pixels is
// left behind, and zeroes both counts so that none is looked up.
void SceneRenderer::ForgetKept() {
  kept_.clear();
  keptNext_.clear();
  keptPool_ = {};
  keptPoolNext_ = {};
  keptCount_ = keptNextCount_ = 0;
}

// Gathers the opaque areas of this frame's items, in rising item order. Paint stops early at
// coverEnd_ and FindShowing searches by halves, and both depend on that order. One item may add
// two areas under the same index.
void SceneRenderer::FindCover() {
  cover_.clear();
  // A small picture hides little, and asking after its pixels costs about what drawing it does.
  constexpr int64_t kLeastCover = 48 * 48;
  for (size_t i = 0; i < next_.size(); ++i) {
    const DrawItem& item = next_[i];
    // The limit is 2304 pixels: a bar of 200 by 10 is passed over, a picture of 40 by 60 is asked
    // about.
    if (Area(item.bounds) < kLeastCover) continue;
    bool painted = false;
    for (const ScreenRect& r : regions_) painted = painted || !IsEmpty(Intersect(item.bounds, r));
    for (const ScreenRect& r : lifts_) painted = painted || !IsEmpty(Intersect(item.bounds, r));
    if (!painted) continue;
    // Only pixels the item is handed over for: those inside its bounds.
    for (const ScreenRect& opaque : renderer_.OpaqueAreas(item)) {
      const ScreenRect area = Intersect(opaque, item.bounds);
      if (Area(area) >= kLeastCover) cover_.push_back({i, area});
    }
  }
}

// Leaves in uncovered_ the parts of `reach` that no opaque area of a later item hides; an empty
// list means the item need not be drawn. coverHere_ must already hold the areas for the region
// being painted, sorted by index.
void SceneRenderer::FindShowing(size_t index, const ScreenRect& reach) {
  uncovered_.assign(1, reach);
  // Skips the item's own areas as well as those beneath it. With areas of items 3, 3, 7 and 9 and
  // index 3, the search starts at 7.
  auto above = std::upper_bound(coverHere_.begin(), coverHere_.end(), index,
                                [](size_t i, const Cover& c) { return i < c.index; });
  // One area that hides everything is the cheap case, so it is looked for before any rectangle is
  // cut up.
  for (auto c = above; c != coverHere_.end(); ++c) {
    if (Contains(c->area, reach)) {
      uncovered_.clear();
      return;
    }
  }
  // Several together (the halves of a background, a button's rows and columns): what is left
  // outside each in turn, unless that falls apart into many slivers.
  constexpr size_t kMostPieces = 6;
  for (auto c = above; c != coverHere_.end() && !uncovered_.empty(); ++c) {
    split_.clear();
    for (const ScreenRect& piece : uncovered_) AppendOutside(piece, c->area, split_);
    // Giving up returns the whole reach. This costs some drawing but no correctness, since the
    // covering items are painted afterwards.
    if (split_.size() > kMostPieces) {
      uncovered_.assign(1, reach);
      return;
    }
    uncovered_.swap(split_);
  }
}

// Paints the listed items inside the region from back to front, leaving out what later opaque
// items would cover. `items` must be in rising order. coverEnd_ limits which items may hide
// others; a caller that lowers it has to restore it.
void SceneRenderer::Paint(const ScreenRect& region, const std::vector<uint32_t>& items) {
  coverHere_.clear();
  for (const Cover& c : cover_) {
    if (c.index >= coverEnd_) break;
    const ScreenRect here = Intersect(c.area, region);
    if (!IsEmpty(here)) coverHere_.push_back({c.index, here});
  }
  for (uint32_t i : items) {
    const DrawItem& item = next_[i];
    ScreenRect reach = Intersect(item.bounds, region);
    if (IsEmpty(reach)) continue;
    // Whatever lies under opaque pixels painted over it in this region would not show: only
    // the rest is handed over, each part with its own clip (the pixels do not depend on it).
    FindShowing(i, reach);
    if (uncovered_.size() == 1 && uncovered_[0] == reach) {
      PaintItem(item, region);
      continue;
    }
    for (const ScreenRect& part : uncovered_) PaintItem(item, part);
  }
}

// Works on a copy, because the item in next_ must keep its full clip: it becomes the record the
// next frame is compared with. After the narrowing the clip is set in any case, which the Clear
// branch relies on.
void SceneRenderer::PaintItem(const DrawItem& item, const ScreenRect& part) {
  WidgetDraw d = item.draw;
  d.clip = Intersect(d.clip ? *d.clip : part, part);
  switch (item.op) {
    case DrawItem::Op::Clear:
      renderer_.ClearViewport(*d.clip, d.color);
      break;
    case DrawItem::Op::Sprite:
      renderer_.DrawSprite(*static_cast<const UISprite*>(d.widget), d);
      break;
    case DrawItem::Op::Label:
      renderer_.DrawLabel(*static_cast<const UILabel*>(d.widget), d);
      break;
    case DrawItem::Op::Texture:
      renderer_.DrawTexture(*static_cast<const UITexture*>(d.widget), d);
      break;
    case DrawItem::Op::Mesh:
      renderer_.DrawMesh(*item.mesh, d);
      break;
    case DrawItem::Op::Particles:
      renderer_.DrawParticles(*item.particles, d);
      break;
  }
}

namespace {

// Finds the object behind an item by its op, as meshes and emitters carry no widget. A cleared
// area belongs to no object and gives null.
const GameObject* ObjectOf(const DrawItem& item) {
  switch (item.op) {
    case DrawItem::Op::Clear:
      return nullptr;
    case DrawItem::Op::Sprite:
    case DrawItem::Op::Label:
    case DrawItem::Op::Texture:
      return &item.draw.widget->gameObject();
    case DrawItem::Op::Mesh:
      // ListMesh stores the MeshDrawer's own address as the key, so the cast must go back to
      // exactly that type.
      return &static_cast<const MeshDrawer*>(item.key)->gameObject();
    case DrawItem::Op::Particles:
      return &item.particles->emitter->gameObject();
  }
  return nullptr;
}

}  // namespace

// Searches from the last item painted, so the topmost one wins. It goes by bounds and not by
// pixels: a see-through corner still counts, and a cleared viewport on top gives null. The right
// and lower edges are outside: x 10 with width 5 covers 10 to 14.
const GameObject* SceneRenderer::DrawnAt(int x, int y) const {
  for (size_t i = painted_.size(); i-- > 0;) {
    const ScreenRect& b = painted_[i].bounds;
    if (x < b.x || y < b.y || x >= b.x + b.w || y >= b.y + b.h) continue;
    return ObjectOf(painted_[i]);
  }
  return nullptr;
}

// Backmost first. Cleared areas are in the list too, with a null object.
std::vector<SceneRenderer::Laid> SceneRenderer::LaidInOrder() const {
  std::vector<Laid> out;
  out.reserve(painted_.size());
  for (const DrawItem& item : painted_) out.push_back({ObjectOf(item), item.bounds});
  return out;
}

// Gives the index in nodes_ of the innermost panel at or above the transform, or -1 if there is
// none. Each transform climbed is remembered, so siblings stop at their shared parent.
int SceneRenderer::NodeOf(const Transform& start) {
  // Climb to the first object already known, then name the nodes on the way back down.
  climb_.clear();
  int node = -1;
  for (const Transform* t = &start; t; t = t->parent()) {
    auto it = nodeOf_.find(t);
    if (it != nodeOf_.end()) {
      node = it->second;
      break;
    }
    climb_.push_back(t);
  }
  // Runs from the topmost unknown object down, so that a panel's outer node exists before it is
  // linked. With panels on root R and leaf W but not on A between them, and nodes_ empty, R gets
  // node 0 with up -1, A shares 0, and W gets node 1 with up 0.
  for (size_t i = climb_.size(); i-- > 0;) {
    auto it = panelOn_.find(&climb_[i]->gameObject());
    if (it != panelOn_.end()) {
      nodes_.push_back({it->second, node, false, std::nullopt});
      node = static_cast<int>(nodes_.size()) - 1;
    }
    nodeOf_.emplace(climb_[i], node);
  }
  return node;
}

// Asks the panel at most once a frame, since BuildList clears clipKnown on all nodes. The
// reference points into nodes_, so it must not be held across a NodeOf call, which may grow that
// list.
const std::optional<Rect>& SceneRenderer::ClipOf(int node) {
  PanelNode& n = nodes_[node];
  if (!n.clipKnown) {
    n.clip = n.panel->effectiveClip();
    n.clipKnown = true;
  }
  return n.clip;
}

// Multiplies in the alpha of each enclosing panel: 0.5 under panels of 0.5 and 0.8 gives 0.2. The
// panels are read anew on each call, so a fade needs no cache to be cleared.
float SceneRenderer::AlphaOf(float alpha, int node) const {
  float a = alpha;  // as UIWidget::finalColor multiplies, from the widget up
  for (; node >= 0; node = nodes_[node].up) a *= nodes_[node].panel->alpha;
  return a;
}

// Fills next_ in drawing order: the bar colour over the whole target, then each camera's items in
// the order of the stack. The caches are renewed before anything reads them.
void SceneRenderer::BuildList() {
  next_.clear();
  // The first panel of each object, as GetComponent finds it; the nodes are this frame's.
  if (panelsVersion_ != engine_.contentsVersion()) {
    panelOn_.clear();
    for (UIPanel* p : engine_.AllComponentsOfType<UIPanel>()) panelOn_.emplace(&p->gameObject(), p);
    panelsVersion_ = engine_.contentsVersion();
  }
  // The panels above each object stay as they are until a parent or the contents change; their
  // clips are read again each frame.
  const std::array<uint64_t, 2> nodesKey{engine_.contentsVersion(), Transform::parentsGeneration()};
  if (nodesKey_ != nodesKey) {
    nodeOf_.clear();
    nodes_.clear();
    // A slot's node is an index into nodes_, so it must be forgotten along with that list or it
    // would point at another panel.
    for (WidgetSlot& slot : slots_) slot.node = kNodeUnknown;
    nodesKey_ = nodesKey;
  }
  for (PanelNode& n : nodes_) n.clipKnown = false;
  // The lowest item clears the whole target, so whatever no camera covers shows the bar colour.
  // The renderer's own address serves as a key that no camera or component shares.
  DrawItem bars;
  bars.key = this;
  bars.draw.clip = ScreenRect{0, 0, targetW_, targetH_};
  bars.draw.color = barColor;
  bars.bounds = *bars.draw.clip;
  next_.push_back(bars);
  CameraStack& stack = engine_.Service<CameraStack>();
  // Both stacks are refreshed before FindCandidates and ListCamera ask them about cameras, layers
  // and window ranks.
  stack.Refresh();
  engine_.Service<WindowStack>().Refresh();
  loose_.clear();
  if (!stack.cameras().empty()) FindCandidates();
  for (Camera* cam : stack.cameras()) ListCamera(*cam);
}

// Does the tests that do not depend on a camera once for all cameras: active, not about to be
// destroyed, of positive size and not transparent. ListCamera then has only to match the survivors
// to its camera.
void SceneRenderer::FindCandidates() {
  const auto& widgets = engine_.AllComponentsOfType<UIWidget>();
  if (slotsVersion_ != engine_.contentsVersion()) {
    // Slots match the widget list by position. When the contents change, positions may shift, so
    // all slots start afresh.
    slots_.assign(widgets.size(), WidgetSlot{});
    // A fresh slot has no sprite name, and a sprite without one compares equal to it, so LookOf
    // would never compute the hash. Presetting it gives such a sprite the proper value.
    const uint64_t noName = std::hash<std::string_view>{}(std::string_view{});
    for (WidgetSlot& slot : slots_) slot.spriteHash = noName;
    slotsVersion_ = engine_.contentsVersion();
  }
  // Activity and pending destruction are asked of the widgets again only when one of these
  // counters has moved; otherwise last frame's list serves.
  const std::array<uint64_t, 3> liveKey{
      engine_.contentsVersion(), GameObject::hierarchyGeneration(), Component::liveGeneration()};
  if (liveKey_ != liveKey) {
    live_.clear();
    for (size_t i = 0; i < widgets.size(); ++i) {
      const UIWidget* w = widgets[i];
      if (w->isActiveAndEnabled() && !w->destroyPending() && !w->gameObject().destroyPending())
        live_.push_back(static_cast<uint32_t>(i));
    }
    liveKey_ = liveKey;
  }
  candidates_.clear();
  const CameraStack& stack = engine_.Service<CameraStack>();
  // The windows open over the screen come above it, the one opened last on top.
  const WindowStack& windows = engine_.Service<WindowStack>();
  const bool ranked = windows.Active();
  // The widgets, their slots and objects lie scattered in memory and are seldom still in the
  // nearest caches a frame later: the lines of the ones a few places on are asked for early, so
  // that their loads overlap instead of each waiting in turn.
  constexpr size_t kAheadLoad = 8, kAheadObject = 4;
  for (size_t at = 0; at < live_.size(); ++at) {
    if (at + kAheadLoad < live_.size()) {
      const uint32_t j = live_[at + kAheadLoad];
      const char* ahead = reinterpret_cast<const char*>(widgets[j]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
      __builtin_prefetch(&slots_[j]);
    }
    // Fetching the object means reading the widget itself, hence the shorter distance: the
    // widget's lines were already asked for four rounds earlier.
    if (at + kAheadObject < live_.size()) {
      const GameObject& o = widgets[live_[at + kAheadObject]]->gameObject();
      __builtin_prefetch(&o.layer);
      __builtin_prefetch(&o.transform());
    }
    const uint32_t i = live_[at];
    UIWidget* w = widgets[i];
    // UIWidget::isVisible, with the panels read off the nodes.
    if (w->width <= 0 || w->height <= 0) continue;
    WidgetSlot& slot = slots_[i];
    if (slot.node == kNodeUnknown) {
      slot.node = NodeOf(w->transform());
      slot.top = CameraStack::TopOf(w->transform());
    }
    const int node = slot.node;
    // Written as a negated comparison so that a NaN alpha is dropped as well.
    if (!(AlphaOf(w->color.a, node) > 0.001f)) continue;
    const bool loose = stack.Loose(slot.top);
    if (loose) loose_.push_back(&w->gameObject());
    // Just one of the two top pointers is set, which tells ListCamera whether a pointer comparison
    // will do. Widgets without a panel count as panel depth 0.
    candidates_.push_back({w, i, node, loose ? nullptr : slot.top, loose ? slot.top : nullptr,
                           w->depth, node >= 0 ? nodes_[node].panel->depth : 0,
                           ranked ? windows.RankOf(w->gameObject()) : 0});
  }
}

// Appends one camera's part of the frame: its clear, then its widgets, meshes and emitters sorted
// and placed in pixels. FindCandidates must have run for this frame.
void SceneRenderer::ListCamera(Camera& cam) {
  const Screen& s = engine_.screen();
  // These values are divisors below, so a zero must not get past here.
  if (s.width <= 0 || s.height <= 0 || cam.orthographicSize <= 0) return;
  float scaleX = static_cast<float>(area_.w) / s.width,
        scaleY = static_cast<float>(area_.h) / s.height;
  const ToScreen toScreen{cam.WorldToScreenMapping(), area_, scaleX, scaleY,
                          static_cast<float>(s.height)};
  Rect pr = cam.pixelRect();
  // Camera rectangles count y from the bottom and the target from the top, hence the subtraction.
  // With a 1000-pixel screen shown at full scale, a rectangle at y 600 and 400 high becomes rows 0
  // to 399.
  ScreenRect viewport =
      ToScreenRect(area_.x + pr.x * scaleX, area_.y + (s.height - pr.y - pr.height) * scaleY,
                   area_.x + (pr.x + pr.width) * scaleX, area_.y + (s.height - pr.y) * scaleY);
  if (cam.clearColor) {
    DrawItem clear;
    clear.key = &cam;
    clear.draw.clip = viewport;
    clear.draw.color = cam.backgroundColor;
    clear.bounds = viewport;
    next_.push_back(clear);
  }
  // The viewport's height shows twice orthographicSize in world units: 1280 pixels at size 1 make
  // 640 pixels per unit.
  float ppu = pr.height * scaleY / (2 * cam.orthographicSize);

  sorted_.clear();
  const CameraStack& stack = engine_.Service<CameraStack>();
  // Meshes and emitters outside every camera's hierarchy are listed once, by the first camera.
  const bool first = &cam == stack.cameras().front();
  const Transform* camTop = CameraStack::TopOf(cam.transform());
  // Also notes objects outside the camera hierarchies, for the first camera only, so that each is
  // noted once a frame.
  auto drawsHere = [&](const GameObject& o) {
    const Transform* top = CameraStack::TopOf(o.transform());
    if (first && stack.Loose(top)) loose_.push_back(&o);
    return stack.Draws(cam, top, o.layer);
  };
  for (const Candidate& c : candidates_) {
    // Most widgets lie in a camera's hierarchy: a pointer comparison settles them.
    const std::string& layer = c.widget->gameObject().layer;
    if (c.top ? c.top != camTop || !cam.SeesLayer(layer) : !stack.Draws(cam, c.loose, layer))
      continue;
    sorted_.push_back(
        {c.widget, nullptr, nullptr, c.depth, c.panelDepth, c.index, c.node, c.window});
  }
  const WindowStack& windows = engine_.Service<WindowStack>();
  const bool ranked = windows.Active();
  // The meshes come after the widgets of equal depth.
  const size_t afterWidgets = slots_.size();
  const auto& meshes = engine_.AllComponentsOfType<MeshDrawer>();
  for (size_t i = 0; i < meshes.size(); ++i) {
    MeshDrawer* m = meshes[i];
    if (!m->isActiveAndEnabled() || m->destroyPending() || m->gameObject().destroyPending() ||
        !m->material || !drawsHere(m->gameObject()))
      continue;
    int node = NodeOf(m->transform());
    if (!(AlphaOf(m->material->color.a, node) > 0.001f)) continue;
    sorted_.push_back({nullptr, m, nullptr, m->sortingOrder,
                       node >= 0 ? nodes_[node].panel->depth : 0, afterWidgets + i, node,
                       ranked ? windows.RankOf(m->gameObject()) : 0});
  }
  // The particles come over every widget and mesh of their panel, emitters in creation order.
  const size_t emittersFrom = sorted_.size();
  // `order` runs on through the three kinds, so no two items share a value. With 100 widgets and 3
  // meshes, widgets take 0 to 99, meshes 100 to 102, and emitters start at 103.
  const size_t afterMeshes = afterWidgets + meshes.size();
  const auto& emitters = engine_.AllComponentsOfType<ParticleEmitter>();
  for (size_t i = 0; i < emitters.size(); ++i) {
    ParticleEmitter* p = emitters[i];
    if (p->particles().empty() || !p->isActiveAndEnabled() || p->destroyPending() ||
        p->gameObject().destroyPending() || !drawsHere(p->gameObject()))
      continue;
    int node = NodeOf(p->transform());
    // Tests the panels alone; ListParticles judges each particle's own alpha and fade.
    if (!(AlphaOf(1, node) > 0.001f)) continue;
    // The highest possible depth puts the emitter over the rest of its panel, while the panel
    // depth, compared earlier, still lets a higher panel cover it.
    sorted_.push_back({nullptr, nullptr, p, std::numeric_limits<int>::max(),
                       node >= 0 ? nodes_[node].panel->depth : 0, afterMeshes + i, node,
                       ranked ? windows.RankOf(p->gameObject()) : 0});
  }
  SortItems(cam, emittersFrom);

  // As in FindCandidates: the places a few items on hang on transforms read early.
  constexpr size_t kAheadChain = 4, kAheadLevels = 2;
  for (size_t n = 0; n < sorted_.size(); ++n) {
    if (n + kAheadChain < sorted_.size() && sorted_[n + kAheadChain].widget)
      __builtin_prefetch(slots_[sorted_[n + kAheadChain].order].chain.data());
    if (n + kAheadLevels < sorted_.size() && sorted_[n + kAheadLevels].widget) {
      for (const Level& l : slots_[sorted_[n + kAheadLevels].order].chain)
        __builtin_prefetch(l.transform);
    }
    auto& item = sorted_[n];
    if (item.mesh) {
      ListMesh(*item.mesh, item.node, viewport, toScreen);
      continue;
    }
    if (item.emitter) {
      ListParticles(*item.emitter, item.node, viewport, toScreen, ppu);
      continue;
    }
    UIWidget& w = *item.widget;
    // For a widget, `order` is also its index in slots_. This does not hold for meshes and
    // emitters, which have left the loop by now.
    WidgetSlot& slot = slots_[item.order];
    const WorldPlace& place = PlaceOf(w, slot);
    std::array<Vector2, 4> at;
    for (size_t k = 0; k < at.size(); ++k) at[k] = toScreen(place.corners[k]);
    const Vector2 a = at[0], c = at[2];
    const Vector3 scale = place.scale;
    WidgetDraw d;
    d.widget = &w;
    d.cx = (a.x + c.x) / 2;
    d.cy = (a.y + c.y) / 2;
    // Size comes from the scale and not from the corners, as the corners of a turned widget span a
    // larger box. abs keeps a mirrored widget's size positive.
    d.w = w.width * std::abs(scale.x) * ppu;
    d.h = w.height * std::abs(scale.y) * ppu;
    d.angle = -place.angle;
    d.color = w.color;
    d.color.a = AlphaOf(w.color.a, item.node);
    d.pixelsPerUnit = ppu * std::abs(scale.y);
    ScreenRect clip = ClipIn(viewport, item.node, toScreen);
    // Widgets wholly outside the viewport or their panel's clip are not handed over at all.
    float minX = a.x, maxX = a.x, minY = a.y, maxY = a.y;
    // All four corners are needed for the box, since after a turn any of them can be the
    // outermost.
    for (const Vector2& p : at) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    ScreenRect box = ToScreenRect(minX, minY, maxX, maxY);
    if (IsEmpty(clip) || IsEmpty(Intersect(clip, box))) continue;
    d.clip = clip;
    DrawItem out;
    out.key = &w;
    out.draw = d;
    // Worked out after the visibility test, so a widget outside the clip costs no hashing.
    out.look = LookOf(w, slot);
    switch (w.kind()) {
      case UIWidget::Kind::Sprite:
        out.op = DrawItem::Op::Sprite;
        break;
      case UIWidget::Kind::Label:
        out.op = DrawItem::Op::Label;
        box = Bounding(box, renderer_.LabelExtent(static_cast<UILabel&>(w), d));
        break;
      case UIWidget::Kind::Texture:
        out.op = DrawItem::Op::Texture;
        break;
    }
    // A pixel of slack for rounding and smoothed edges.
    out.bounds = Intersect(Grown(box, 1), clip);
    next_.push_back(out);
  }
}

// Puts sorted_ in drawing order: by window, panel depth, own depth and then `order`. Entries
// before emittersFrom must be widgets and meshes, the rest emitters. If the front part has the
// same keys as last time for this camera, its remembered order is used without sorting.
void SceneRenderer::SortItems(const Camera& cam, size_t emittersFrom) {
  auto before = [](const Sorted& a, const Sorted& b) {
    if (a.window != b.window) return a.window < b.window;
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  };
  auto memo = std::find_if(sortMemos_.begin(), sortMemos_.end(),
                           [&](const SortMemo& m) { return m.camera == &cam; });
  if (memo == sortMemos_.end()) {
    // Cameras of scenes gone leave theirs behind: a few are kept, checked by their keys anyway.
    if (sortMemos_.size() >= 8) sortMemos_.clear();
    memo = sortMemos_.insert(sortMemos_.end(), SortMemo{&cam, {}, {}});
  }
  // The order is settled by these keys alone (`order` is each item's own).
  auto keysOf = [](const Sorted& s) {
    // Each key packs two numbers into 64 bits, with the cast keeping a negative panel depth out of
    // the window's half. Keys are compared for equality only, so it does not matter that packed
    // negative values would sort wrongly.
    return std::array<int64_t, 2>{int64_t{s.window} << 32 | uint32_t(s.panelDepth),
                                  int64_t{s.depth} << 32 | static_cast<uint32_t>(s.order)};
  };
  // The widgets and meshes stay the same from frame to frame; the emitters with particles come
  // and go, and are merged in after.
  bool same = memo->keys.size() == emittersFrom;
  for (size_t i = 0; same && i < emittersFrom; ++i) same = memo->keys[i] == keysOf(sorted_[i]);
  if (!same) {
    memo->keys.resize(emittersFrom);
    for (size_t i = 0; i < emittersFrom; ++i) memo->keys[i] = keysOf(sorted_[i]);
    memo->order.resize(emittersFrom);
    for (size_t i = 0; i < emittersFrom; ++i) memo->order[i] = static_cast<uint32_t>(i);
    // Indices are sorted instead of items, so the result can be kept and applied to next frame's
    // list.
    std::sort(memo->order.begin(), memo->order.end(),
              [&](uint32_t a, uint32_t b) { return before(sorted_[a], sorted_[b]); });
  }
  unsorted_.swap(sorted_);
  sorted_.clear();
  const auto emitters = unsorted_.begin() + static_cast<std::ptrdiff_t>(emittersFrom);
  // Sorts the tail alone. The front must stay where it is, because memo->order refers to it by
  // position.
  std::sort(emitters, unsorted_.end(), before);
  auto e = emitters;
  // An ordinary merge of two sorted runs. Widgets on panels of depth 0, 0 and 2 and an emitter on
  // depth 0 come out as widget, widget, emitter, widget; emitters left over go last.
  for (uint32_t i : memo->order) {
    for (; e != unsorted_.end() && before(*e, unsorted_[i]); ++e) sorted_.push_back(*e);
    sorted_.push_back(unsorted_[i]);
  }
  sorted_.insert(sorted_.end(), e, unsorted_.end());
}

// Flips y, as the mapping counts up from the bottom. With height 1000, scaleY 0.5 and the area
// starting at y 20, a point at y 900 lands at 20 + 100 * 0.5 = 70.
Vector2 SceneRenderer::ToScreen::operator()(Vector3 world) const {
  Vector3 p = mapping(world);
  return Vector2{area.x + p.x * scaleX, area.y + (height - p.y) * scaleY};
}

// The viewport cut down to the panel's clip, if it has one. The flip of y swaps the two corners,
// which ToScreenRect puts right. The result may be empty, and callers test for that.
ScreenRect SceneRenderer::ClipIn(const ScreenRect& viewport, int node, const ToScreen& toScreen) {
  ScreenRect clip = viewport;
  if (node >= 0) {
    if (const auto& r = ClipOf(node)) {
      Vector2 p0 = toScreen({r->x, r->y, 0}), p1 = toScreen({r->x + r->width, r->y + r->height, 0});
      clip = Intersect(clip, ToScreenRect(p0.x, p0.y, p1.x, p1.y));
    }
  }
  return clip;
}

void SceneRenderer::ListMesh(MeshDrawer& m, int node, const ScreenRect& viewport,
                             const ToScreen& toScreen) {
  // The item owns its triangles, so they remain as drawn while it sits in painted_, whatever the
  // mesh does meanwhile.
  auto drawn = std::make_shared<MeshDraw>();
  const Material& material = *m.material;
  drawn->texture = material.mainTexture.get();
  // The limits start inside out so that the first corner sets them. Without triangles they are
  // meaningless, which is why the empty case returns before the box is made.
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const DrawnTriangle& t : m.Drawn()) {
    ScreenTriangle& s = drawn->triangles.emplace_back();
    for (size_t k = 0; k < 3; ++k) {
      s.at[k] = toScreen(t.corners[k]);
      s.uv[k] = t.uv[k];
      minX = std::min(minX, s.at[k].x), maxX = std::max(maxX, s.at[k].x);
      minY = std::min(minY, s.at[k].y), maxY = std::max(maxY, s.at[k].y);
    }
  }
  if (drawn->triangles.empty()) return;
  ScreenRect box = ToScreenRect(minX, minY, maxX, maxY);
  ScreenRect clip = ClipIn(viewport, node, toScreen);
  if (IsEmpty(clip) || IsEmpty(Intersect(clip, box))) return;
  DrawItem out;
  out.op = DrawItem::Op::Mesh;
  out.key = &m;
  WidgetDraw& d = out.draw;
  d.cx = (minX + maxX) / 2;
  d.cy = (minY + maxY) / 2;
  d.w = maxX - minX;
  d.h = maxY - minY;
  d.color = material.color;
  d.color.a = AlphaOf(material.color.a, node);
  d.clip = clip;
  const Texture2D* tex = drawn->texture;
  out.look = {reinterpret_cast<uintptr_t>(tex), tex ? tex->version() : 0,
              tex ? static_cast<uint64_t>(tex->filterMode) : 0, 0};
  out.mesh = std::move(drawn);
  out.bounds = Intersect(Grown(box, 1), clip);
  next_.push_back(std::move(out));
}

// Makes one item of an emitter's visible particles. Those faded out, without size or outside the
// clip are dropped first, so they do not enlarge the box that is repainted; if none is left,
// nothing is listed.
void SceneRenderer::ListParticles(ParticleEmitter& e, int node, const ScreenRect& viewport,
                                  const ToScreen& toScreen, float ppu) {
  const ScreenRect clip = ClipIn(viewport, node, toScreen);
  if (IsEmpty(clip)) return;
  auto drawn = std::make_shared<ParticlesDraw>();
  drawn->emitter = &e;
  drawn->material = e.material;
  const float z = e.transform().position().z;
  ScreenRect box;
  for (const Particle& p : e.particles()) {
    Color c = p.color;
    // The fade and the panels both thin the colour: alpha 0.8, fade 0.5 and a panel of 0.5 give
    // 0.2.
    c.a = AlphaOf(c.a * p.fade(), node);
    const float px = p.size * ppu;
    if (!(c.a > 0.001f) || !(px > 0)) continue;
    const Vector2 at = toScreen({p.position.x, p.position.y, z});
    ScreenRect reach = ToScreenRect(at.x - px / 2, at.y - px / 2, at.x + px / 2, at.y + px / 2);
    if (IsEmpty(Intersect(reach, clip))) continue;
    drawn->particles.push_back({at, px, c});
    box = Bounding(box, reach);
  }
  if (drawn->particles.empty()) return;
  DrawItem out;
  out.op = DrawItem::Op::Particles;
  out.key = &e;
  WidgetDraw& d = out.draw;
  d.cx = box.x + box.w / 2.0f;
  d.cy = box.y + box.h / 2.0f;
  d.w = static_cast<float>(box.w);
  d.h = static_cast<float>(box.h);
  // White, because each particle already carries its own colour and alpha.
  d.color = Color::White();
  d.clip = clip;
  // Read before `drawn` is moved into the item below, after which the pointer is empty.
  out.look = {std::hash<std::string_view>{}(drawn->material),
              ArtRules::Shared().languageGeneration(), 0, 0};
  out.particles = std::move(drawn);
  // A pixel of slack for rounding each picture to whole pixels.
  out.bounds = Intersect(Grown(box, 1), clip);
  next_.push_back(std::move(out));
}

}  // namespace engine
