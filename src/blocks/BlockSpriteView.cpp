/*
 * Draws the block board with engine sprites and particle emitters. Present first lets the
 * presenter state_ work out what each cell shows, builds the objects if their number does not fit
 * the board, and then copies the state into them. Marks, lock fields, black holes, glows and
 * gauges are read straight from the board on each step, while the step's events start effects and
 * bursts. The cells' handles live in cells_, running emitters are tracked in awake_, and row_
 * remembers the previous gauge row so that leaving gauges can be noticed.
 */
#include "blocks/BlockSpriteView.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

namespace blocks {

namespace {

// An overlay over a picture is drawn smaller, so the colour under a mark stays in sight.
constexpr float kOverlayScale = 0.6f;

// Makes a square sprite on a new child object that takes over the parent's layer. The object
// belongs to the engine's tree; the view keeps handles and tests what they return before using it
// later.
engine::UISprite* Picture(engine::GameObject& parent, const std::string& name, int size,
                          int depth) {
  engine::GameObject* o = parent.engine().CreateObject(name, &parent.transform());
  o->layer = parent.layer;
  auto* s = o->AddComponent<engine::UISprite>();
  s->SetDimensions(size, size);
  s->depth = depth;
  return s;
}

// Shows the picture (hides it for no name), keeping the colour something else animates.
void ShowPicture(engine::UISprite* s, const std::string& name) {
  if (!s) return;
  bool on = !name.empty();
  // Both the active state and the name are written only on a difference, so calling this on every
  // step costs little.
  if (s->gameObject().activeSelf() != on) s->gameObject().SetActive(on);
  if (on && s->spriteName != name) s->spriteName = name;
}

// Returns a reference that outlives the call, so a choice between a stored name and None() needs
// no string copy. A literal "" in its place would make a temporary string for every cell.
const std::string& None() {
  static const std::string none;
  return none;
}

void SetDepth(engine::UISprite* s, int depth) {
  if (s && s->depth != depth) s->depth = depth;
}

void Show(engine::UISprite* s, const std::string& name,
          engine::Color tint = engine::Color::White()) {
  ShowPicture(s, name);
  // The tint is written only for a visible picture. The arrows go through ShowPicture instead,
  // since writing a colour here would overwrite their pulse.
  if (s && !name.empty()) s->color = tint;
}

// A piece's burst, or its resting glow (a slow stream while the piece rests).
engine::ParticleEmitter* Emitter(engine::GameObject& parent, const std::string& name, uint64_t seed,
                                 bool glow) {
  engine::GameObject* o = parent.engine().CreateObject(name, &parent.transform());
  o->layer = parent.layer;
  auto* p = o->AddComponent<engine::ParticleEmitter>();
  p->seed = seed;
  if (glow) {
    p->loop = true;
    p->rate = 4;
    p->burstCount = 0;
    p->lifetime = 0.8f;
    p->speed = 15;
    p->size = 4;
  } else {
    p->duration = 0.1f;
    p->burstCount = 12;
    p->lifetime = 0.5f;
    p->speed = 110;
    p->speedJitter = 60;
    p->size = 6;
  }
  return p;
}

void Rest(engine::ParticleEmitter* p) {
  // An emitter that has stopped but still has live particles stays on, so the last of a burst can
  // fade out before its object is switched off.
  if (p && p->gameObject().activeSelf() && !p->isPlaying() && p->particles().empty())
    p->gameObject().SetActive(false);
}

}  // namespace

// An emitter's object is switched on only while it plays or its particles live, so the frame's
// walk passes the board's four hundred idle emitters by.
void BlockSpriteView::Wake(engine::ParticleEmitter* p) {
  // An object that is already on is taken to be in awake_, so returning early keeps duplicates out
  // of the list. That holds because Build switches the emitters off and they are switched on only
  // here.
  if (!p || p->gameObject().activeSelf()) return;
  p->gameObject().SetActive(true);
  awake_.emplace_back(p);
}

// Start emitters through this method: it puts them in awake_, and PresentParticles switches off
// only what it finds there.
void BlockSpriteView::Play(engine::ParticleEmitter* p, const std::string& material) {
  if (!p) return;
  Wake(p);
  p->material = material;
  p->Play();
}

BlockSpriteView::BlockSpriteView(engine::GameObject& board, uint64_t seed) : state_(seed) {
  board_ = &board;
}

// Returns the sprite even while it is hidden, as overlaySprite and the emitter getters do; the
// getters that go through Shown return null for a hidden one. A cell outside the board, or any
// cell before the first build, gives null.
engine::UISprite* BlockSpriteView::pieceSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].piece.Get() : nullptr;
}

