// The obstacles act between the player's moves: movers step, colour changers recolour, long
// swappers trade places; after a move count-downs tick, eaters eat and cages close; then the
// conveyors shift and the black holes pick their victims.
#include <algorithm>
#include <cmath>

#include "blocks/BlockBoard.h"

namespace blocks {

// Runs the board's own actions between moves. ComboPhase lets movers, colour changers and long
// swappers act first, then ticks the counts and gathers the eaters if the player has moved;
// EatBlockCheck reports when that move is dealt with, so that userSwapFlag can be cleared.
// LineMove and BlackHoleMove come last. A black hole swallows a piece through a chain of tweens,
// each naming its follow-up in BlackHoleStep, from StartBlackHoleTween to EndBlackHoleTween, while
// blackHoleAnimeNum counts the pieces being swallowed.
int BlockBoard::NeighbourInDirection(int cell, int direction) const {
  int x = blocks[cell].indexX, y = blocks[cell].indexY;
  // Directions 0 to 3 mean y - 1, y + 1, x - 1 and x + 1. Any other value would read outside these
  // tables.
  static const int dx[4] = {0, 0, -1, 1};
  static const int dy[4] = {-1, 1, 0, 0};
  x += dx[direction];
  y += dy[direction];
  return InGrid(x, y) ? CellIndex(x, y) : -1;
}

// The swapper bursts in its kind's material for its colour as it leaves; a kind with one
// material for every colour uses that one.
void BlockBoard::LongSwapBurst(int cell) {
  const auto& list = kind(cell).particleMaterialList;
  if (list.empty()) return;
  const int color = blocks[cell].blockColor;
  Emit(EffectType::Particle, cell);
  // The material is written to the last event, so Emit must have appended one just before. A
  // colour outside the list takes entry 0.
  events_.back().material =
      list[color >= 0 && color < static_cast<int>(list.size()) ? static_cast<size_t>(color) : 0];
}

// A piece whose count is 1 stays put, because the count-down later in the same phase may bring it
// to 0.
bool BlockBoard::TakesAutoSwap(int cell) const {
  const Block& b = blocks[cell];
  return b.statusValue == Status::Wait && kind(cell).swapPossible && b.swapPossibleCustom &&
         b.timeBombCount != 1;
}

void BlockBoard::ComboPhase() {
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = 0; y < blockTotalY; ++y) {
      const int p = CellIndex(x, y);
      if (kind(p).autoMoveFlag && blocks[p].statusValue == Status::Wait) {
        // These are ten random tries, not a search, so a mover with one free side may still stay
        // where it is.
        for (int t = 0; t < 10; ++t) {
          int n = NeighbourInDirection(p, random.Range(0, 4));
          if (n < 0 || !TakesAutoSwap(n)) continue;
          BlockSwap(p, n, true);
          SwapStart(p, n, true);
          SwapStart(n, p, true);
          break;
        }
      }
      if (kind(p).autoColorChangeFlag && blocks[p].statusValue == Status::Wait) {
        ChangeBlockColor(p, random.Range(0, static_cast<int>(kind(p).spriteNames.size())));
        Block& changed = blocks[p];
        changed.UpdateParticle(kind(p), art.particleMaterials);
        const auto& glow = kind(p).bonusParticleMaterialList;
        if (changed.blockColor < static_cast<int>(glow.size()))
          changed.bonusParticleMaterial = glow[static_cast<size_t>(changed.blockColor)];
        Emit(EffectType::Particle, p);
        // A new colour may complete a run, so the judge has to look again.
        judgeFlag = true;
      }
      if (kind(p).autoLongSwapFlag && blocks[p].statusValue == Status::Wait) {
        for (int t = 0; t < 10; ++t) {
          int ry = random.Range(0, blockTotalY);
          int rx = random.Range(0, blockTotalX);
          int n = CellIndex(rx, ry);
          if (!TakesAutoSwap(n)) continue;
          // The burst comes before the exchange because it reads kind and colour from p, which
          // holds another piece afterwards.
          LongSwapBurst(p);
          BlockSwap(p, n, true);
          SwapStart(p, n, true);
          SwapStart(n, p, true);
          break;
        }
      }
    }
  std::vector<int> eaters;
  if (userSwapFlag && !changeFlag) {
    bool bombWent = false;
    for (int x = 0; x < blockTotalX; ++x)
      for (int y = 0; y < blockTotalY; ++y) {
        const int p = CellIndex(x, y);
        Block& b = blocks[p];
        // No count moves while timeBlockBreakFlag is 1 or more. The flag is raised only after the
        // loop, so one bomb going off does not stop the others from ticking in the same pass.
        if (timeBlockBreakFlag < 1 && !b.releasePossibleStop && b.timeBombCount > 0) {
          --b.timeBombCount;
          if (b.timeBombCount == 0) {
            if (kind(p).restTouchTimeBombFlag) {
              if (hooks_) hooks_->RestTouchTimeBomb("1");
              Emit(EffectType::TimeBomb, p);
              ReleaseTweenStart(p, true, false);
              bombWent = true;
            } else if (kind(p).restTouchEnemyFlag) {
              if (hooks_) hooks_->RestTouchTimeBomb("1");
              // An enemy starts its count again from the kind's value, whereas a bomb is released.
              blocks[p].timeBombCount = kind(p).timeBombCount;
            }
          }
        }
        if (kind(p).eatFlag) eaters.push_back(p);
        RebornCount(p, blocks[p].rebornCount + 1);
      }
    if (bombWent) timeBlockBreakFlag = 2;
  }
  // Clearing the flag keeps a further phase from ticking and eating again for the same move.
  if (EatBlockCheck(eaters, false)) userSwapFlag = false;
  CheckEatBlockBreakFlag();
  LineMove();
  BlackHoleMove();
}

