/*
 * Shows a bubble board with engine objects, reading the logic without changing it. The constructor
 * builds the frame, the launcher and two bubbles per grid cell: one mirrors the cell, the other
 * plays its pop or fall, so the animation can go on after the cell has emptied. Each frame the
 * display state advances first, then the events start animations and bursts, and last the cells,
 * shooter and guide dots are copied from the logic. Objects are held through handles that are
 * checked for null, as they can go away before the display does.
 */
#include "bubble/BoardDisplay.h"

#include <string>

#include "engine/Engine.h"
#include "engine/UIPanel.h"

namespace bubble {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Layers from the back to the sparks. Falling copies lie over the grid, and the loaded bubble over
// the launcher, the stock and the buffer.
enum Depth : int {
  kBackDepth = 0,
  kFrameDepth = 1,
  kCellDepth = 10,
  kCopyDepth = 20,
  kDotDepth = 30,
  kStockFrameDepth = 31,
  kArcheryDepth = 32,
  kStockDepth = 33,
  kBufferDepth = 35,
  kLoadedDepth = 37,
  kSparkDepth = 40,
};

// Overlay sizes relative to the overlay's own scale.
constexpr float kTargetMarkScale = 0.62f;
constexpr float kQuestionScale = 0.9f;
// A countdown sits in the lower right like a badge, so the bubble's own mark stays readable.
constexpr engine::Vector2 kCountdownPlace{11, -10};

// The board spans the walls, from the bottom of the screen up to the roof.
constexpr float kScreenBottom = -480.0f;
constexpr int kWallWidth = 30;
constexpr int kRoofHeight = 26;

// Takes over the parent's layer, so parent must not be null. The position is local to it.
GameObject* Child(engine::Engine& e, const char* name, engine::Transform* parent, Vector2 at = {}) {
  GameObject* o = e.CreateObject(name, parent);
  o->layer = parent->gameObject().layer;
  o->transform().localPosition = {at.x, at.y, 0};
  return o;
}

engine::UISprite* Picture(engine::Engine& e, const char* name, engine::Transform* parent,
                          std::string_view sprite, Vector2 at, int w, int h, int depth,
                          engine::Pivot pivot = engine::Pivot::Center) {
  auto* s = Child(e, name, parent, at)->AddComponent<engine::UISprite>();
  s->spriteName = std::string(sprite);
  s->SetDimensions(w, h);
  s->depth = depth;
  s->pivot = pivot;
  return s;
}

// Skips the call when nothing changes, since the sync methods run this every frame.
void SetActive(GameObject& o, bool on) {
  if (o.activeSelf() != on) o.SetActive(on);
}

// Keeps the z the object already has and writes only a changed position.
void Place(engine::Transform& t, Vector2 at) {
  Vector3 p{at.x, at.y, t.localPosition.z};
  if (!(t.localPosition == p)) t.localPosition = p;
}

}  // namespace

BoardDisplay::BoardDisplay(GameObject& board, uint64_t seed)
    : state_(seed), palette_(std::make_shared<Bubble::Palette>(BoardPalette())) {
  Build(board);
  // Comes after Build, which creates the effects. The altered seed gives them a different starting
  // point from state_.
  if (BoardEffects* fx = effects_.Get()) fx->random.Seed(seed ^ 0x5bd1e995u);
}

BoardDisplay::~BoardDisplay() = default;

// One entry serves all bubbles: the kind number indexes the sprite list and the material list
// alike, so both must keep the order of kSpriteNames.
Bubble::Palette BoardDisplay::BoardPalette() {
  Bubble::Attribute entry;
  entry.spriteNames.assign(kSpriteNames.begin(), kSpriteNames.end());
  // A burst takes the colour of the bubble it comes from.
  entry.particleMaterialList = entry.spriteNames;
  return {entry};
}