engine::UISprite* BlockSpriteView::overlaySprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].overlay.Get() : nullptr;
}

namespace {

engine::UISprite* Shown(const engine::Handle<engine::UISprite>& h) {
  engine::UISprite* s = h.Get();
  // Looks at the sprite's own switch only. A hidden parent is not noticed, which is why the gauge
  // getters test their node as well.
  return s && s->gameObject().activeSelf() ? s : nullptr;
}

}  // namespace

engine::UISprite* BlockSpriteView::lineSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].line) : nullptr;
}

engine::UISprite* BlockSpriteView::lineArrow(int cell, bool x) const {
  if (cell < 0 || cell >= static_cast<int>(cells_.size())) return nullptr;
  return Shown(x ? cells_[cell].lineX : cells_[cell].lineY);
}

engine::UISprite* BlockSpriteView::lock2Sprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].lock2) : nullptr;
}

engine::UISprite* BlockSpriteView::cageSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].cage) : nullptr;
}

engine::UISprite* BlockSpriteView::lifeSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].life) : nullptr;
}

engine::UISprite* BlockSpriteView::lifeValueSprite(int cell) const {
  // lifeSprite does the range check, so cells_ is indexed only after it has returned a sprite.
  return lifeSprite(cell) ? cells_[cell].lifeValue.Get() : nullptr;
}

engine::ParticleEmitter* BlockSpriteView::particle(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].particle.Get()
                                                             : nullptr;
}

engine::ParticleEmitter* BlockSpriteView::bonusParticle(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].bonusParticle.Get()
                                                             : nullptr;
}

engine::ParticleEmitter* BlockSpriteView::bigParticle(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].bigParticle.Get()
                                                             : nullptr;
}

engine::ParticleEmitter* BlockSpriteView::plateExplosion(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].plateExplosion.Get()
                                                             : nullptr;
}

BreathMoveColor* BlockSpriteView::arrowPulse(int cell, bool x) const {
  if (!lineArrow(cell, x)) return nullptr;
  return x ? cells_[cell].pulseX.Get() : cells_[cell].pulseY.Get();
}

engine::UISprite* BlockSpriteView::lockFieldSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].field) : nullptr;
}

engine::UISprite* BlockSpriteView::blackHoleSprite(size_t hole) const {
  return hole < blackHoles_.size() ? Shown(blackHoles_[hole]) : nullptr;
}

// The place counts along the row from the left and is not a gauge id: row_ turns it into the id
// that indexes gauges_. With row_ holding 2 and 5, place 1 reads gauge 5.
engine::UISprite* BlockSpriteView::gaugeFace(size_t place) const {
  if (place >= row_.size()) return nullptr;
  const GaugeSprites& g = gauges_[static_cast<size_t>(row_[place])];
  const engine::GameObject* node = g.node.Get();
  return node && node->activeSelf() ? Shown(g.face) : nullptr;
}

engine::UISprite* BlockSpriteView::gaugeBar(size_t place) const {
  if (place >= row_.size()) return nullptr;
  const GaugeSprites& g = gauges_[static_cast<size_t>(row_[place])];
  const engine::GameObject* node = g.node.Get();
  return node && node->activeSelf() ? Shown(g.fill) : nullptr;
}

// A gauge: the boss's face and, right of it, a bar filled by the life left.
BlockSpriteView::GaugeSprites BlockSpriteView::MakeGauge(const std::string& name, int size) const {
  GaugeSprites g;
  engine::GameObject* row = gaugeRow_.Get();
  if (!row) return g;
  engine::GameObject* node = row->engine().CreateObject(name, &row->transform());
  node->layer = row->layer;
  g.node = node;
  g.face = Picture(*node, "Face", size, kDepth + 6);
  g.fill = Picture(*node, "Bar", size, kDepth + 6);
  engine::UISprite* bar = g.fill.Get();
  // Short enough to end before the next gauge's face.
  const float barWidth = size * 0.45f;
  // For size 10 the bar comes out 4 wide and 2 high, since 4.5 and 2.5 are cut to whole numbers,
  // and its centre lies at x = 5 + 2 + 2.25 = 9.25, clear of the face.
  bar->SetDimensions(static_cast<int>(barWidth), static_cast<int>(size * 0.25f));
  bar->type = engine::UISprite::Type::Filled;
  bar->fillDirection = engine::FillDirection::Horizontal;
  bar->spriteName = "boss_gauge_bar";
  bar->transform().localPosition = {size * 0.5f + 2 + barWidth / 2, 0, 0};
  return g;
}