// At most one cell is eaten per call, however many eaters there are. A random eater gets ten tries
// at a neighbour; if all fail, it leaves this call's own copy of the list and another takes its
// turn. The result is true even when nothing was eaten, and false only when no eating was due.
bool BlockBoard::EatBlockCheck(std::vector<int> eaters, bool eatCreateFrag) {
  if (eatBlockBreakFlag || eatCreateFrag || !userSwapFlag) return false;
  const size_t rounds = eaters.size();
  for (size_t r = 0; r < rounds && !eaters.empty(); ++r) {
    int pick = random.Range(0, static_cast<int>(eaters.size()));
    int e = eaters[pick];
    if (!blocks[e].releasePossibleStop) {
      for (int t = 0; t < 10; ++t) {
        int n = NeighbourInDirection(e, random.Range(0, 4));
        if (n < 0) continue;
        const Attribute& k = kind(n);
        if (blocks[n].statusValue != Status::Wait || !k.swapPossible ||
            !blocks[n].swapPossibleCustom || k.enemyFlag || k.clearBlockFlag || k.inedibleFlag)
          continue;
        SetType(n, EatBlock, true, true);
        Emit(EffectType::Release, n);
        return true;
      }
    }
    eaters.erase(eaters.begin() + pick);
  }
  return true;
}

// Must run after EatBlockCheck. When a bomb sets the flag to 2, the call in that phase makes it 1
// and bars the eaters for the next phase; the call there makes it 0 and lifts the bar.
void BlockBoard::CheckEatBlockBreakFlag() {
  if (timeBlockBreakFlag > 0) {
    --timeBlockBreakFlag;
    eatBlockBreakFlag = timeBlockBreakFlag >= 1;
  } else {
    eatBlockBreakFlag = false;
  }
}