// The effects component is created before the bubbles because each grid bubble is given a pointer
// to it.
void BoardDisplay::Build(GameObject& board) {
  engine::Engine& e = board.engine();
  GameObject* root = Child(e, "Display", &board.transform());
  root_ = root;
  root->AddComponent<engine::UIPanel>();
  BuildFrame(&root->transform());

  GameObject* cells = Child(e, "Bubbles", &root->transform());
  GameObject* copies = Child(e, "FallBubbles", &root->transform());
  GameObject* fx = Child(e, "Effects", &root->transform());
  auto* effects = fx->AddComponent<BoardEffects>();
  effects_ = effects;
  for (int y = 0; y < metrics::kRows; ++y) {
    for (int x = 0; x < metrics::kColumns; ++x) {
      std::string name = "Bubble_" + std::to_string(x) + "_" + std::to_string(y);
      // The cell and its copy share name, index and place, so an event's coordinates find either
      // one.
      for (bool copy : {false, true}) {
        Bubble* b = Bubble::Create(e, name, &(copy ? copies : cells)->transform(),
                                   copy ? kCopyDepth : kCellDepth, palette_);
        if (!copy) b->SetType(0);
        b->indexX = x;
        b->indexY = y;
        b->effects = effects;
        Place(b->transform(), metrics::CellPosition(x, y));
        // Everything starts hidden: SyncCells shows the cells in use, StartCopy the copies.
        b->gameObject().SetActive(false);
        if (copy) {
          auto* sound = b->gameObject().AddComponent<engine::AudioSource>();
          sound->clip = "BubbleFall";
          b->fallSound = sound;
        }
        (copy ? copies_ : cells_)[CellIndex(x, y)] = b;
      }
    }
  }

  // The pivot stands on the launch point with the sprite 22 units above it, so turning the pivot
  // swings the launcher around that point.
  GameObject* archery = Child(e, "ArcheryPivot", &root->transform(), metrics::kNextBubblePos);
  archery_ = archery;
  archerySprite_ =
      Picture(e, "Sprite", &archery->transform(), "archery1", {0, 22}, 72, 112, kArcheryDepth);
  stockSprite_ = Picture(e, "StockFrame", &root->transform(), "stock1", metrics::kNextNextBubblePos,
                         62, 62, kStockFrameDepth);
  next_ = Bubble::Create(e, "NextBubble", &root->transform(), kLoadedDepth, palette_);
  nextNext_ = Bubble::Create(e, "NextNextBubble", &root->transform(), kStockDepth, palette_);
  buffer_ = Bubble::Create(e, "NextBubbleBuff", &root->transform(), kBufferDepth, palette_);
  for (Bubble* b : {next_.Get(), nextNext_.Get(), buffer_.Get()}) b->effects = effects;
  Place(next_.Get()->transform(), metrics::kNextBubblePos);
  Place(nextNext_.Get()->transform(), metrics::kNextNextBubblePos);
  Place(buffer_.Get()->transform(), metrics::kNextBubblePos);
  // Stays hidden until a Supplemented event or the logic's own shown flag brings it up.
  buffer_.Get()->gameObject().SetActive(false);

  effects->BuildPool(kSparkDepth);
}

// Fits the frame to the playing field's metrics, so moving a wall or the roof there moves the
// pictures too.
void BoardDisplay::BuildFrame(engine::Transform* parent) {
  engine::Engine& e = parent->gameObject().engine();
  const float w = metrics::kWallX, roof = metrics::kRoofY;
  const int height = static_cast<int>(roof - kScreenBottom);
  const float mid = (roof + kScreenBottom) / 2;
  // The back reaches under the walls and the roof and below the screen, so only its face shows.
  const float backTop = roof + kRoofHeight / 2.0f, backBottom = kScreenBottom - 40;
  Picture(e, "Back", parent, kBoardBackSprite, {0, (backTop + backBottom) / 2},
          static_cast<int>(2 * w + 2 * kWallWidth), static_cast<int>(backTop - backBottom),
          kBackDepth);
  // The right pivot puts the inner edge on the wall line and lets the thickness grow outwards; the
  // other wall mirrors this. Centred on mid, the extra 26 of height adds 13 above the roof line
  // and 13 below the screen.
  Picture(e, "Wall_Left", parent, kWallSprite, {-w, mid}, kWallWidth, height + kRoofHeight,
          kFrameDepth, engine::Pivot::Right);
  Picture(e, "Wall_Right", parent, kWallSprite, {w, mid}, kWallWidth, height + kRoofHeight,
          kFrameDepth, engine::Pivot::Left);
  Picture(e, "Roof", parent, kRoofSprite, {0, roof}, static_cast<int>(2 * w + 2 * kWallWidth),
          kRoofHeight, kFrameDepth, engine::Pivot::Bottom);
  Picture(e, "Floor", parent, kFloorSprite, {0, metrics::kFallFloorY}, static_cast<int>(2 * w), 6,
          kFrameDepth, engine::Pivot::Top);
}

// Null for an index out of range and for a dot whose object is gone.
Bubble* BoardDisplay::rayBubble(int i) const {
  return i >= 0 && i < static_cast<int>(dots_.size()) ? dots_[i].Get() : nullptr;
}

