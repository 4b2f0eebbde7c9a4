// A piece's own state: its kind and colour, life and boss gauge, plate, cage and motion state.
#include <algorithm>

#include "blocks/BlockBoard.h"
#include "foundation/Debug.h"

namespace blocks {

// Centres the grid on the origin with row 0 at the top. With 9 by 11 cells of 10 units, cell (0,
// 0) lands at (-40, 50) and cell (4, 5) at (0, 0). The 2.0f keeps the half cell when a count is
// even: with 8 columns, column 3 lies at -5.
engine::Vector3 BlockBoard::CellPosition(int x, int y) const {
  return {(x - (blockTotalX - 1) / 2.0f) * blockOffsetX,
          -(y - (blockTotalY - 1) / 2.0f) * blockOffsetY, 0};
}

void BlockBoard::SetStatus(int cell, Status s) {
  Block& b = blocks[cell];
  // A wait already running is kept, so setting Fall again does not start the delay over.
  if (s == Status::Fall && b.fallWaitTimer <= 0) b.fallWaitTimer = kFallDelay;
  b.statusValue = s;
}

// The type is written before SetLife is called, because SetLife finds the kind through the cell
// and would otherwise work on the old one. Without initLifeFlag the piece keeps its life and
// count, yet SetLife still runs, which brings a boss kind's gauge up to date.
void BlockBoard::SetType(int cell, int type, bool spriteChangeFlag, bool initLifeFlag) {
  if (type < 0 || type >= Total) {
    Debug::LogError("block kind out of range: " + std::to_string(type));
    return;
  }
  Block& b = blocks[cell];
  b.type = type;
  const Attribute& k = blockAttributeList[type];
  if (b.blockColor >= static_cast<int>(k.spriteNames.size())) b.blockColor = 0;
  if (k.onlyColor != -1) b.blockColor = k.onlyColor;
  if (initLifeFlag) b.timeBombCount = k.timeBombCount;
  if (spriteChangeFlag) {
    ChangeBlockColor(cell, b.blockColor);
    // The kind's resting glow, in the piece's colour.
    const auto& glow = k.bonusParticleMaterialList;
    if (glow.empty()) {
      b.bonusParticlePlaying = false;
    } else if (b.blockColor < static_cast<int>(glow.size())) {
      b.bonusParticleMaterial = glow[static_cast<size_t>(b.blockColor)];
      b.bonusParticlePlaying = true;
    }
  }
  SetLife(cell, initLifeFlag ? k.lifePoint : b.lifePoint);
}

void BlockBoard::ChangeBlockColor(int cell, int color) {
  blocks[cell].blockColor = color;
}

void BlockBoard::SetLife(int cell, int point) {
  Block& b = blocks[cell];
  b.lifePoint = point;
  const Attribute& k = kind(cell);
  if (!k.bossFlag) return;
  Attribute& rec = blockAttributeList[b.type];
  // The gauge shows the picture the boss has now: a colour boss wears its own colour's picture.
  if (rec.bossGauge < 0) rec.bossGauge = CreateBossGauge(k.Picture(b.blockColor), cell);
  if (rec.bossGauge < 0 || rec.bossGauge >= static_cast<int>(bossGaugeStore.size())) {
    Debug::Log(std::to_string(b.indexX) + "," + std::to_string(b.indexY) + "," + TypeName(b.type));
    return;
  }
  BossGauge& g = bossGaugeStore[rec.bossGauge];
  g.fill = k.lifePoint > 0 ? static_cast<float>(b.lifePoint) / k.lifePoint : 0;
  if (b.lifePoint > 0) return;
  // A beaten boss leaves the row of ids, but its entry stays in bossGaugeStore, so the other ids
  // remain valid indexes. The rest close up from the left; a repeated call at zero life finds no
  // id and returns.
  auto it = std::find(bossGauges.begin(), bossGauges.end(), rec.bossGauge);
  if (it == bossGauges.end()) return;
  bossGauges.erase(it);
  for (size_t i = 0; i < bossGauges.size(); ++i)
    bossGaugeStore[bossGauges[i]].position = {static_cast<float>(i) * bossGaugeSpanX, 0, 0};
}

int BlockBoard::CreateBossGauge(const std::string& faceSpriteName, int cell) {
  BossGauge g;
  g.kind = blocks[cell].type;
  g.face = faceSpriteName;
  bossGaugeStore.push_back(g);
  int id = static_cast<int>(bossGaugeStore.size()) - 1;
  bossGauges.push_back(id);
  if (bossGauges.size() > 1)
    for (size_t i = 0; i < bossGauges.size(); ++i)
      bossGaugeStore[bossGauges[i]].position = {static_cast<float>(i) * bossGaugeSpanX, 0, 0};
  return id;
}

void BlockBoard::TypeRandom(int cell) {
  SetType(cell, Normal, true, true);
  // Each kind with a nonzero probability takes one draw, and a later hit overwrites an earlier
  // one, so the order of the kinds decides both the winner and how the random stream is used.
  for (int k = 0; k < Total; ++k) {
    int p = blockAttributeList[k].autoCreateProbability;
    if (p != 0 && random.Range(0, p) == 0) SetType(cell, k, true, true);
  }
}

void BlockBoard::SetPlateLife(int cell, int point) {
  Block& b = blocks[cell];
  int old = b.plateLife;
  b.plateLife = point;
  if (point <= 0 && old >= 1 && !b.loopPlateFlag) b.plateShown = false;
  if (point >= 1 || b.loopPlateFlag) b.plateShown = true;
  if (b.plateLife < 0) b.plateLife = 0;
}

// A loop plate without life takes the point with its sign turned: -1 makes its life 1, and the
// next -1 puts it back to 0. A plate at life 3 that loses 1 drops to 2 and returns without an
// effect.
void BlockBoard::AddPlateLife(int cell, int point) {
  Block& b = blocks[cell];
  if (b.plateLife >= 1) {
    b.plateLife += point;
    if (b.plateLife > 0) return;
    if (b.loopPlateFlag && plateChangeFlag) {
      --loopPlateTotal;
    } else {
      --plateTotal;
      b.plateShown = false;
    }
    Emit(EffectType::PlateBreak, cell);
  } else {
    b.plateLife += b.loopPlateFlag ? -point : point;
    if (b.plateLife >= 1) b.plateShown = true;
    if (b.loopPlateFlag && plateChangeFlag) ++loopPlateTotal;
  }
  if (b.plateLife < 0) b.plateLife = 0;
}

void BlockBoard::RebornCount(int cell, int count) {
  Block& b = blocks[cell];
  if (!b.rebornLockFlag) return;
  // Only a kind with inRebornLockFlag may have its cage level raised; for the others it can stay
  // or go down. Level 3 alone bars falling and swapping.
  if (count > b.rebornCount && !kind(cell).inRebornLockFlag) return;
  b.rebornCount = std::clamp(count, 0, 3);
  bool closed = b.rebornCount == 3;
  b.fallFlagCustom = b.swapPossibleCustom = !closed;
}

void BlockBoard::SetLockDoorSprite(int cell, const std::string& spriteName) {
  Block& b = blocks[cell];
  b.lockDoorSprite = spriteName;
  b.lockDoorFlag = !spriteName.empty();
}

// True means a line shift leaves the piece alone. Swappable kinds and the four listed ones ride
// unless they are caged at level 3.
bool BlockBoard::CheckNotLineMoveType(int cell) const {
  const Block& b = blocks[cell];
  if (kind(cell).swapPossible) return b.rebornCount == 3;
  switch (b.type) {
    case Hinder:
    case Hinder2:
    case Lock:
    case EatBlock:
      return b.rebornCount == 3;
    default:
      return true;
  }
}

void BlockBoard::Emit(EffectType type, int cell) {
  EmitAs(type, cell, blocks[cell].type);
}

void BlockBoard::EmitAs(EffectType type, int cell, int kind) {
  const Block& b = blocks[cell];
  // A piece's own burst plays in the material it has as it is asked for.
  events_.push_back({type, b.indexX, b.indexY, kind, b.blockColor,
                     type == EffectType::Particle ? b.particleMaterial : Material{}});
}

}  // namespace blocks
