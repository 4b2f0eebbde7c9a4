#include "blocks/BlockSpriteView.h"

#include "engine/Engine.h"

namespace blocks {

namespace {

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

void BlockSpriteView::Build(const BlockBoard& logic) {
  engine::GameObject* board = board_.Get();
  if (!board) return;
  engine::GameObject* root = board->engine().CreateObject("Display", &board->transform());
  root->layer = board->layer;
  const int size = static_cast<int>(logic.blockOffsetX);
  cells_.resize(logic.blocks.size());
  for (size_t i = 0; i < logic.blocks.size(); ++i) {
    const Block& b = logic.blocks[i];
    std::string name = "Block" + std::to_string(b.indexY) + "_" + std::to_string(b.indexX);
    engine::GameObject* cell = board->engine().CreateObject(name, &root->transform());
    cell->layer = board->layer;
    cell->transform().localPosition = logic.CellPosition(b.indexX, b.indexY);
    cells_[i].background = Picture(*cell, "Background", size, 0);
    cells_[i].plate = Picture(*cell, "Plate", size, 1);
    cells_[i].piece = Picture(*cell, "Sprite", size, 2);
    cells_[i].overlay = Picture(*cell, "HideSprite", size, 3);
  }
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
    for (engine::UISprite* s : {cells_[i].piece.Get(), cells_[i].overlay.Get()}) {
      if (!s || !s->gameObject().activeSelf()) continue;
      engine::Transform& t = s->transform();
      t.localPosition = {d.offset.x, d.offset.y, s == cells_[i].overlay.Get() ? -2.0f : 0.0f};
      t.localScale = {d.scale.x, d.scale.y, 1};
      t.localEulerAngles = {0, 0, d.rotation};
    }
  }
}

}  // namespace blocks