void BlockSpriteView::InitBossGauge() {
  if (engine::GameObject* o = bossGaugeOriginal_.Get()) o->SetActive(false);
}

// Creates the whole object tree once: a root, one object per cell with its sprites and emitters,
// the gauge row and the hint mark. Cell objects stay at their grid position; a moving piece is
// shown by offsets on the sprites inside them. cells_ runs parallel to logic.blocks, so one index
// serves both.
void BlockSpriteView::Build(const BlockBoard& logic) {
  engine::GameObject* board = board_.Get();
  if (!board) return;
  engine::GameObject* root = board->engine().CreateObject("Display", &board->transform());
  root->layer = board->layer;
  root_ = root;
  const int size = static_cast<int>(logic.blockOffsetX);
  cells_.resize(logic.blocks.size());
  for (size_t i = 0; i < logic.blocks.size(); ++i) {
    const Block& b = logic.blocks[i];
    std::string name = "Block" + std::to_string(b.indexY) + "_" + std::to_string(b.indexX);
    engine::GameObject* cell = board->engine().CreateObject(name, &root->transform());
    cell->layer = board->layer;
    cell->transform().localPosition = logic.CellPosition(b.indexX, b.indexY);
    cells_[i].background = Picture(*cell, "Background", size, kDepth);
    cells_[i].plate = Picture(*cell, "Plate", size, kDepth + 1);
    cells_[i].line = Picture(*cell, "LineSprite", size, kDepth + logic.blockBase.lineSpriteDepth);
    cells_[i].piece = Picture(*cell, "Sprite", size, kDepth + logic.blockBase.spriteDepth);
    cells_[i].overlay =
        Picture(*cell, "HideSprite", size, kDepth + logic.blockBase.hideSpriteDepth);
    cells_[i].lineX = Picture(*cell, "LineXSprite", size * 3 / 8, kDepth + 3);
    cells_[i].lineY = Picture(*cell, "LineYSprite", size * 3 / 8, kDepth + 3);
    cells_[i].lock2 = Picture(*cell, "Lock2Sprite", size / 2, kDepth + 3);
    cells_[i].cage = Picture(*cell, "RebornLockSprite", size, kDepth + 3);
    cells_[i].field = Picture(*cell, "LockFieldSprite", size, kDepth + 4);
    // The life bar along the cell's foot; its filling shrinks toward the bar's left end.
    engine::UISprite* life = Picture(*cell, "Life", size, kDepth + 4);
    life->spriteName = kLifeFrame;
    life->SetDimensions(size * 3 / 4, size / 7 + 2);
    life->transform().localPosition = {0, -size * 0.42f, -4};
    cells_[i].life = life;
    engine::GameObject* fill = cell->engine().CreateObject("LifeValue", &life->transform());
    fill->layer = board->layer;
    // The fill object sits at the bar's left end and the bar hangs half its width to the right of
    // it. Scaling the fill in x therefore shortens the bar from the right: with size 10 the frame
    // is 7 wide, the fill lies at -2.5 and the bar at +2.5 within it.
    fill->transform().localPosition = {-(life->width - 2) / 2.0f, 0, 0};
    cells_[i].lifeFill = fill;
    engine::UISprite* value = Picture(*fill, "Bar", size, kDepth + 5);
    value->spriteName = kLifeBar;
    value->SetDimensions(life->width - 2, life->height - 2);
    value->transform().localPosition = {(life->width - 2) / 2.0f, 0, 0};
    cells_[i].lifeValue = value;
    // Gives the four emitters of each cell seeds of their own: with board seed 1, cell 0 uses 5 to
    // 8 and cell 1 uses 9 to 12.
    const uint64_t seed = logic.setup.seed * 4 + i * 4;
    cells_[i].particle = Emitter(*cell, "Particle", seed + 1, false);
    cells_[i].bonusParticle = Emitter(*cell, "BonusParticle", seed + 2, true);
    cells_[i].bigParticle = Emitter(*cell, "BigParticle", seed + 3, false);
    cells_[i].plateExplosion = Emitter(*cell, "PlateExplosion", seed + 4, false);
    // These start hidden and are switched on when the board calls for them. Background, plate,
    // piece and overlay are left out because Present sets them right after a build.
    for (auto* s : {cells_[i].line.Get(), cells_[i].lineX.Get(), cells_[i].lineY.Get(),
                    cells_[i].lock2.Get(), cells_[i].cage.Get(), cells_[i].field.Get(), life})
      s->gameObject().SetActive(false);
    // Wake relies on this: an emitter left on here would never enter awake_, so it would never be
    // switched off.
    for (auto* p : {cells_[i].particle.Get(), cells_[i].bonusParticle.Get(),
                    cells_[i].bigParticle.Get(), cells_[i].plateExplosion.Get()})
      p->gameObject().SetActive(false);
  }
  // The gauges stand in a row over the board's top left, each one made like the template.
  engine::GameObject* row = board->engine().CreateObject("BossGauges", &root->transform());
  row->layer = board->layer;
  // With 9 by 11 cells of 10 units the row starts at (-40, 61), over the centre of the leftmost
  // column.
  row->transform().localPosition = {-(logic.blockTotalX - 1) * logic.blockOffsetX * 0.5f,
                                    logic.blockTotalY * logic.blockOffsetY * 0.5f + size * 0.6f, 0};
  gaugeRow_ = row;
  bossGaugeOriginal_ = MakeGauge("BossGaugeOriginal", size).node;
  InitBossGauge();
  hint_ = Picture(*root, "HintMark", size, kDepth + 5);
  hint_.Get()->spriteName = "hint_mark";
  hint_.Get()->SetDimensions(size / 2, size);
  hint_.Get()->gameObject().SetActive(false);
}

