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

engine::UISprite* BlockSpriteView::cageSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].cage) : nullptr;
}

engine::UISprite* BlockSpriteView::lockFieldSprite(int cell) const {
  return cell >= 0 && cell < static_cast<int>(cells_.size()) ? Shown(cells_[cell].field) : nullptr;
}

engine::UISprite* BlockSpriteView::blackHoleSprite(size_t hole) const {
  return hole < blackHoles_.size() ? Shown(blackHoles_[hole]) : nullptr;
}

engine::UISprite* BlockSpriteView::gaugeFace(size_t place) const {
  if (place >= gauges_.size()) return nullptr;
  const engine::GameObject* node = gauges_[place].node.Get();
  return node && node->activeSelf() ? Shown(gauges_[place].face) : nullptr;
}

engine::UISprite* BlockSpriteView::gaugeBar(size_t place) const {
  if (place >= gauges_.size()) return nullptr;
  const engine::GameObject* node = gauges_[place].node.Get();
  return node && node->activeSelf() ? Shown(gauges_[place].fill) : nullptr;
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
    cells_[i].cage = Picture(*cell, "RebornLockSprite", size, kDepth + 3);
    cells_[i].field = Picture(*cell, "LockFieldSprite", size, kDepth + 4);
    for (auto* s : {cells_[i].line.Get(), cells_[i].lineX.Get(), cells_[i].lineY.Get(),
                    cells_[i].lock2.Get(), cells_[i].cage.Get(), cells_[i].field.Get()})
      s->gameObject().SetActive(false);
  }
  // The gauges stand in a row over the board's top left, each one made like the template.
  engine::GameObject* row = board->engine().CreateObject("BossGauges", &root->transform());
  row->layer = board->layer;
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
  state_.Present(logic, events, dt);
  if (cells_.size() != logic.blocks.size()) Build(logic);
  const auto& pieces = state_.pieces();
  for (size_t i = 0; i < cells_.size() && i < pieces.size(); ++i) {
    const PieceDisplay& d = pieces[i];
    Show(cells_[i].background.Get(), d.background ? d.backgroundName : "");
    Show(cells_[i].plate.Get(), d.plateName);
    Show(cells_[i].piece.Get(), d.spriteName, d.tint);
    Show(cells_[i].overlay.Get(), d.overlayName);
    Show(cells_[i].cage.Get(), d.cageName);
    if (engine::UISprite* cage = Shown(cells_[i].cage))
      cage->transform().localPosition = {d.offset.x, d.offset.y, -3};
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
  PresentLockFields(logic);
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

// Each door still locked lays its area pictures over its cells, half see-through so the held
// blocks stay in sight; a picture hidden at a merge or moved to another door shows only there.
void BlockSpriteView::PresentLockFields(const BlockBoard& logic) {
  fieldNames_.assign(cells_.size(), nullptr);
  for (const doors::LockDoor& door : logic.lockDoorList)
    for (const doors::LockFieldSprite& f : door.lockFieldSpriteList)
      if (f.active && f.parent == door.name && f.cell >= 0 &&
          f.cell < static_cast<int>(fieldNames_.size()))
        fieldNames_[static_cast<size_t>(f.cell)] = &f.spriteName;
  static const std::string none;
  for (size_t i = 0; i < cells_.size(); ++i)
    Show(cells_[i].field.Get(), fieldNames_[i] ? *fieldNames_[i] : none, {1, 1, 1, 0.55f});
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
  const int size = static_cast<int>(logic.blockOffsetX);
  for (size_t i = 0; i < logic.bossGauges.size(); ++i) {
    if (i == gauges_.size()) gauges_.push_back(MakeGauge("BossGauge", size));
    GaugeSprites& g = gauges_[i];
    engine::GameObject* node = g.node.Get();
    if (!node) continue;
    const BossGauge& gauge = logic.bossGaugeStore[static_cast<size_t>(logic.bossGauges[i])];
    if (!node->activeSelf()) node->SetActive(true);
    node->transform().localPosition = gauge.position;
    Show(g.face.Get(), gauge.face);
    if (engine::UISprite* bar = g.fill.Get()) bar->fillAmount = gauge.fill;
  }
  for (size_t i = logic.bossGauges.size(); i < gauges_.size(); ++i)
    if (engine::GameObject* node = gauges_[i].node.Get(); node && node->activeSelf())
      node->SetActive(false);
}

}  // namespace blocks
