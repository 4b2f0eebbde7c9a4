#include "blocks/BlockSpriteView.h"

#include <algorithm>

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
    cells_[i].piece = Picture(*cell, "Sprite", size, kDepth + 2);
    cells_[i].overlay = Picture(*cell, "HideSprite", size, kDepth + 3);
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
  PresentEffects(logic);
  PresentGauges(logic);
}

// The flashes of releases and type changes: the piece's picture swelling as it fades.
void BlockSpriteView::PresentEffects(const BlockBoard& logic) {
  engine::GameObject* root = root_.Get();
  if (!root) return;
  const int size = static_cast<int>(logic.blockOffsetX);
  size_t used = 0;
  for (const ActiveEffect& fx : state_.effects()) {
    if (!fx.active || fx.spriteName.empty() || fx.TintAlpha() <= 0) continue;
    if (fx.type != EffectType::Release && fx.type != EffectType::TypeChange) continue;
    if (used == flashes_.size()) flashes_.emplace_back(Picture(*root, "Flash", size, kDepth + 4));
    engine::UISprite* s = flashes_[used++].Get();
    if (!s) continue;
    Show(s, fx.spriteName, {1, 1, 1, fx.TintAlpha()});
    const float grow = 1 + std::min(1.0f, fx.elapsed * 3);
    s->transform().localPosition = logic.CellPosition(fx.x, fx.y);
    s->transform().localScale = {grow, grow, 1};
  }
  for (size_t i = used; i < flashes_.size(); ++i) Show(flashes_[i].Get(), "");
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