void BlockSpriteView::Present(const BlockBoard& logic, const BlockEvents& events, float dt) {
  // Must run first, because everything below reads the pieces and the hint mark that this call
  // brings up to date.
  state_.Present(logic, events, dt);
  const bool fresh = cells_.size() != logic.blocks.size();
  if (fresh) Build(logic);
  const auto& pieces = state_.pieces();
  for (size_t i = 0; i < cells_.size() && i < pieces.size(); ++i) {
    const PieceDisplay& d = pieces[i];
    const Block& b = logic.blocks[i];
    // Depths are set before the changed test, since a new depth in the block does not mark the
    // cell as changed.
    SetDepth(cells_[i].piece.Get(), kDepth + b.spriteDepth);
    SetDepth(cells_[i].overlay.Get(), kDepth + b.hideSpriteDepth);
    // A cell's pictures are set only when what it shows changed.
    if (!d.changed && !fresh) continue;
    Show(cells_[i].background.Get(), d.background ? d.backgroundName : None());
    Show(cells_[i].plate.Get(), d.plateName);
    Show(cells_[i].piece.Get(), d.spriteName, d.tint);
    Show(cells_[i].overlay.Get(), d.overlayName);
    Show(cells_[i].cage.Get(), d.cageName);
    if (engine::UISprite* cage = Shown(cells_[i].cage))
      cage->transform().localPosition = {d.offset.x, d.offset.y, -3};
    // An overlay without a picture under it has nothing to leave in sight, so it is drawn at full
    // size.
    const float overlay = d.spriteName.empty() ? 1.0f : kOverlayScale;
    for (engine::UISprite* s : {cells_[i].piece.Get(), cells_[i].overlay.Get()}) {
      if (!s || !s->gameObject().activeSelf()) continue;
      const bool isOverlay = s == cells_[i].overlay.Get();
      const float k = isOverlay ? overlay : 1.0f;
      engine::Transform& t = s->transform();
      t.localPosition = {d.offset.x, d.offset.y, isOverlay ? -2.0f : 0.0f};
      t.localScale = {d.scale.x * k, d.scale.y * k, 1};
      t.localEulerAngles = {0, 0, d.rotation};
    }
    PresentLife(i, d);
  }
  if (engine::UISprite* h = hint_.Get()) {
    const auto& mark = state_.hintMark();
    if (h->gameObject().activeSelf() != mark.shown) h->gameObject().SetActive(mark.shown);
    if (mark.shown) {
      h->transform().localPosition = mark.position;
      h->transform().localEulerAngles = {0, 0, mark.rotation};
      h->color = {1, 1, 1, mark.alpha};
    }
  }
  // From here on the board itself is read on every step, whatever the cells' changed flags say.
  // PresentEffects comes after the build because it needs the root and the cells' emitters.
  PresentMarks(logic);
  PresentBlackHoles(logic);
  PresentLockFields(logic);
  PresentEffects(logic, events);
  PresentParticles(logic);
  PresentGauges(logic);
}

