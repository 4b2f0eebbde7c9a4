// The end of a release batch: side hits, bursts and goal counters, then every column collapses
// into its released cells while new blocks fall in from above the top row.
#include "blocks/BlockBoard.h"

namespace blocks {

namespace {
// Closes a release batch in a fixed order: SideHits damages or releases the neighbours,
// ReleaseFinish updates effects and goals for the flagged cells, then each column is collapsed
// from the bottom up. BlockReleaseAndCreate moves a hole upwards by swapping contents until
// NewBlockInHole fills it or a piece that cannot fall blocks it. A blocked hole becomes Empty, and
// RefillSweep and DiagonalSlides try it again later. The releaseFlag of a cell drives all of this
// and must be cleared by whatever finally fills the cell.
bool ActiveSideCell(const Attribute& k, const Block& b) {
  return k.sideReleaseFlag && !b.sideReleaseFlagStop;
}
}  // namespace

void BlockBoard::SideHits(std::vector<int>& deferred) {
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = 0; y < blockTotalY; ++y) {
      int cell = CellIndex(x, y);
      if (!ActiveSideCell(kind(cell), blocks[cell])) continue;
      const int nx[4] = {x, x, x - 1, x + 1};
      const int ny[4] = {y - 1, y + 1, y, y};
      bool hit = false;
      for (int i = 0; i < 4 && !hit; ++i) {
        if (!InGrid(nx[i], ny[i])) continue;
        int n = CellIndex(nx[i], ny[i]);
        // A neighbour that is itself a side cell does not count. Otherwise a cell released earlier
        // in this scan would hit the next one, and a whole row of them could go in one batch.
        hit = blocks[n].releaseFlag && !ActiveSideCell(kind(n), blocks[n]);
      }
      if (!hit) continue;
      if (!kind(cell).specialBlockToHinderList.empty()) {
        deferred.push_back(cell);
        continue;
      }
      // The neighbour loop stops at the first hit, so a cell loses one life per batch however many
      // neighbours release. With lifePoint 2 the first batch only damages it and the second
      // releases it.
      SetLife(cell, blocks[cell].lifePoint - 1);
      if (blocks[cell].lifePoint < 1) {
        if (kind(cell).eatFlag) eatBlockBreakFlag = true;
        if (kind(cell).sideSpecialReleaseFlag) {
          ReleaseTweenStart(cell, true, false);
        } else {
          blocks[cell].releaseFlag = true;
          Emit(EffectType::Release, cell);
        }
      } else {
        Emit(EffectType::Damage, cell);
      }
    }
}

// An enemy that a kind change brings onto the board (a random box opening into one) counts
// like those of the layout, so its release does not drive the goal counter below zero.
void BlockBoard::CountNewEnemy(int cell) {
  if (kind(cell).enemyFlag) ++enemyTotal;
}

void BlockBoard::ReleaseFinish() {
  std::vector<int> deferred;
  // Runs before the loop below, so the cells it flags get their effects and goal counts in this
  // same batch.
  SideHits(deferred);
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = 0; y < blockTotalY; ++y) {
      int cell = CellIndex(x, y);
      Block& b = blocks[cell];
      if (!b.releaseFlag) continue;
      const Attribute& k = kind(cell);
      if (b.particleFlag) {
        if (!k.explosionMaterial.empty()) Emit(EffectType::Explosion, cell);
        if (!k.bigParticleMaterialList.empty()) Emit(EffectType::BigParticle, cell);
      }
      // A cleared particleFlag mutes one release only and is restored here.
      b.particleFlag = true;
      if (k.enemyFlag) {
        --enemyTotal;
        Emit(EffectType::EnemyExplosion, cell);
      }
      if (b.type == Sprout) ++flowerCurrent;
      if (b.type == Flower) --flowerCurrent;
      if (b.type == Ribbon1) --ribbonTotal;
      if (k.eatFlag) eatBlockBreakFlag = true;
    }
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
    // Empty cells join only now, after the effects and goals, so they are refilled without being
    // counted as released.
    if (kind(cell).emptyFlag) blocks[cell].releaseFlag = true;
    blocks[cell].bombReleaseFlag = blocks[cell].nineBombFlag = false;
  }
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = blockTotalY - 1; y >= 0; --y) {
      // Each pass either clears the flag or pulls a different content into the cell; the bound
      // keeps a broken state from spinning forever.
      for (int guard = 0; blocks[CellIndex(x, y)].releaseFlag && guard <= blockTotalY * 4; ++guard)
        BlockReleaseAndCreate(x, y);
    }
  for (auto& f : blockReleaseFuncs)
    if (f) f();
  releaseFinish = releaseTotal = releaseScore = 0;
  releaseFlag = false;
  judgeFlag = true;
  // Started after the counters and releaseFlag are cleared, so what these releases record belongs
  // to the next batch and is not wiped with this one.
  for (int cell : deferred) ReleaseTweenStart(cell, true, false);
}

