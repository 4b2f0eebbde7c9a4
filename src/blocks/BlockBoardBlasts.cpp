// How one piece is released or changes kind, what a special piece reaches when it goes, the
// combinations that fire when a swap of special pieces ends, and collection at the bottom.
#include <algorithm>

#include "blocks/BlockBoard.h"

namespace blocks {

namespace {
bool Contains(const std::vector<int>& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

// Takes one life, and releases the piece only when none is left: from 2 lives it drops to 1, shows
// damage and is counted as falling; from 1 it goes on to the release. `forcing` skips the tests of
// kind, freeze and status, but neither the life count nor the test for a release already begun.
void BlockBoard::ReleaseTweenStart(int cell, bool specialReleaseFlag, bool forcing) {
  Block& b = blocks[cell];
  if (b.releaseFlag) return;
  if (!forcing && (!kind(cell).releasePossible || Frozen(cell) || b.statusValue != Status::Wait))
    return;
  SetLife(cell, b.lifePoint - 1);
  if (blocks[cell].lifePoint >= 1) {
    Emit(EffectType::Damage, cell);
    SetStatus(cell, Status::Fall);
    ++fallTotal;
    return;
  }
  // Set before SpecialRelease runs below, because releases recurse: two line pieces that reach
  // each other, or a bomb whose square holds itself, stop at the first test instead of looping.
  b.releaseFlag = true;
  releaseFlag = true;
  ++releaseTotal;
  AddReleaseScore(cell);
  Emit(EffectType::Release, cell);
  for (const KindCall& call : kind(cell).releaseTweenStartMethodList)
    if (hooks_) hooks_->KindCall(call.methodName, call.stringParam);
  ++releaseFinish;
  const Attribute& k = kind(cell);
  if (k.releaseChangeType.empty()) AddPlateLife(cell, -1);
  if (blocks[cell].rebornCount == 3) RebornCount(cell, 0);
  if (k.slowTime > 0.1f) SlowStart(k.slowScale, k.slowTime, true);
  if (!k.specialBlockToHinderList.empty()) {
    bool found = false;
    const std::vector<int> list = k.specialBlockToHinderList;
    for (int other = 0; other < static_cast<int>(blocks.size()); ++other)
      if (Contains(list, blocks[other].type)) {
        blocks[other].particleFlag = false;
        // The pieces turn without setting off their own powers. `found` is set even where the
        // change is refused and only noted in changeTypeTemp.
        TypeChangeTweenStart(other, Hinder, false);
        found = true;
      }
    if (found) SlowStart(0.2f, 0.4f, false);
  }
  if (specialReleaseFlag) SpecialRelease(cell);
}

// Starts a change of kind, which counts and scores as a release but takes no life. A piece that
// cannot change now keeps the wanted kind in changeTypeTemp; an accepted change clears that and
// records the kind in changeType, leaving `type` as it is here.
void BlockBoard::TypeChangeTweenStart(int cell, int changeType, bool specialReleaseFlag) {
  Block& b = blocks[cell];
  const Attribute& k = kind(cell);
  if (b.releaseFlag || !k.releasePossible || Frozen(cell) || k.enemyFlag ||
      b.statusValue != Status::Wait) {
    b.changeTypeTemp = changeType;
    return;
  }
  b.changeType = changeType;
  b.changeTypeTemp = 0;
  b.releaseFlag = true;
  releaseFlag = true;
  ++releaseTotal;
  AddReleaseScore(cell);
  EmitAs(EffectType::TypeChange, cell, changeType);
  ++releaseFinish;
  if (k.releaseChangeType.empty()) AddPlateLife(cell, -1);
  if (b.rebornCount == 3) RebornCount(cell, 0);
  if (specialReleaseFlag) SpecialRelease(cell);
}

// A frozen stone answers false, so a line blast passes over it and the unforced release leaves it
// alone.
bool BlockBoard::CheckStone(int cell) const {
  return blocks[cell].type == Stone && !blocks[cell].releasePossibleStop;
}

void BlockBoard::SpecialRelease(int cell) {
  const int x0 = blocks[cell].indexX, y0 = blocks[cell].indexY;
  const Attribute k = kind(cell);  // a copy: releases below may change this cell's kind
  // Hits one cell and tells whether the line goes on. A stone takes a forced hit and ends it: from
  // x0 = 3 with a stone at x = 5, cell 4 is hit, then 5, and 6 onwards is not reached.
  auto hit = [&](int x, int y) {
    int c = CellIndex(x, y);
    if (CheckStone(c)) {
      ReleaseTweenStart(c, true, true);
      return false;
    }
    ReleaseTweenStart(c, true, false);
    return true;
  };
  if (k.lineXReleaseFlag) {
    for (int x = x0 + 1; x < blockTotalX && hit(x, y0); ++x) {
    }
    for (int x = x0 - 1; x >= 0 && hit(x, y0); --x) {
    }
    Emit(EffectType::LineX, cell);
  }
  if (k.lineYReleaseFlag) {
    for (int y = y0 + 1; y < blockTotalY && hit(x0, y); ++y) {
    }
    for (int y = y0 - 1; y >= 0 && hit(x0, y); --y) {
    }
    Emit(EffectType::LineY, cell);
  }
  if (k.sameColorReleaseFlag) {
    int color = blocks[cell].blockColor;
    for (int c = 0; c < static_cast<int>(blocks.size()); ++c)
      if (blocks[c].blockColor == color && kind(c).sameCheckFlag && !blocks[c].sameCheckFlagStop)
        ReleaseTweenStart(c, true, false);
  }
  if (!k.swapReleaseTypeSameColorList.empty()) {
    // Without a swap partner the piece stands in as its own, so its own colour is the one
    // released.
    if (blocks[cell].swapBlock < 0) blocks[cell].swapBlock = cell;
    int color = blocks[blocks[cell].swapBlock].blockColor;
    for (int c = 0; c < static_cast<int>(blocks.size()); ++c)
      if (blocks[c].blockColor == color && kind(c).sameCheckFlag && !blocks[c].sameCheckFlagStop) {
        ReleaseTweenStart(c, true, false);
        if (blocks[c].type == Normal) Emit(EffectType::Rainbow, c);
      }
    Emit(EffectType::Rainbow, cell);
  }
  if (k.nineReleaseFlag) {
    for (int y = y0 - 1; y <= y0 + 1; ++y)
      for (int x = x0 - 1; x <= x0 + 1; ++x) {
        if (!InGrid(x, y)) continue;
        int c = CellIndex(x, y);
        // Only stones are forced. The centre is already releasing and returns at once, and cells
        // off the board are skipped, so a blast in a corner covers 4 cells rather than 9.
        ReleaseTweenStart(c, true, CheckStone(c));
        if (blocks[cell].releaseFlag) blocks[c].bombReleaseFlag = true;
      }
    Emit(EffectType::Nine, cell);
  }
  if (k.randomReleaseFlag) {
    std::vector<int> pool;
    for (int c = 0; c < static_cast<int>(blocks.size()); ++c) {
      int t = blocks[c].type;
      if (t == Normal || t == Lock || t == LineXRelease || t == LineYRelease || t == CrossRelease ||
          t == Bomb || t == SameColorRelease)
        pool.push_back(c);
    }
    // Each pick leaves the pool, so no cell is drawn twice. A pick that an earlier one's chain has
    // already released still uses up a turn.
    for (int i = 0; i < Block::RandomReleaseNum && !pool.empty(); ++i) {
      int pick = random.Range(0, static_cast<int>(pool.size()));
      int c = pool[pick];
      ReleaseTweenStart(c, true, false);
      pool.erase(pool.begin() + pick);
      Emit(EffectType::TimeBomb, c);
    }
    Emit(EffectType::TimeBomb, cell);
  }
}

// Turns the Normal pieces of the 3x3 square, then the piece itself, into self-releasing bombs.
// nineBombFlag keeps overlapping squares from asking the same neighbour twice.
void BlockBoard::NineBomb(int cell) {
  const int x0 = blocks[cell].indexX, y0 = blocks[cell].indexY;
  for (int y = y0 - 1; y <= y0 + 1; ++y)
    for (int x = x0 - 1; x <= x0 + 1; ++x) {
      if (!InGrid(x, y)) continue;
      int c = CellIndex(x, y);
      if (blocks[c].type != Normal || blocks[c].nineBombFlag) continue;
      TypeChangeTweenStart(c, AutoReleaseBomb, false);
      blocks[c].nineBombFlag = true;
    }
  TypeChangeTweenStart(cell, AutoReleaseBomb, false);
  MarkChanged();
}

// Tests each of the kind's combination lists in turn, and more than one may fire. The copy `k` and
// `ptype` are taken first, so that the lists are compared with the kinds the swap ended with,
// whatever earlier branches do to the pieces.
void BlockBoard::SwapCombinations(int cell) {
  const Attribute k = kind(cell);
  const int partner = blocks[cell].swapBlock;
  const int ptype = partner >= 0 ? blocks[partner].type : -1;
  const int cells = static_cast<int>(blocks.size());
  if (partner >= 0)
    for (int entry : k.swapReleaseTypeSameColorLineReleaseList) {
      if (entry != ptype) continue;
      SlowStart(0.4f, 1, false);
      TypeChangeTweenStart(cell, Empty, false);
      // The partner keeps its own direction, while the Normal pieces of its colour each draw one
      // at random.
      if (blocks[partner].type == LineYRelease)
        TypeChangeTweenStart(partner, AutoReleaseLineYRelease, false);
      else if (blocks[partner].type == LineXRelease)
        TypeChangeTweenStart(partner, AutoReleaseLineXRelease, false);
      int color = blocks[partner].blockColor;
      for (int c = 0; c < cells; ++c)
        if (blocks[c].type == Normal && blocks[c].blockColor == color) {
          TypeChangeTweenStart(
              c, random.Range(0, 2) == 0 ? AutoReleaseLineYRelease : AutoReleaseLineXRelease,
              false);
          MarkChanged();
        }
    }
  if (partner >= 0)
    for (int entry : k.swapReleaseTypeDoubleSameColorReleaseList) {
      if (entry != ptype) continue;
      SlowStart(0.4f, 1, false);
      TypeChangeTweenStart(cell, Empty, false);
      if (blocks[partner].type == Bomb) TypeChangeTweenStart(partner, AutoReleaseBomb, false);
      int color = blocks[partner].blockColor;
      // Wider than the line combination above: every kind that takes part in colour matching
      // turns, not just Normal.
      for (int c = 0; c < cells; ++c)
        if (blocks[c].blockColor == color && kind(c).sameCheckFlag &&
            !blocks[c].sameCheckFlagStop) {
          TypeChangeTweenStart(c, AutoReleaseBomb, false);
          MarkChanged();
        }
    }
  if (partner >= 0)
    for (int entry : k.swapReleaseTypeCrossReleaseList)
      if (entry == ptype && (cell == catchBlockPrev || cell == swapBlockPrev)) {
        TypeChangeTweenStart(cell, AutoReleaseCrossRelease, false);
        MarkChanged();
      }
  if (partner >= 0 && swapBlockPrev >= 0)
    for (int entry : k.swapReleaseTypeNineCrossReleaseList) {
      if (entry != ptype) continue;
      // The square is centred on swapBlockPrev, not on `cell`, so it is the same whichever piece
      // of the pair is handled. With the centre at (4, 5) it spans x 3 to 5 and y 4 to 6.
      int sx = blocks[swapBlockPrev].indexX, sy = blocks[swapBlockPrev].indexY;
      for (int y = sy - 1; y <= sy + 1; ++y)
        for (int x = sx - 1; x <= sx + 1; ++x) {
          if (!InGrid(x, y)) continue;
          int c = CellIndex(x, y);
          if (blocks[c].type == Normal || blocks[c].type == Bomb) {
            TypeChangeTweenStart(c, AutoReleaseCrossRelease, false);
            MarkChanged();
          }
        }
    }
  // Looks at the last swap's two cells instead of the partner, skipping whichever is this piece
  // itself.
  for (int entry : k.swapReleaseTypeNineBombList) {
    if (swapBlockPrev >= 0 && swapBlockPrev != cell && blocks[swapBlockPrev].type == entry)
      NineBomb(cell);
    if (catchBlockPrev >= 0 && catchBlockPrev != cell && blocks[catchBlockPrev].type == entry)
      NineBomb(cell);
  }
  if (partner >= 0)
    for (int entry : k.swapReleaseTypeAllReleaseList) {
      if (entry != ptype) continue;
      SlowStart(0.2f, 0.8f, false);
      for (int c = 0; c < cells; ++c) {
        // The special flag is off because the whole board is hit anyway. Nothing is forced: frozen
        // pieces stay, and those with several lives lose one.
        ReleaseTweenStart(c, false, false);
        if (blocks[c].type == Normal && !Frozen(c)) {
          Emit(EffectType::Rainbow, c);
          MarkChanged();
        }
      }
    }
  if (partner >= 0)
    for (int entry : k.swapReleaseTypeSameColorList)
      if (entry == ptype) ReleaseTweenStart(cell, true, false);
  if (k.swapReleaseFlag) ReleaseTweenStart(cell, true, false);
  if (k.clearBlockFlag) ClearBlockTweenStart(cell);
  if (partner >= 0) {
    // Either piece of the pair may be the one handled, but BreakDoor is given the key's cell both
    // times. Only this piece is released here, by force and without its power.
    if (blocks[cell].type == LockDoor && ptype == LockDoorKey) {
      BreakDoor(partner, 0, doors::LockDoor::LockType::Key);
      ReleaseTweenStart(cell, false, true);
    } else if (blocks[cell].type == LockDoorKey && ptype == LockDoor) {
      BreakDoor(cell, 0, doors::LockDoor::LockType::Key);
      ReleaseTweenStart(cell, false, true);
    }
  }
  // Asks for the kind afresh instead of using `k`, since the steps above may have changed it.
  if (kind(cell).emptyFlag) BlockReleaseAndCreate(blocks[cell].indexX, blocks[cell].indexY);
}

namespace {
// True when every cell below in the column lets pieces through. In the bottom row there is nothing
// to test, so it holds: with 11 rows, row 8 needs rows 9 and 10 to pass, row 10 needs none.
bool OnlyThroughBelow(const BlockBoard& b, int cell) {
  const Block& p = b.blocks[cell];
  for (int y = p.indexY + 1; y < b.blockTotalY; ++y)
    if (!b.kind(b.CellIndex(p.indexX, y)).throughFlag) return false;
  return true;
}
}  // namespace

void BlockBoard::ClearBlockTweenStart(int cell) {
  if (blocks[cell].statusValue != Status::Wait || !OnlyThroughBelow(*this, cell)) return;
  Emit(EffectType::Rainbow, cell);
  // Raised only around BlockReleaseAndCreate, so that fallTotal includes this piece while the cell
  // is refilled; the net change is zero.
  ++fallTotal;
  // The colour has to be read before the refill replaces the piece. Colours 0 to 2 lower their own
  // pair of counters, and any other lowers just the shared clearBlockExist.
  switch (blocks[cell].blockColor) {
    case 0:
      --clearBlockATotal, --clearBlockAExist;
      break;
    case 1:
      --clearBlockBTotal, --clearBlockBExist;
      break;
    case 2:
      --clearBlockCTotal, --clearBlockCExist;
      break;
    default:
      break;
  }
  --clearBlockExist;
  BlockReleaseAndCreate(blocks[cell].indexX, blocks[cell].indexY);
  --fallTotal;
}

void BlockBoard::CheckKeyBottom(int cell) {
  if (blocks[cell].type != LockDoorKey || !OnlyThroughBelow(*this, cell)) return;
  ++keyCreateNum;
  // Forced, so a key that is frozen or not at rest is taken too, though a key with lives to spare
  // only loses one.
  ReleaseTweenStart(cell, false, true);
}

}  // namespace blocks
