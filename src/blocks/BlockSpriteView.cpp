#include "blocks/BlockSpriteView.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "engine/Engine.h"

namespace blocks {

namespace {

// An overlay over a picture is drawn smaller, so the colour under a mark stays in sight.
constexpr float kOverlayScale = 0.6f;

engine::UISprite* Picture(engine::GameObject& parent, const std::string& name, int size,
                          int depth) {
  engine::GameObject* o = parent.engine().CreateObject(name, &parent.transform());
  o->layer = parent.layer;
  auto* s = o->AddComponent<engine::UISprite>();
  s->SetDimensions(size, size);
  s->depth = depth;
  return s;
}

void Show(engine::UISprite* s, const std::string& name,
          engine::Color tint = engine::Color::White()) {
  if (!s) return;
  bool on = !name.empty();
  if (s->gameObject().activeSelf() != on) s->gameObject().SetActive(on);
  if (!on) return;
  if (s->spriteName != name) s->spriteName = name;
  s->color = tint;
}

}  // namespace

BlockSpriteView::BlockSpriteView(engine::GameObject& board, uint64_t seed)
    : state_(seed), board_(&board) {}

engine::UISprite* BlockSpriteView::pieceSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].piece.Get() : nullptr;
}

engine::UISprite* BlockSpriteView::overlaySprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? cells_[cell].overlay.Get() : nullptr;
}

namespace {

engine::UISprite* Shown(const engine::Handle<engine::UISprite>& h) {
  engine::UISprite* s = h.Get();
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

engine::UISprite* BlockSpriteView::blackHoleSprite(size_t hole) const {
  return hole < blackHoles_.size() ? Shown(blackHoles_[hole]) : nullptr;
}

engine::UISprite* BlockSpriteView::gaugeFace(size_t place) const {
  return place < gauges_.size() && gauges_[place].face.Get() &&
                 gauges_[place].face.Get()->gameObject().activeSelf()
             ? gauges_[place].face.Get()
             : nullptr;
}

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
    cells_[i].line = Picture(*cell, "LineSprite", size, kDepth + 1);
    cells_[i].piece = Picture(*cell, "Sprite", size, kDepth + 2);
    cells_[i].overlay = Picture(*cell, "HideSprite", size, kDepth + 3);
    cells_[i].lineX = Picture(*cell, "LineXSprite", size * 3 / 8, kDepth + 3);
    cells_[i].lineY = Picture(*cell, "LineYSprite", size * 3 / 8, kDepth + 3);
    cells_[i].lock2 = Picture(*cell, "Lock2Sprite", size / 2, kDepth + 3);
    for (auto* s : {cells_[i].line.Get(), cells_[i].lineX.Get(), cells_[i].lineY.Get(),
                    cells_[i].lock2.Get()})
      s->gameObject().SetActive(false);
  }
  hint_ = Picture(*root, "HintMark", size, kDepth + 5);
  hint_.Get()->spriteName = "hint_mark";
  hint_.Get()->SetDimensions(size / 2, size);
  hint_.Get()->gameObject().SetActive(false);
}