void BlockBoard::BlackHoleMove() {
  if (blackHoleNum <= 0 || !blackHoleFlag || changeFlag) return;
  // An accepted swap sets this flag, and clearing it here lets the holes pick victims at most once
  // for it.
  blackHoleFlag = false;
  blackHoleAnimeNum = 0;
  std::vector<int> candidates;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
    const Block& b = blocks[cell];
    if (!b.blackHoleAnimeFlag && b.statusValue == Status::Wait && kind(cell).inBlackHoleFlag &&
        b.rebornCount != 3 && !b.releasePossibleStop)
      candidates.push_back(cell);
  }
  std::vector<int> chosen;
  for (const BlackHole& hole : blackHoleList) {
    // The draws are counted beforehand because a refused Lock stays in the list for later holes;
    // without the limit, a list of nothing but Locks would never end. A chosen cell is removed, so
    // no two holes take the same one.
    size_t draws = candidates.size();
    for (size_t d = 0; d < draws && !candidates.empty(); ++d) {
      int pick = random.Range(0, static_cast<int>(candidates.size()));
      int c = candidates[pick];
      if (blocks[c].type == Lock && hole.changeType != 0) continue;
      candidates.erase(candidates.begin() + pick);
      chosen.push_back(c);
      break;
    }
  }
  for (size_t i = 0; i < chosen.size() && i < blackHoleList.size(); ++i)
    StartBlackHoleTween(chosen[i], static_cast<int>(i), blackHoleList[i].changeType);
}

void BlockBoard::UpdateBlackHole(float dt) {
  engineTime += dt;
  if (blackHoleNum <= 0) return;
  const float s = std::sin(static_cast<float>(engineTime));
  const float c = std::cos(static_cast<float>(engineTime));
  // Victims are handed out from hole 0 upward, so the first blackHoleAnimeNum entries are left to
  // their tweens and only the rest drift.
  for (size_t i = static_cast<size_t>(std::max(0, blackHoleAnimeNum)); i < blackHoleList.size();
       ++i) {
    BlackHole& h = blackHoleList[i];
    h.timerX -= dt;
    h.timerY -= dt;
    if (h.timerX <= 0) {
      // A draw of 0.5 gives 5.5 seconds until the next change. For the speed, the same draw gives
      // 0 and a lower one a negative value.
      h.timerX = random.Value() * 9 + 1;
      h.move.x = (random.Value() - 0.5f) * 100;
    }
    if (h.timerY <= 0) {
      h.timerY = random.Value() * 9 + 1;
      h.move.y = (random.Value() - 0.5f) * 100;
    }
    h.position += engine::Vector3{h.move.x * s, h.move.y * c, h.move.z} * dt;
    h.rotation += 2.5f;
    if (CheckCollisionWallX(h, blackHoleScaleHalf)) h.move.x = -h.move.x;
    if (CheckCollisionWallY(h, blackHoleScaleHalf)) h.move.y = -h.move.y;
  }
}

// A black hole stays inside the walls, its whole picture in sight; true when it touched one.
bool BlockBoard::CheckCollisionWallX(BlackHole& hole, float scaleHalf) {
  // The wall moves in by half the hole's size: a wall at 300 and a half size of 40 would keep the
  // centre within 260. The half size must not exceed kWallX, or clamp gets its limits in the wrong
  // order.
  const float wall = kWallX - scaleHalf;
  if (hole.position.x > -wall && hole.position.x < wall) return false;
  hole.position.x = std::clamp(hole.position.x, -wall, wall);
  return true;
}

bool BlockBoard::CheckCollisionWallY(BlackHole& hole, float scaleHalf) {
  const float wall = kWallY - scaleHalf;
  if (hole.position.y > -wall && hole.position.y < wall) return false;
  hole.position.y = std::clamp(hole.position.y, -wall, wall);
  return true;
}

void BlockBoard::StartBlackHoleTween(int cell, int hole, int changeType) {
  Block& b = blocks[cell];
  if (b.blackHoleAnimeFlag) return;
  b.blackHoleAnimeFlag = true;
  ++swapTotal;
  b.blackHoleObject = hole;
  b.blackHoleChangeType = changeType;
  BlackHole& h = blackHoleList[hole];
  h.swallowBlock = cell;
  h.moveTween.Start(h.position, CellPosition(cell), Block::blackHoleScaleTime,
                    engine::EaseType::easeOutBack, BlackHoleStep::BlackHoleTweenFirst);
  // Automatic swaps, eaters and other holes take only waiting pieces, so this one is now passed
  // over.
  b.statusValue = Status::Swap;
  ++blackHoleAnimeNum;
}