// A direction lock still turning toward its axis moves every frame.
double BlockSpriteView::SecondsUntilChange(const BlockBoard& logic) const {
  // Asks for every frame while a lock is more than half a degree from its target. Each step leaves
  // 0.8 of the gap, so a quarter turn needs 24 steps to get there; after that the presenter's own
  // estimate counts.
  for (size_t i = 0; i < cells_.size() && i < logic.blocks.size(); ++i)
    if (logic.blocks[i].lock2Flag &&
        std::abs(90.0f * static_cast<float>(logic.blocks[i].lock2AngleTypeValue) -
                 cells_[i].lock2Angle) > 0.5f)
      return 0;
  return state_.SecondsUntilChange(logic);
}

void BlockSpriteView::PresentLife(size_t cell, const PieceDisplay& d) {
  CellSprites& c = cells_[cell];
  engine::UISprite* life = c.life.Get();
  if (!life) return;
  if (life->gameObject().activeSelf() != d.lifeShown) life->gameObject().SetActive(d.lifeShown);
  if (!d.lifeShown) return;
  life->transform().localPosition = {d.offset.x, d.offset.y - life->height * 0.5f - 20, -4};
  // Only x is scaled, from the bar's left end as set up in Build. The clamp keeps the filling
  // inside its frame when life is below zero or above the kind's full value.
  if (engine::GameObject* fill = c.lifeFill.Get())
    fill->transform().localScale = {std::clamp(d.lifeFill, 0.0f, 1.0f), 1, 1};
}

// The glow streams while the piece's kind has one; an emitter goes off again once its particles
// are gone.
void BlockSpriteView::PresentParticles(const BlockBoard& logic) {
  for (size_t i = 0; i < cells_.size() && i < logic.blocks.size(); ++i) {
    const Block& b = logic.blocks[i];
    engine::ParticleEmitter* glow = cells_[i].bonusParticle.Get();
    if (!glow) continue;
    // Compares what the piece wants with what the emitter does, so a glow is started once and not
    // again on each step. A new material on a running glow is swapped in place, without a restart.
    if (b.bonusParticlePlaying && !glow->isEmitting()) {
      Play(glow, b.bonusParticleMaterial);
    } else if (!b.bonusParticlePlaying && glow->isEmitting()) {
      glow->Stop();
    } else if (glow->isEmitting() && glow->material != b.bonusParticleMaterial) {
      glow->material = b.bonusParticleMaterial;
    }
  }
  // The test also does the work: Rest switches a finished emitter off, and the line after it drops
  // the handle in the same pass, along with handles whose emitter is gone.
  std::erase_if(awake_, [](const engine::Handle<engine::ParticleEmitter>& h) {
    engine::ParticleEmitter* p = h.Get();
    Rest(p);
    return !p || !p->gameObject().activeSelf();
  });
}

// A mover's cells show its marking under the piece and an arrow on the edge the content leaves
// by (the arrow pictures point up; a turn makes them point along the shift). A direction lock
// shows its mark over the piece, turning toward the axis it lets through.
void BlockSpriteView::PresentMarks(const BlockBoard& logic) {
  const float half = logic.blockOffsetX * 0.5f;
  for (size_t i = 0; i < cells_.size() && i < logic.blocks.size(); ++i) {
    const Block& b = logic.blocks[i];
    CellSprites& c = cells_[i];
    // A cell can belong to a mover while its piece cannot be shifted, for example when caged at
    // level 3; marking and arrows are then hidden.
    const bool rides = b.lineFlag && !logic.CheckNotLineMoveType(static_cast<int>(i));
    // Built once, so the choices below pass references to lasting strings and make no copies per
    // cell.
    static const std::string line = kLineMarking, ring = kRingMarking, plainArrow = kLineArrow,
                             lock = kLock2Mark;
    Show(c.line.Get(), rides ? (b.squareLine ? ring : line) : None());
    // A conveyor's shift carries the marking along with the piece.
    if (engine::UISprite* s = Shown(c.line)) {
      const engine::Vector3 at = b.swapLine ? b.blockPosValue : engine::Vector3{};
      s->transform().localPosition = {at.x, at.y, 0};
      SetDepth(s, kDepth + b.lineSpriteDepth);
    }
    const std::string& arrow = b.squareLine ? logic.art.spriteNameSquareLineArrow : plainArrow;
    ShowArrow(c, true, rides && b.lineXFlag ? arrow : None());
    ShowArrow(c, false, rides && b.lineYFlag ? arrow : None());
    // The arrow sits on the cell's edge: with cells of 10 units an unmirrored x arrow lies at +5
    // and is turned by -90 to point right, a mirrored one at -5 by 90 to point left. The y arrow
    // follows the same pattern, up or down.
    if (engine::UISprite* s = Shown(c.lineX)) {
      s->transform().localPosition = {b.lineXMirror ? -half : half, 0, -3};
      s->transform().localEulerAngles = {0, 0, b.lineXMirror ? 90.0f : -90.0f};
    }
    if (engine::UISprite* s = Shown(c.lineY)) {
      s->transform().localPosition = {0, b.lineYMirror ? -half : half, -3};
      s->transform().localEulerAngles = {0, 0, b.lineYMirror ? 180.0f : 0.0f};
    }
    Show(c.lock2.Get(), b.lock2Flag ? lock : None());
    if (engine::UISprite* s = Shown(c.lock2)) {
      // Each step eases 0.2 of the way to the allowed axis, the short way round.
      const float target = 90.0f * static_cast<float>(b.lock2AngleTypeValue);
      // Shifts the stored angle by a full turn when the direct way is longer than half a turn. At
      // 270 with target 0 it becomes -90, and this step moves it to -72 instead of turning back
      // through 180.
      if (target - c.lock2Angle > 180) c.lock2Angle += 360;
      if (c.lock2Angle - target > 180) c.lock2Angle -= 360;
      // The easing counts steps, not seconds, so the turn's speed follows how often Present is
      // called. From 0 toward 90 it goes to 18, then 32.4.
      c.lock2Angle += (target - c.lock2Angle) * 0.2f;
      s->transform().localPosition = {b.blockPosValue.x, b.blockPosValue.y, -4};
      s->transform().localEulerAngles = {0, 0, c.lock2Angle};
    }
  }
}