void BoardDisplay::Present(const BoardLogic& logic, const BoardEvents& events, float dt,
                           double timeSinceStart) {
  // Runs first because the handlers and sync methods below read this frame's rotation, launcher
  // turn and dot scale from state_.
  state_.Present(logic, events, dt, timeSinceStart);
  if (!root_.Get()) return;
  for (const BoardEvent& e : events) Handle(logic, e);
  // The flight's end is found by comparing with the last frame, so the hit sounds once per shot.
  if (wasFlying_ && !logic.shotFlying()) {
    if (BoardEffects* fx = effects_.Get()) fx->PlaySound("BubbleHit");
  }
  wasFlying_ = logic.shotFlying();
  SyncCells(logic);
  SyncShooter(logic);
  SyncDots(logic);
}

// Restarts the cell's copy with the event's kind and place, as a fall or as a pop. Returns null
// when the event is off the grid or the copy is gone.
Bubble* BoardDisplay::StartCopy(const BoardEvent& e, bool fall) {
  if (!InGrid(e.x, e.y)) return nullptr;
  Bubble* c = copies_[CellIndex(e.x, e.y)].Get();
  if (!c) return nullptr;
  // A copy may still be playing its last pop or fall: that ends here, without its completion.
  c->ResetPictures();
  Place(c->transform(), e.position);
  c->ChangeBubbleColor(e.kind);
  // A falling diamond bubble keeps its mark on the way down; a popped one loses it.
  if (fall && e.diamond) {
    c->ShowOverlay(kTargetMarkSprite, kTargetMarkScale);
  } else {
    c->HideOverlay();
  }
  c->soundFlag = e.sound;
  c->status = Status::Wait;
  // Switched on before the tween starts, since the copy may be inactive from the build.
  SetActive(c->gameObject(), true);
  if (fall) {
    c->FallTweenStart();
  } else {
    c->ReleaseTweenStart(state_.fallBubble(e.x, e.y).toRotation);
  }
  return c;
}

// Turns one event into its animation. Colours and resting places are left to the sync methods that
// run afterwards.
void BoardDisplay::Handle(const BoardLogic& logic, const BoardEvent& e) {
  BoardEffects* fx = effects_.Get();
  Bubble *next = next_.Get(), *stock = nextNext_.Get(), *buffer = buffer_.Get();
  const Vector2 toStock = metrics::kNextNextBubblePos - metrics::kNextBubblePos;
  switch (e.type) {
    case EventType::Pop:
      // The burst depends on the copy, which also supplies the material name for the event's kind.
      if (Bubble* c = StartCopy(e, false); c && fx)
        fx->PlayParticle(e.position, std::string(c->ParticleMaterial(e.kind)));
      break;
    case EventType::Fall:
      StartCopy(e, true);
      break;
    case EventType::Particle:
      // A burst alone: the cell's bubble is used just to look up the material and is not changed.
      if (Bubble* b = InGrid(e.x, e.y) ? cells_[CellIndex(e.x, e.y)].Get() : nullptr; b && fx)
        fx->PlayParticle(e.position, std::string(b->ParticleMaterial(e.kind)));
      break;
    case EventType::StarParticle:
      if (fx) fx->PlayParticle(logic.shotPosition(), std::string(kStarSprite));
      break;
    case EventType::Fired:
      // A swap still running ends here, because next_ itself follows the shot from now on.
      if (next) next->SwapTweenStop();
      if (stock) stock->SwapTweenStop();
      break;
    case EventType::Swapped:
      if (next && stock) {
        next->SwapTweenStop();
        stock->SwapTweenStop();
        // Each sprite starts at the other bubble's place and slides home to 0, 0. If the stock lay
        // 60 to the left, toStock.x would be -60: the loaded sprite starts at -60 and the stock
        // sprite at +60.
        if (auto* s = next->sprite.Get()) s->transform().localPosition = {toStock.x, toStock.y, 0};
        if (auto* s = stock->sprite.Get())
          s->transform().localPosition = {-toStock.x, -toStock.y, 0};
        next->SwapTweenStart(0, 0);
        stock->SwapTweenStart(0, 0);
      }
      break;
    case EventType::Supplemented:
      if (buffer) {
        SetActive(buffer->gameObject(), true);
        buffer->SwapTweenStop();
        // The buffer object rests at the launch point; its sprite starts over the stock and slides
        // from there, as if the stock bubble moved up.
        if (auto* s = buffer->sprite.Get())
          s->transform().localPosition = {toStock.x, toStock.y, 0};
        buffer->SwapTweenStart(0, 0);
      }
      break;
    case EventType::Reloaded:
      if (buffer) buffer->SwapTweenStop();
      if (next) next->SwapTweenStop();
      if (stock) stock->SwapTweenStop();
      break;
  }
}