// The piece shrinks away while it and the hole make a half turn in opposite directions.
void BlockBoard::BlackHoleTweenFirst(int cell) {
  Block& b = blocks[cell];
  b.moveObjectScaleTween.Start(b.moveObjectScale, {0, 0, 0}, Block::blackHoleScaleTime,
                               Block::blackHoleShrinkEase, BlackHoleStep::MoveObjectTweenScaleEnd);
  if (BlackHole* h = BlackHoleOf(cell)) {
    // The idle spin adds up without limit. Cutting it to less than one turn, 1000 becoming 280,
    // keeps the tween from unwinding all the past turns.
    h->rotation = std::fmod(h->rotation, 360.0f);
    h->rotateTween.Start({0, 0, h->rotation}, {0, 0, Block::blackHoleRotValue},
                         Block::blackHoleScaleTime, Block::blackHoleTurnEase,
                         BlackHoleStep::BlackHoleTweenRotateEnd);
  }
  b.moveObjectRotateTween.Start({0, 0, b.moveObjectRotation}, {0, 0, -Block::blackHoleRotValue},
                                Block::blackHoleScaleTime, Block::blackHoleTurnEase,
                                BlackHoleStep::MoveObjectTweenRotateEnd);
}

// Swallowed: it comes back as the new kind, growing past its size and settling.
void BlockBoard::MoveObjectTweenScaleEnd(int cell) {
  // The change is made once the piece has shrunk to nothing, so the switch itself is not seen.
  ChangeOtherColorType(cell);
  Block& b = blocks[cell];
  b.moveObjectScaleTween.Start(b.moveObjectScale, b.defaultScaleMoveObject,
                               Block::blackHoleScaleTime, Block::blackHoleGrowEase);
}

void BlockBoard::MoveObjectTweenRotateEnd(int cell) {
  Block& b = blocks[cell];
  b.moveObjectRotateTween.Start({0, 0, b.moveObjectRotation}, {0, 0, 0}, Block::blackHoleScaleTime,
                                Block::blackHoleTurnEase);
}

void BlockBoard::BlackHoleTweenRotateEnd(int cell) {
  if (BlackHole* h = BlackHoleOf(cell))
    h->rotateTween.Start({0, 0, h->rotation}, {0, 0, 0}, Block::blackHoleScaleTime,
                         Block::blackHoleTurnEase, BlackHoleStep::EndBlackHoleTween);
}

void BlockBoard::EndBlackHoleTween(int cell) {
  Block& b = blocks[cell];
  // Left set, this flag would bar the cell from being swallowed again, and a counter left too high
  // would keep an idle hole from drifting.
  b.blackHoleAnimeFlag = false;
  --blackHoleAnimeNum;
  if (BlackHole* h = BlackHoleOf(cell)) h->swallowBlock = -1;
  SwapFinish(cell);
}

void BlockBoard::BlackHoleTweenScaleEnd(int cell) {
  if (BlackHole* h = BlackHoleOf(cell))
    h->scaleTween.Start(h->scale, {0, 0, 0}, Block::blackHoleScaleTime, Block::blackHoleShrinkEase);
}

// The pointer leads into blackHoleList, so it must not be kept while holes are added. A number
// outside the list gives null, which callers have to test.
BlackHole* BlockBoard::BlackHoleOf(int cell) {
  const int hole = blocks[cell].blackHoleObject;
  return hole >= 0 && hole < static_cast<int>(blackHoleList.size()) ? &blackHoleList[hole]
                                                                    : nullptr;
}

void BlockBoard::ChangeOtherColorType(int cell) {
  Block& b = blocks[cell];
  b.releaseFlag = false;
  ChangeBlockColor(cell, random.Range(0, blockColorTotal));
  // A Lock stays a Lock and only draws a new colour; any other kind becomes the one the hole
  // carries.
  SetType(cell, b.type == Lock ? Lock : b.blackHoleChangeType, true, true);
  blocks[cell].changeType = 0;
}

}  // namespace blocks