// The arrows pulse in step: the first one shown becomes the board's reference pulse, and each
// arrow shown later starts from its phase.
void BlockSpriteView::ShowArrow(CellSprites& c, bool x, const std::string& name) {
  engine::UISprite* s = (x ? c.lineX : c.lineY).Get();
  engine::Handle<BreathMoveColor>& pulse = x ? c.pulseX : c.pulseY;
  if (!s) return;
  const bool was = s->gameObject().activeSelf();
  ShowPicture(s, name);
  // Only the change from hidden to shown goes on from here; an arrow already visible keeps its
  // pulse undisturbed.
  if (name.empty() || was) return;
  // The pulse component is added the first time an arrow appears and is reused later. pulse refers
  // to the cell's own handle, so it already holds the new component when it is read below.
  if (!pulse) {
    auto* p = s->gameObject().AddComponent<BreathMoveColor>();
    p->uiSpriteTarget = s;
    p->aimColor = {1, 1, 1, 0.3f};
    p->speed = 1;
    if (x)
      c.pulseX = p;
    else
      c.pulseY = p;
  }
  engine::GameObject* boardObject = board_.Get();
  BlockManager* board = boardObject ? boardObject->GetComponent<BlockManager>() : nullptr;
  if (!board) return;
  if (BreathMoveColor* reference = board->lineMoveColor.Get())
    pulse.Get()->animationCurve = reference->animationCurve;
  else
    board->lineMoveColor = pulse.Get();
}

// Each door still locked lays its area pictures over its cells, half see-through so the held
// blocks stay in sight; a picture hidden at a merge or moved to another door shows only there.
void BlockSpriteView::PresentLockFields(const BlockBoard& logic) {
  // Holds pointers into the board's own strings, so they are good only during this call and are
  // reset at the start of each one. When two doors name the same cell, the later one in the list
  // wins.
  fieldNames_.assign(cells_.size(), nullptr);
  for (const doors::LockDoor& door : logic.lockDoorList)
    for (const doors::LockFieldSprite& f : door.lockFieldSpriteList)
      if (f.active && f.parent == door.name && f.cell >= 0 &&
          f.cell < static_cast<int>(fieldNames_.size()))
        fieldNames_[static_cast<size_t>(f.cell)] = &f.spriteName;
  for (size_t i = 0; i < cells_.size(); ++i)
    Show(cells_[i].field.Get(), fieldNames_[i] ? *fieldNames_[i] : None(), {1, 1, 1, 0.55f});
}

