// Touches become a caught block and a partner; the move rule; the content exchange; the judge
// that finds runs and places the special blocks.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "blocks/BlockBoard.h"

namespace blocks {

namespace {
// Carries a move from the touch to the release of its runs. UpdateSwap calls Catch to pick the
// first cell and SwapJudge to settle the partner, by a drag or a second tap. SwapSuccess tries the
// exchange and undoes it, then SwapJudge makes it for good through BlockSwap. Judge scans rows
// before columns: the row pass only leaves marks, which the column pass reads to find crosses and
// a closing pass carries out. The last pair stays in catchBlockPrev and swapBlockPrev, because
// special blocks are placed by where the player moved.
bool Contains(const std::vector<int>& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

// A point outside the board still yields its closest cell, so callers must judge the distance
// themselves. On a tie the first cell in column order stays.
int BlockBoard::Nearest(engine::Vector2 p) const {
  int best = -1;
  float bestD = 1000000.0f;
  for (int x = 0; x < blockTotalX; ++x)
    for (int y = 0; y < blockTotalY; ++y) {
      float d = (CellPosition(x, y).XY() - p).Length();
      if (d < bestD) {
        bestD = d;
        best = CellIndex(x, y);
      }
    }
  return best;
}

void BlockBoard::UpdateSwap(float dt) {
  if (swapEndFlag || stalemateFlag || missionWindowShown) return;
  // The pulse keeps its pace of 0.1 a frame at 60 frames a second when frames come slower.
  if (catchCurve < std::numbers::pi_v<float>)
    catchCurve += dt > 0 ? 0.1f * dt * 60 : 0.1f;
  else
    catchCurve = -std::numbers::pi_v<float>;
  if (pointer_.down) Catch();
  if (catchBlock >= 0 && (pointer_.held || swapBlock >= 0)) SwapJudge();
}

void BlockBoard::Catch() {
  int n = Nearest(pointer_.position);
  if (n < 0) return;
  if (!kind(n).swapPossible || !blocks[n].catchForgive || !blocks[n].swapPossibleCustom) return;
  // A block still caught from an earlier touch makes this the second tap. With (3, 4) caught, (4,
  // 4) gives d = 1 and becomes the partner, (3, 4) changes nothing, and (5, 4) gives d = 2 and
  // starts a new catch.
  if (catchBlock >= 0) {
    const Block& c = blocks[catchBlock];
    int d = std::abs(c.indexX - blocks[n].indexX) + std::abs(c.indexY - blocks[n].indexY);
    if (d == 1) {
      swapBlock = n;
      return;
    }
    if (d == 0) return;
  }
  catchPos = pointer_.position;
  catchBlock = n;
  const Block& b = blocks[n];
  if (b.statusValue != Status::Wait || b.releaseFlag ||
      (CellPosition(n).XY() - pointer_.position).Length() > blockOffsetX)
    catchBlock = -1;
}

void BlockBoard::SwapJudge() {
  if (swapBlock < 0) {
    int n = Nearest(pointer_.position);
    if (n == catchBlock) return;
    engine::Vector2 d = pointer_.position - catchPos;
    int x = blocks[catchBlock].indexX, y = blocks[catchBlock].indexY;
    // The longer axis decides, and a tie goes to vertical. Pointer y and row numbers run in
    // opposite directions, so a drag of (30, -50) picks row y + 1.
    if (std::fabs(d.x) > std::fabs(d.y))
      x += d.x < 0 ? -1 : 1;
    else
      y += d.y > 0 ? -1 : 1;
    if (InGrid(x, y)) swapBlock = CellIndex(x, y);
  }
  if (swapBlock >= 0) {
    Block& a = blocks[catchBlock];
    Block& b = blocks[swapBlock];
    if (!releaseFlag && !a.releaseFlag && !b.releaseFlag && a.statusValue == Status::Wait &&
        b.statusValue == Status::Wait && kind(swapBlock).swapPossible && b.catchForgive &&
        b.swapPossibleCustom && Block::Lock2SwapSuccessCheck(a, b)) {
      // SwapSuccess leaves the board as it was, so an accepted move still has to be exchanged
      // here. SwapStart runs for both cells either way and is told the outcome.
      bool ok = SwapSuccess(catchBlock, swapBlock);
      if (ok) {
        BlockSwap(catchBlock, swapBlock, true);
        if (hooks_) hooks_->SwapSuccess();
        lineFlag = userSwapFlag = blackHoleFlag = true;
      }
      SwapStart(catchBlock, swapBlock, ok);
      SwapStart(swapBlock, catchBlock, ok);
    }
  }
  // The pair is kept even after a refused move. A drag off the board stores -1 as the partner, and
  // with that a straight run makes no special block.
  catchBlockPrev = catchBlock;
  swapBlockPrev = swapBlock;
  catchBlock = swapBlock = -1;
}

bool BlockBoard::SwapSuccess(int a, int b) {
  const Attribute& ka = kind(a);
  const Attribute& kb = kind(b);
  if (!ka.swapPossible || !kb.swapPossible || !blocks[a].swapPossibleCustom ||
      !blocks[b].swapPossibleCustom || !Block::Lock2SwapSuccessCheck(blocks[a], blocks[b]))
    return false;
  bool listed = Contains(ka.swapPossibleTypeList, blocks[b].type) ||
                Contains(kb.swapPossibleTypeList, blocks[a].type);
  // A kind without swapSuccess moves only with a partner named in either list, even if a run would
  // form.
  if (!ka.swapSuccess || !kb.swapSuccess) return listed;
  if (listed || ka.swapPossibleAllFlag || kb.swapPossibleAllFlag) return true;
  // A trial exchange: both cells are tested before the second call restores them, so no return may
  // come in between.
  BlockSwap(a, b, false);
  bool r1 = SameCheck(a);
  bool r2 = SameCheck(b);
  BlockSwap(a, b, false);
  return r1 || r2;
}

// The contents trade places while the cells keep their indexes. Door flags such as
// swapPossibleCustom are not exchanged here, as they belong to the cell; a new field that must
// travel with a piece has to be added to this list.
void BlockBoard::BlockSwap(int ia, int ib, bool spriteChangeFlag) {
  Block& a = blocks[ia];
  Block& b = blocks[ib];
  std::swap(a.blockColor, b.blockColor);
  Status sa = a.statusValue;
  SetStatus(ia, b.statusValue);
  SetStatus(ib, sa);
  std::swap(a.releaseFlag, b.releaseFlag);
  std::swap(a.changeType, b.changeType);
  std::swap(a.blockPosValue, b.blockPosValue);
  std::swap(a.lifePoint, b.lifePoint);
  std::swap(a.timeBombCount, b.timeBombCount);
  int ta = a.type;
  SetType(ia, b.type, spriteChangeFlag, false);
  SetType(ib, ta, spriteChangeFlag, false);
}

// Looks N cells to each side. A run of N that missed the centre would have to fill one whole side
// and so would join a matching centre: with N = 3 and centre 5, only 2 to 4 or 6 to 8.
bool BlockBoard::SameCheck(int center) const {
  const int N = blockReleaseCount;
  const Block& c = blocks[center];
  auto match = [&](int cell) { return RunMember(cell, c.blockColor); };
  int count = 0;
  for (int x = std::max(0, c.indexX - N); x <= std::min(blockTotalX - 1, c.indexX + N); ++x) {
    if (match(CellIndex(x, c.indexY))) {
      ++count;
    } else {
      if (count >= N) break;
      count = 0;
    }
  }
  if (count >= N) return true;
  count = 0;
  for (int y = std::max(0, c.indexY - N); y <= std::min(blockTotalY - 1, c.indexY + N); ++y) {
    if (match(CellIndex(c.indexX, y))) {
      ++count;
    } else {
      if (count >= N) break;
      count = 0;
    }
  }
  return count >= N;
}

void BlockBoard::Judge() {
  for (int y = 0; y < blockTotalY; ++y)
    for (int x = 0; x < blockTotalX; ++x) {
      int cell = CellIndex(x, y);
      if (blocks[cell].changeTypeTemp != 0)
        TypeChangeTweenStart(cell, blocks[cell].changeTypeTemp, true);
      if (kind(cell).autoRelease) ReleaseTweenStart(cell, true, false);
      if (kind(cell).clearBlockFlag) ClearBlockTweenStart(cell);
    }
  auto counts = [&](int cell) {
    return kind(cell).sameCheckFlag && !blocks[cell].sameCheckFlagStop;
  };
  auto continues = [&](int cell, int color) {
    return blocks[cell].blockColor == color && blocks[cell].statusValue == Status::Wait &&
           counts(cell);
  };
  for (int y = 0; y < blockTotalY; ++y) {
    int count = 0, color = 0;
    for (int x = 0; x < blockTotalX; ++x) {
      int cell = CellIndex(x, y);
      if (count == 0) color = blocks[cell].blockColor;
      if (continues(cell, color)) {
        ++count;
      } else {
        // The first argument is one past the run: cells 2 to 4 broken at x = 5 are passed as 5 and
        // 3. Counts that are too short are dropped inside the call.
        BlockReleaseStartX(x, y, count);
        color = blocks[cell].blockColor;
        count = counts(cell) ? 1 : 0;
      }
    }
    BlockReleaseStartX(blockTotalX, y, count);
  }
  for (int x = 0; x < blockTotalX; ++x) {
    int count = 0, color = 0;
    for (int y = 0; y < blockTotalY; ++y) {
      int cell = CellIndex(x, y);
      if (count == 0) color = blocks[cell].blockColor;
      if (continues(cell, color)) {
        ++count;
      } else {
        BlockReleaseStartY(x, y, count);
        color = blocks[cell].blockColor;
        count = counts(cell) ? 1 : 0;
      }
    }
    BlockReleaseStartY(x, blockTotalY, count);
  }
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
    Block& b = blocks[cell];
    // Clearing xReleaseFlag keeps the new special block from being released along with its run.
    if (b.specialCreateSameXType != -1) {
      int k = b.specialCreateSameXType;
      TypeChangeTweenStart(cell, k, true);
      blocks[cell].xReleaseFlag = false;
    }
    if (blocks[cell].xReleaseFlag) ReleaseTweenStart(cell, true, false);
    blocks[cell].xReleaseFlag = false;
    blocks[cell].specialCreateSameXType = -1;
  }
  judgeFlag = false;
}

void BlockBoard::BlockReleaseStartX(int x, int y, int same) {
  if (same < blockReleaseCount || same < 1) return;
  bool havePair = catchBlockPrev >= 0 && swapBlockPrev >= 0;
  int site = -1;
  // A swapped cell inside the run is preferred, searched from the high end; failing that, the
  // lowest cell is taken. Cells with bombReleaseFlag are refused.
  if (havePair) {
    for (int i = x - 1; i >= x - same; --i) {
      int cell = CellIndex(i, y);
      if (blocks[cell].bombReleaseFlag) continue;
      if (cell == swapBlockPrev || cell == catchBlockPrev) {
        site = cell;
        break;
      }
    }
    if (site < 0) {
      int last = CellIndex(x - same, y);
      if (!blocks[last].bombReleaseFlag) site = last;
    }
  }
  int special = -1;
  // The first kind whose demand is met wins, so table order matters: on a run of 5, a kind asking
  // for 4 beats one asking for 5 if it stands earlier.
  for (int k = 0; k < Total && site >= 0; ++k)
    if (blockAttributeList[k].specialCreateSameX <= same) {
      special = k;
      break;
    }
  for (int i = x - 1; i >= x - same; --i) {
    int cell = CellIndex(i, y);
    if (cell == site && special >= 0) blocks[cell].specialCreateSameXType = special;
    blocks[cell].xReleaseFlag = true;
  }
}

void BlockBoard::BlockReleaseStartY(int x, int y, int same) {
  if (same < blockReleaseCount || same <= 0) return;
  bool havePair = catchBlockPrev >= 0 && swapBlockPrev >= 0;
  int site = -1;
  if (havePair) {
    for (int j = y - 1; j >= y - same; --j) {
      int cell = CellIndex(x, j);
      if (blocks[cell].bombReleaseFlag) continue;
      if (cell == swapBlockPrev || cell == catchBlockPrev) {
        site = cell;
        break;
      }
    }
    if (site < 0) {
      int last = CellIndex(x, y - same);
      if (!blocks[last].bombReleaseFlag) site = last;
    }
  }
  bool made = false;
  for (int j = y - 1; j >= y - same; --j) {
    int cell = CellIndex(x, j);
    bool applied = false;
    for (int k = 0; k < Total && !applied; ++k) {
      const Attribute& a = blockAttributeList[k];
      // A cell marked by the row pass lies on both runs, so it is a crossing. It needs no swapped
      // pair, and made does not hold it back.
      if (a.specialCreateCross && blocks[cell].xReleaseFlag && !blocks[cell].bombReleaseFlag) {
        TypeChangeTweenStart(cell, k, true);
        blocks[cell].xReleaseFlag = false;
        made = applied = true;
      } else if (!made && a.specialCreateSameY <= same && cell == site) {
        TypeChangeTweenStart(cell, k, true);
        made = applied = true;
      }
    }
    if (!applied) {
      ReleaseTweenStart(cell, true, false);
      // The column releases this cell, so the special block its row had planned here is called
      // off.
      blocks[cell].specialCreateSameXType = -1;
    }
  }
}

}  // namespace blocks