void BlockBoard::BlockReleaseAndCreate(int idxX, int idxY) {
  const int hole0 = CellIndex(idxX, idxY);
  for (const KindCall& call : kind(hole0).releaseFinishMethodList)
    if (hooks_) hooks_->KindCall(call.methodName, call.stringParam);
  Block& b = blocks[hole0];
  if (b.changeType != 0) {
    // The content changes where it stands, so the column does not move, and clearing the flag ends
    // the caller's loop for this cell.
    b.releaseFlag = false;
    int t = b.changeType;
    SetType(hole0, t, true, true);
    // Used up, so the next release of this cell does not change it into the same type again.
    blocks[hole0].changeType = 0;
    CountNewEnemy(hole0);
    return;
  }
  const Attribute& k = kind(hole0);
  if (!k.releaseChangeType.empty()) {
    int t = k.releaseChangeType[random.Range(0, static_cast<int>(k.releaseChangeType.size()))];
    b.releaseFlag = false;
    SetType(hole0, t, true, true);
    CountNewEnemy(hole0);
    return;
  }
  // Only content that can match by colour is counted, and a colour outside the counter array is
  // ignored.
  if (k.sameCheckFlag && !b.sameCheckFlagStop && b.blockColor >= 0 &&
      b.blockColor < static_cast<int>(colorReleaseCountsValue.size()))
    ++colorReleaseCountsValue[b.blockColor];
  // h is the row of the hole and climbs as pieces drop into it. With row 3 released in a column of
  // movable pieces, row 2 goes to 3, 1 to 2 and 0 to 1, and the new block enters at row 0.
  int h = idxY;
  for (;;) {
    int c = -1;
    // Cells whose kind has throughFlag are passed over, so a piece can drop past them and c may be
    // more than one row above h.
    for (int r = h - 1; r >= 0; --r)
      if (!kind(CellIndex(idxX, r)).throughFlag) {
        c = r;
        break;
      }
    if (c < 0) {
      NewBlockInHole(idxX, h);
      return;
    }
    const int hole = CellIndex(idxX, h);
    const int src = CellIndex(idxX, c);
    if (kind(src).fallFlag && blocks[src].fallFlagCustom &&
        blocks[src].statusValue != Status::Swap) {
      BlockSwap(hole, src, true);
      // The hole now holds the pulled content's state: a block already falling is counted.
      if (blocks[hole].statusValue == Status::Wait) ++fallTotal;
      SetStatus(hole, Status::Fall);
      // Lifts the piece back to where it was drawn: from row 2 to row 4 it gains two blockOffsetY.
      // Adding keeps the offset of a piece caught in mid-fall, so it does not jump.
      blocks[hole].blockPosValue.y += blockOffsetY * static_cast<float>(h - c);
      h = c;
      continue;
    }
    // The piece above is fixed or still swapping, so the hole is closed for now. If the cell is in
    // Fall, StepPiece gives back its count.
    SetType(hole, Empty, true, true);
    blocks[hole].releaseFlag = false;
    return;
  }
}