// The black holes drift over the board in its own units, each turning as it goes.
void BlockSpriteView::PresentBlackHoles(const BlockBoard& logic) {
  engine::GameObject* root = root_.Get();
  if (!root) return;
  const int size = static_cast<int>(logic.blackHoleScaleHalf * 2);
  for (size_t i = 0; i < logic.blackHoleList.size(); ++i) {
    // Sprites are added one at a time as i reaches the end, so each hole's index matches its
    // sprite. When holes vanish, the surplus sprites are hidden below and used again later.
    if (i == blackHoles_.size())
      blackHoles_.emplace_back(Picture(*root, "BlackHole", size, kDepth + 5));
    const BlackHole& h = logic.blackHoleList[i];
    engine::UISprite* s = blackHoles_[i].Get();
    Show(s, h.spriteName);
    if (!s) continue;
    s->transform().localPosition = {h.position.x, h.position.y, -12};
    s->transform().localEulerAngles = {0, 0, h.rotation};
    s->transform().localScale = h.scale;
  }
  for (size_t i = logic.blackHoleList.size(); i < blackHoles_.size(); ++i)
    Show(blackHoles_[i].Get(), "");
}

// The step's effects from the board's pools: each reads the piece's place, picture and scale.
void BlockSpriteView::PresentEffects(const BlockBoard& logic, const BlockEvents& events) {
  engine::GameObject* root = root_.Get();
  engine::GameObject* boardObject = board_.Get();
  BlockManager* board = boardObject ? boardObject->GetComponent<BlockManager>() : nullptr;
  if (!root || !board) return;
  const auto& pieces = state_.pieces();
  // Describes the event's piece for an effect. The point includes the piece's current offset, so
  // an effect on a moving piece starts where it is drawn, and is turned from the root's space into
  // world space. Outside the grid the description stays at its defaults; an unknown kind still
  // gets a position and material, but no picture.
  auto picture = [&](const BlockEvent& e, bool typeChange) {
    BlockPicture p;
    if (!logic.InGrid(e.x, e.y)) return p;
    const int cell = logic.CellIndex(e.x, e.y);
    engine::Vector3 at = logic.CellPosition(e.x, e.y);
    if (cell < static_cast<int>(pieces.size())) at = at + pieces[cell].offset;
    p.position = root->transform().TransformPoint(at);
    p.particleMaterial = logic.blocks[cell].particleMaterial;
    if (e.kind < 0 || e.kind >= static_cast<int>(logic.blockAttributeList.size())) return p;
    const Attribute& k = logic.blockAttributeList[e.kind];
    // A type change shows the new kind's colour only when the kind has a picture per colour.
    p.spriteName = typeChange && k.spriteNames.size() < 4
                       ? (k.spriteNames.empty() ? "" : k.spriteNames.front())
                       : k.Picture(e.color);
    p.scale = k.spriteScale;
    return p;
  };
  for (const BlockEvent& e : events) {
    switch (e.type) {
      case EffectType::Release:
        ReleaseEffect::Create(picture(e, false));
        break;
      case EffectType::TypeChange:
        TypeChangeEffect::Create(picture(e, true));
        break;
      case EffectType::Damage:
        // These effects come from handles on the board's manager; where a handle is empty the
        // event passes without an effect.
        if (DamageEffect* fx = board->damageEffect.Get()) fx->Create(picture(e, false));
        break;
      case EffectType::LineX:
        if (LineReleaseEffect* fx = board->lineXReleaseEffect.Get()) fx->Create(picture(e, false));
        break;
      case EffectType::LineY:
        if (LineReleaseEffect* fx = board->lineYReleaseEffect.Get()) fx->Create(picture(e, false));
        break;
      case EffectType::Nine:
        if (NineReleaseEffect* fx = board->nineReleaseEffect.Get()) fx->Create(picture(e, false));
        break;
      case EffectType::Rainbow:
        if (RainbowBlockEffect* fx = board->rainbowBlockEffect.Get()) fx->Create(picture(e, false));
        break;
      case EffectType::TimeBomb:
        if (TimeBombBlockEffect* fx = board->timeBombBlockEffect.Get()) {
          BlockPicture p = picture(e, false);
          fx->Create(p, p);
        }
        break;
      case EffectType::EnemyExplosion:
        EnemyExplosion::Create(picture(e, false));
        break;
      default:
        PlayParticle(logic, e);
        break;
    }
  }
}