// cells_ and the logic's bubbles share one index. Hidden cells are skipped after being switched
// off, so their pictures stay stale until they are shown again.
void BoardDisplay::SyncCells(const BoardLogic& logic) {
  for (int i = 0; i < metrics::kCells; ++i) {
    Bubble* b = cells_[i].Get();
    if (!b) continue;
    const BoardCell& c = logic.bubbles[i];
    SetActive(b->gameObject(), c.shown);
    if (!c.shown) continue;
    // A stone's crack is its own picture, outside the palette.
    if (c.cracked && IsStone(c.bubbleColor)) {
      // The kind is set directly because ChangeBubbleColor would go through the palette, which has
      // no cracked picture. The name table is offset by one: colour 2 reads entry 3.
      b->bubbleColor = c.bubbleColor;
      b->ShowSprite(kSpriteBreakStoneNames[StoneColor(c.bubbleColor) + 1]);
    } else {
      b->ChangeBubbleColor(c.bubbleColor);
    }
    switch (c.overlay) {
      case Overlay::None:
        b->HideOverlay();
        break;
      case Overlay::TargetMark:
        // The cell's scale multiplies the base size, so 1.0 shows the mark at 0.62.
        b->ShowOverlay(kTargetMarkSprite, kTargetMarkScale * c.overlayScale);
        break;
      case Overlay::Question:
        b->ShowOverlay(kQuestionSprite, kQuestionScale * c.overlayScale);
        break;
      case Overlay::Countdown:
        // The number is part of the sprite name, so each count that can appear needs its own
        // picture.
        b->ShowOverlay(std::string(kCountdownPrefix) + std::to_string(c.overlayCount),
                       c.overlayScale, kCountdownPlace);
        break;
    }
  }
}

void BoardDisplay::SyncShooter(const BoardLogic& logic) {
  auto show = [](Bubble* b, const ShooterBubble& s, Vector2 at) {
    if (!b) return;
    SetActive(b->gameObject(), s.shown);
    Place(b->transform(), at);
    b->ChangeBubbleColor(s.bubbleColor);
  };
  // One object is both the loaded bubble and the flying shot, so it is placed at the shot's
  // position. Swap tweens move its sprite child and are not disturbed by this.
  show(next_.Get(), logic.nextBubble, logic.shotPosition());
  // Has to follow show, which has just set the picture of the plain kind.
  if (Bubble* next = next_.Get(); next && logic.starBubbleFlag) next->ShowSprite(kStarSprite);
  show(nextNext_.Get(), logic.nextNextBubble, metrics::kNextNextBubblePos);
  show(buffer_.Get(), logic.nextBubbleBuff, metrics::kNextBubblePos);

  if (GameObject* a = archery_.Get()) {
    Vector3 turn{0, 0, state_.archery().degrees()};
    // The turn and the sprite names below are written only when they differ from what is already
    // shown.
    if (!(a->transform().localEulerAngles == turn)) a->transform().localEulerAngles = turn;
  }
  if (engine::UISprite* s = archerySprite_.Get()) {
    std::string name = state_.archery().spriteName();
    if (s->spriteName != name) s->spriteName = name;
  }
  if (engine::UISprite* s = stockSprite_.Get()) {
    std::string name = state_.archery().stockSpriteName();
    if (s->spriteName != name) s->spriteName = name;
  }
}

// The dots are a pool that grows to the largest budget seen and never shrinks; a smaller budget
// leaves the rest hidden.
void BoardDisplay::SyncDots(const BoardLogic& logic) {
  GameObject* root = root_.Get();
  while (root && dots_.size() < logic.rayBubbles.size()) {
    Bubble* d =
        Bubble::Create(root->engine(), "RayBubble", &root->transform(), kDotDepth, palette_);
    d->gameObject().SetActive(false);
    dots_.push_back(d);
  }
  for (size_t i = 0; i < dots_.size(); ++i) {
    Bubble* d = dots_[i].Get();
    if (!d) continue;
    // The pool can be longer than the logic's list, so the index is checked before the flag is
    // read.
    bool shown = i < logic.rayBubbleShown.size() && logic.rayBubbleShown[i];
    SetActive(d->gameObject(), shown);
    if (!shown) continue;
    Place(d->transform(), logic.rayBubbles[i]);
    // Dots take the loaded bubble's colour, so they change along with a swap.
    d->ChangeBubbleColor(logic.nextBubble.bubbleColor);
    float k = state_.RayDotScale(static_cast<int>(i));
    if (auto* s = d->sprite.Get()) s->transform().localScale = {k, k, 1};
  }
}

}  // namespace bubble