void BlockBoard::NewBlockInHole(int x, int y) {
  const int cell = CellIndex(x, y);
  Block& b = blocks[cell];
  // A cell already in Fall has been counted; the test must come before SetStatus below.
  if (b.statusValue == Status::Wait) ++fallTotal;
  int color = -1;
  const int W = blockTotalX;
  if (tutorialIndex != -1 && x < static_cast<int>(tutorialNextColor.size()) &&
      tutorialNextColor[x] != 9) {
    color = tutorialNextColor[x];
    tutorialNextColor[x] = 9;
    int rows = static_cast<int>(tutorialNextColor.size()) / W;
    // The tutorial colours form rows of W, and 9 marks a used or free place. Taking the first
    // entry moves the rest of the column up by one: 3, 0, 9 yields 3 and leaves 0, 9, 9 for the
    // next new blocks.
    for (int k = 2; k <= rows; ++k) {
      size_t from = static_cast<size_t>(x + W * (k - 1));
      if (from < tutorialNextColor.size() && tutorialNextColor[from] != 9) {
        tutorialNextColor[from - W] = tutorialNextColor[from];
        tutorialNextColor[from] = 9;
      }
    }
  }
  if (color < 0) color = random.Range(0, blockColorTotal);
  ChangeBlockColor(cell, color);
  TypeRandom(cell);
  SetStatus(cell, Status::Fall);
  blocks[cell].releaseFlag = false;
  blocks[cell].blockPosValue.y += blockCreateHeight + blockOffsetY;
  if (clearBlockExist < clearBlockExistMax) {
    // Only families below their total can be drawn: with A at 2 of 2, B at 0 of 3 and C at 1 of 4
    // the choice is between 1 and 2. The number drawn is also the block's colour.
    int candidates[3], n = 0;
    if (clearBlockAExist < clearBlockATotal) candidates[n++] = 0;
    if (clearBlockBExist < clearBlockBTotal) candidates[n++] = 1;
    if (clearBlockCExist < clearBlockCTotal) candidates[n++] = 2;
    if (n > 0) {
      int c = candidates[random.Range(0, n)];
      ChangeBlockColor(cell, c);
      SetType(cell, Clear, true, true);
      (c == 0 ? clearBlockAExist : c == 1 ? clearBlockBExist : clearBlockCExist) += 1;
    }
    ++clearBlockExist;
  }
  if (keyCreateNum >= 1) {
    --keyCreateNum;
    SetType(cell, LockDoorKey, true, true);
  }
}

void BlockBoard::RefillSweep() {
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = blockTotalY - 1; y >= 0; --y) {
      int cell = CellIndex(x, y);
      // A cell that is still moving is left for a later sweep; only one in Wait is refilled.
      if (kind(cell).emptyFlag && blocks[cell].statusValue == Status::Wait)
        BlockReleaseAndCreate(x, y);
    }
}

void BlockBoard::DiagonalSlides() {
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = blockTotalY - 1; y >= 0; --y) {
      int cell = CellIndex(x, y);
      if (!kind(cell).fallFlag || !blocks[cell].fallFlagCustom || y == blockTotalY - 1) continue;
      int side = -1;
      // An inner column tries right or left with equal chance. The last column can only go left,
      // and column 0 skips the sweep when the draw is not for the right.
      if (x < blockTotalX - 1 && random.Range(0, 2) == 0)
        side = x + 1;
      else if (x > 0)
        side = x - 1;
      if (side < 0) continue;
      int target = CellIndex(side, y + 1);
      int above = CellIndex(side, y);
      // The target must be empty and at rest. If the piece beside this one is falling, the slide
      // is held back, as that piece may drop into the target itself.
      if (!kind(target).emptyFlag || blocks[target].statusValue != Status::Wait ||
          blocks[cell].statusValue != Status::Wait || blocks[above].statusValue == Status::Fall)
        continue;
      // Contents are exchanged before both animations start, because SwapStart draws each cell as
      // coming from its partner. Both halves count in swapTotal and end in their own SwapFinish.
      BlockSwap(cell, target, true);
      SwapStart(cell, target, true, engine::EaseType::linear);
      SwapStart(target, cell, true, engine::EaseType::linear);
    }
}

}  // namespace blocks