// The pieces' own bursts: the kind's explosion and the plate's break on the plate's emitter,
// the kind's big burst in the piece's colour, the piece's burst in its kept material.
void BlockSpriteView::PlayParticle(const BlockBoard& logic, const BlockEvent& e) {
  if (!logic.InGrid(e.x, e.y)) return;
  // The index needs no further check: PresentEffects returns early without a root, and Build fills
  // cells_ along with the root.
  const CellSprites& c = cells_[static_cast<size_t>(logic.CellIndex(e.x, e.y))];
  const bool known = e.kind >= 0 && e.kind < static_cast<int>(logic.blockAttributeList.size());
  switch (e.type) {
    case EffectType::Explosion:
      if (known) Play(c.plateExplosion.Get(), logic.blockAttributeList[e.kind].explosionMaterial);
      break;
    case EffectType::PlateBreak:
      Play(c.plateExplosion.Get(), logic.art.plateExplosionMaterial);
      break;
    case EffectType::BigParticle:
      if (known) {
        const auto& big = logic.blockAttributeList[e.kind].bigParticleMaterialList;
        // A colour outside the list falls back to the first material, and an empty list plays
        // nothing.
        if (!big.empty())
          Play(c.bigParticle.Get(),
               big[e.color >= 0 && e.color < static_cast<int>(big.size()) ? e.color : 0]);
      }
      break;
    case EffectType::Particle:
      // Uses the material stored in the event, because the piece may have taken on another one
      // since the event was raised.
      Play(c.particle.Get(), e.material);
      break;
    default:
      break;
  }
}

// One gauge per boss kind on the board: its face and a bar filled by the life left. A beaten
// boss's gauge leaves the row shrinking away while the others slide to their new places.
void BlockSpriteView::PresentGauges(const BlockBoard& logic) {
  const int size = static_cast<int>(logic.blockOffsetX);
  // Gauge ids index the board's store, so growing to the same size lets them index gauges_ too.
  // New entries have no node until their id first appears in the row.
  if (gauges_.size() < logic.bossGaugeStore.size()) gauges_.resize(logic.bossGaugeStore.size());
  const auto inRow = [&](int id) {
    return std::find(logic.bossGauges.begin(), logic.bossGauges.end(), id) !=
           logic.bossGauges.end();
  };
  bool left = false;
  // row_ still holds the previous step's ids, so an id no longer in the board's row belongs to a
  // boss that has just left.
  for (int id : row_) {
    if (inRow(id)) continue;
    left = true;
    GaugeSprites& g = gauges_[static_cast<size_t>(id)];
    g.inRow = false;
    engine::GameObject* node = g.node.Get();
    if (!node) continue;
    engine::TweenParams shrink;
    shrink.kind = engine::TweenKind::Scale;
    shrink.vector = engine::Vector3{0.01f, 0.01f, 0.01f};
    shrink.time = kGaugeLeaveTime;
    shrink.ease = engine::EaseType::easeOutExpo;
    // The callback runs when the tween ends, so it keeps a handle and not the bare pointer, and
    // checks that the node still exists.
    engine::Handle<engine::GameObject> gone(node);
    shrink.onCompleteCall = [gone] {
      if (engine::GameObject* o = gone.Get()) o->SetActive(false);
    };
    engine::Tween::Start(node, shrink);
  }
  for (int id : logic.bossGauges) {
    GaugeSprites& g = gauges_[static_cast<size_t>(id)];
    if (!g.node) {
      g = MakeGauge("BossGauge", size);
      g.inRow = false;
    }
    engine::GameObject* node = g.node.Get();
    if (!node) continue;
    const BossGauge& gauge = logic.bossGaugeStore[static_cast<size_t>(id)];
    if (!node->activeSelf()) node->SetActive(true);
    // A gauge new to the row is put straight at its place. One whose place changed slides only if
    // another left in this step; otherwise it jumps, as when the row is first laid out for a
    // second gauge.
    if (!g.inRow) {
      node->transform().localPosition = gauge.position;
    } else if (!(gauge.position == g.place)) {
      // Ends a slide still under way, which would otherwise go on pulling the node toward its
      // former place.
      engine::Tween::Stop(node, engine::TweenKind::Move);
      if (left) {
        engine::TweenParams slide;
        slide.kind = engine::TweenKind::Move;
        slide.vector = gauge.position;
        slide.isLocal = true;
        slide.time = kGaugeLeaveTime;
        slide.ease = engine::EaseType::easeOutExpo;
        engine::Tween::Start(node, slide);
      } else {
        node->transform().localPosition = gauge.position;
      }
    }
    g.inRow = true;
    // Stores the goal, not where the node is at the moment, so a slide in progress compares as
    // equal on the next step and is not started again.
    g.place = gauge.position;
    Show(g.face.Get(), gauge.face);
    if (engine::UISprite* bar = g.fill.Get()) bar->fillAmount = gauge.fill;
  }
  // Must come last: the search for leaving gauges above needs the old row, and the gauge getters
  // read this one.
  row_ = logic.bossGauges;
}

}  // namespace blocks
