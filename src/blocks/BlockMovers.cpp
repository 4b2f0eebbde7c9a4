// Conveyors: rows, columns and square rings whose contents shift one cell along after every
// player move, the end content wrapping around to the start.
#include <cstdlib>

#include "blocks/BlockBoard.h"

namespace blocks {

bool BlockBoard::CheckSquareAndLine(const std::vector<LineBlock>& list, int cell, bool moveX,
                                    int move, bool square) const {
  for (const LineBlock& e : list) {
    bool m = square ? e.moveX : moveX;
    int r = square ? move : e.move;
    int d = m ? blocks[e.block].indexY - blocks[cell].indexY
              : blocks[e.block].indexX - blocks[cell].indexX;
    if (-r <= d && d <= r) return true;
  }
  return false;
}

void BlockBoard::AddLineBlock(int cell, bool moveX, int move) {
  for (const LineBlock& e : lineBlockList) {
    if (e.moveX && moveX && blocks[e.block].indexY == blocks[cell].indexY) return;
    if (!e.moveX && !moveX && blocks[e.block].indexX == blocks[cell].indexX) return;
  }
  if (CheckSquareAndLine(squareBlockList, cell, moveX, move, false)) return;
  lineBlockList.push_back({cell, moveX, move});
}

void BlockBoard::AddSquareBlock(int cell, bool moveX, int move) {
  for (const LineBlock& e : squareBlockList) {
    int r = e.move + move;
    if (std::abs(blocks[e.block].indexX - blocks[cell].indexX) <= r &&
        std::abs(blocks[e.block].indexY - blocks[cell].indexY) <= r)
      return;
  }
  if (CheckSquareAndLine(lineBlockList, cell, moveX, move, true)) return;
  squareBlockList.push_back({cell, moveX, move});
}

namespace {

// The ring of radius r around (x, y) as runs of n = 2r cells per side, each side from a corner.
// `order` lists the sides: 0 left column down, 1 bottom row right, 2 right column up, 3 top row
// left, 4 top row right, 5 right column down, 6 bottom row left, 7 left column up.
template <class Visit>
void WalkRing(int x, int y, int r, const int (&order)[4], Visit visit) {
  const int L = x - r, R = x + r, T = y - r, B = y + r, n = 2 * r;
  for (int side : order)
    for (int i = 0; i < n; ++i) {
      switch (side) {
        case 0:
          visit(L, T + i, 0, 1);
          break;
        case 1:
          visit(L + i, B, 1, 0);
          break;
        case 2:
          visit(R, B - i, 0, -1);
          break;
        case 3:
          visit(R - i, T, -1, 0);
          break;
        case 4:
          visit(L + i, T, 1, 0);
          break;
        case 5:
          visit(R, T + i, 0, 1);
          break;
        case 6:
          visit(R - i, B, -1, 0);
          break;
        case 7:
          visit(L, B - i, 0, -1);
          break;
      }
    }
}

}  // namespace

void BlockBoard::SetLineSprite() {
  for (const LineBlock& e : lineBlockList) {
    const Block& anchor = blocks[e.block];
    if (e.moveX)
      SetLineSpriteX(anchor.indexY, e.move > 0);
    else
      SetLineSpriteY(anchor.indexX, e.move < 0);
  }
  for (const LineBlock& e : squareBlockList) SetSquareSprite(e.block, e.moveX, e.move);
}

void BlockBoard::SetLineSpriteX(int y, bool left) {
  for (int x = 0; x < blockTotalX; ++x) {
    const int cell = CellIndex(x, y);
    SetLineSpriteLeftRight(left, cell);
    blocks[cell].lineFlag = true;
  }
}

// The arrows turn to point down.
void BlockBoard::SetLineSpriteY(int x, bool up) {
  for (int y = 0; y < blockTotalY; ++y) {
    const int cell = CellIndex(x, y);
    SetLineSpriteUpDown(up, cell);
    blocks[cell].lineFlag = true;
  }
}

// The cell the content wraps out of carries no arrow.
void BlockBoard::SetLineSpriteLeftRight(bool left, int cell) {
  Block& b = blocks[cell];
  if (left ? b.indexX == 0 : b.indexX == blockTotalX - 1) return;
  b.lineXMirror = left;
  b.lineXFlag = true;
  b.lineDispFlag = !CheckNotLineMoveType(cell);
}

void BlockBoard::SetLineSpriteUpDown(bool up, int cell) {
  Block& b = blocks[cell];
  if (up ? b.indexY == blockTotalY - 1 : b.indexY == 0) return;
  b.lineYMirror = up;
  b.lineYFlag = true;
  b.lineDispFlag = !CheckNotLineMoveType(cell);
}

void BlockBoard::SetSquareSprite(int catchBlock, bool movex, int move) {
  static const int cw[4] = {4, 5, 6, 7};
  static const int ccw[4] = {0, 1, 2, 3};
  WalkRing(blocks[catchBlock].indexX, blocks[catchBlock].indexY, move, movex ? cw : ccw,
           [&](int x, int y, int dx, int dy) {
             if (!InGrid(x, y)) return;
             const int cell = CellIndex(x, y);
             if (dx != 0)
               SetLineSpriteLeftRight(dx < 0, cell);
             else
               SetLineSpriteUpDown(dy > 0, cell);
             SetSquareLineSprite(cell);
           });
}

void BlockBoard::SetSquareLineSprite(int cell) {
  blocks[cell].lineFlag = true;
  blocks[cell].squareLine = true;
}

int BlockBoard::GetAroundBlock(std::vector<int>& chain, int x, int y) const {
  if (!InGrid(x, y)) return -1;
  int cell = CellIndex(x, y);
  if (!CheckNotLineMoveType(cell)) chain.push_back(cell);
  return cell;
}

void BlockBoard::LineMove() {
  if (!lineFlag || changeFlag) return;
  lineFlag = userSwapFlag = false;
  for (const LineBlock& e : lineBlockList) LineMoveOne(e.block, e.moveX, e.move);
  for (const LineBlock& e : squareBlockList) SquareMove(e.block, e.moveX, e.move);
}

void BlockBoard::LineMoveOne(int cell, bool movex, int move) {
  std::vector<int> chain;
  const int n = movex ? blockTotalX : blockTotalY;
  for (int i = 0; i < n; ++i) {
    int k = move > 0 ? i : n - 1 - i;
    if (movex)
      GetAroundBlock(chain, k, blocks[cell].indexY);
    else
      GetAroundBlock(chain, blocks[cell].indexX, k);
  }
  MoveStart(chain);
}

void BlockBoard::SquareMove(int cell, bool movex, int r) {
  if (r < 1) return;
  std::vector<int> chain;
  static const int cw[4] = {0, 1, 2, 3};
  static const int ccw[4] = {4, 5, 6, 7};
  WalkRing(blocks[cell].indexX, blocks[cell].indexY, r, movex ? cw : ccw,
           [&](int x, int y, int, int) { GetAroundBlock(chain, x, y); });
  MoveStart(chain);
}

void BlockBoard::MoveStart(const std::vector<int>& chain) {
  engine::Vector3 firstPos = chain.empty() ? engine::Vector3{} : CellPosition(chain.front());
  // The content that wraps around travels the whole line, under the ones that step a cell.
  const int d = blockBase.lineSpriteDepth;
  for (size_t i = 0; i < chain.size(); ++i) {
    Block& b = blocks[chain[i]];
    const int lift = i + 1 < chain.size() ? 3 : 0;
    b.spriteDepth = d + lift;
    b.hideSpriteDepth = d + lift + 1;
    b.lineSpriteDepth = d + lift + 2;
  }
  for (size_t i = 0; i + 1 < chain.size(); ++i)
    LineSwap(chain[i], chain[i + 1], i + 2 == chain.size(), firstPos);
  judgeFlag = true;
}

// One link of a chain: the two contents trade cells and travel there with their markings; the
// last link's content starts from the chain's first cell, where it wraps in from.
void BlockBoard::LineSwap(int catchBlock, int swapBlock, bool lastFlag, engine::Vector3 firstPos) {
  if (catchBlock < 0 || swapBlock < 0 || catchBlock == swapBlock) return;
  BlockSwap(catchBlock, swapBlock, true);
  SwapStart(catchBlock, swapBlock, true, engine::EaseType::easeInOutCubic, true);
  SwapStart(swapBlock, catchBlock, true, engine::EaseType::easeInOutCubic, true, lastFlag,
            firstPos);
}

}  // namespace blocks