void BlockSpriteView::Present(const BlockBoard& logic, const BlockEvents& events, float dt) {
  state_.Present(logic, events, dt);
  if (cells_.size() != logic.blocks.size()) Build(logic);
  const auto& pieces = state_.pieces();
  for (size_t i = 0; i < cells_.size() && i < pieces.size(); ++i) {
    const PieceDisplay& d = pieces[i];
    Show(cells_[i].background.Get(), d.background ? d.backgroundName : "");
    Show(cells_[i].plate.Get(), d.plateName);
    Show(cells_[i].piece.Get(), d.spriteName, d.tint);
    Show(cells_[i].overlay.Get(), d.overlayName);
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
  PresentMarks(logic);
  PresentBlackHoles(logic);
  PresentEffects(logic, events);
  PresentGauges(logic);
}

// A mover's cells show its marking under the piece and an arrow on the edge the content leaves
// by (the arrow pictures point up; a turn makes them point along the shift). A direction lock
// shows its mark over the piece, turning toward the axis it lets through.
void BlockSpriteView::PresentMarks(const BlockBoard& logic) {
  const float half = logic.blockOffsetX * 0.5f;
  for (size_t i = 0; i < cells_.size() && i < logic.blocks.size(); ++i) {
    const Block& b = logic.blocks[i];
    CellSprites& c = cells_[i];
    const bool rides = b.lineFlag && !logic.CheckNotLineMoveType(static_cast<int>(i));
    Show(c.line.Get(), rides ? (b.squareLine ? kRingMarking : kLineMarking) : "");
    const std::string arrow = b.squareLine ? logic.art.spriteNameSquareLineArrow : kLineArrow;
    Show(c.lineX.Get(), rides && b.lineXFlag ? arrow : "");
    Show(c.lineY.Get(), rides && b.lineYFlag ? arrow : "");
    if (engine::UISprite* s = Shown(c.lineX)) {
      s->transform().localPosition = {b.lineXMirror ? -half : half, 0, -3};
      s->transform().localEulerAngles = {0, 0, b.lineXMirror ? 90.0f : -90.0f};
    }
    if (engine::UISprite* s = Shown(c.lineY)) {
      s->transform().localPosition = {0, b.lineYMirror ? -half : half, -3};
      s->transform().localEulerAngles = {0, 0, b.lineYMirror ? 180.0f : 0.0f};
    }
    Show(c.lock2.Get(), b.lock2Flag ? kLock2Mark : "");
    if (engine::UISprite* s = Shown(c.lock2)) {
      // Each step eases 0.2 of the way to the allowed axis, the short way round.
      const float target = 90.0f * static_cast<float>(b.lock2AngleTypeValue);
      if (target - c.lock2Angle > 180) c.lock2Angle += 360;
      if (c.lock2Angle - target > 180) c.lock2Angle -= 360;
      c.lock2Angle += (target - c.lock2Angle) * 0.2f;
      s->transform().localPosition = {b.blockPosValue.x, b.blockPosValue.y, -4};
      s->transform().localEulerAngles = {0, 0, c.lock2Angle};
    }
  }
}

// The black holes drift over the board in its own units, each turning as it goes.
void BlockSpriteView::PresentBlackHoles(const BlockBoard& logic) {
  engine::GameObject* root = root_.Get();
  if (!root) return;
  const int size = static_cast<int>(logic.blackHoleScaleHalf * 2);
  for (size_t i = 0; i < logic.blackHoleList.size(); ++i) {
    if (i == blackHoles_.size())
      blackHoles_.emplace_back(Picture(*root, "BlackHole", size, kDepth + 5));
    const BlackHole& h = logic.blackHoleList[i];
    engine::UISprite* s = blackHoles_[i].Get();
    Show(s, h.spriteName);
    if (!s) continue;
    s->transform().localPosition = {h.position.x, h.position.y, -12};
    s->transform().localEulerAngles = {0, 0, h.rotation};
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
  auto picture = [&](const BlockEvent& e, bool typeChange) {
    BlockPicture p;
    if (!logic.InGrid(e.x, e.y)) return p;
    const int cell = logic.CellIndex(e.x, e.y);
    engine::Vector3 at = logic.CellPosition(e.x, e.y);
    if (cell < static_cast<int>(pieces.size())) at = at + pieces[cell].offset;
    p.position = root->transform().TransformPoint(at);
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
        break;  // particle bursts
    }
  }
}

// One gauge per boss kind on the board: its face and a bar filled by the life left.
void BlockSpriteView::PresentGauges(const BlockBoard& logic) {
  engine::GameObject* root = root_.Get();
  if (!root) return;
  const float top = logic.blockTotalY * logic.blockOffsetY * 0.5f;
  const float size = logic.blockOffsetX;
  const float left = -(logic.blockTotalX - 1) * logic.blockOffsetX * 0.5f;
  for (size_t i = 0; i < logic.bossGauges.size(); ++i) {
    if (i == gauges_.size()) {
      GaugeSprites g;
      g.face = Picture(*root, "BossGauge", static_cast<int>(size), kDepth + 6);
      g.fill = Picture(*root, "BossGaugeBar", static_cast<int>(size), kDepth + 6);
      g.fill.Get()->SetDimensions(static_cast<int>(size * 0.8f), static_cast<int>(size * 0.25f));
      g.fill.Get()->type = engine::UISprite::Type::Filled;
      g.fill.Get()->fillDirection = engine::FillDirection::Horizontal;
      gauges_.push_back(g);
    }
    const BossGauge& gauge = logic.bossGaugeStore[static_cast<size_t>(logic.bossGauges[i])];
    const float x = left + gauge.position.x;
    Show(gauges_[i].face.Get(), gauge.face);
    Show(gauges_[i].fill.Get(), "boss_gauge_bar");
    gauges_[i].face.Get()->transform().localPosition = {x, top + size * 0.6f, 0};
    gauges_[i].fill.Get()->transform().localPosition = {x + size * 0.95f, top + size * 0.6f, 0};
    gauges_[i].fill.Get()->fillAmount = gauge.fill;
  }
  for (size_t i = logic.bossGauges.size(); i < gauges_.size(); ++i) {
    Show(gauges_[i].face.Get(), "");
    Show(gauges_[i].fill.Get(), "");
  }
}

}  // namespace blocks
