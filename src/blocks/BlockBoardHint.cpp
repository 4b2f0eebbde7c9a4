// The board always offers a move: the hint search after every rest, the reshuffle when there is
// none, and the guarantee that fresh colours hold a move (or the stalemate popup).
#include <algorithm>
#include <numeric>

#include "blocks/BlockBoard.h"
#include "foundation/Debug.h"

namespace blocks {

void BlockBoard::WithdrawHint() {
  hintBlockA = hintBlockB = -1;
  hintShown = false;
}

void BlockBoard::UpdateHint(float dt) {
  if (fallTotal != 0 || releaseTotal != 0 || swapTotal != 0) {
    hintTimer = 0;
    cantSameCheckFlag = true;
    WithdrawHint();
    return;
  }
  if (cantSameCheckFlag) {
    hintBlockAList.clear();
    hintBlockBList.clear();
    for (int y = 1; y < blockTotalY; ++y)
      for (int x = 0; x < blockTotalX; ++x)
        if (SwapSuccess(CellIndex(x, y), CellIndex(x, y - 1))) {
          hintBlockAList.push_back(CellIndex(x, y));
          hintBlockBList.push_back(CellIndex(x, y - 1));
        }
    for (int y = 0; y < blockTotalY; ++y)
      for (int x = 1; x < blockTotalX; ++x)
        if (SwapSuccess(CellIndex(x, y), CellIndex(x - 1, y))) {
          hintBlockAList.push_back(CellIndex(x, y));
          hintBlockBList.push_back(CellIndex(x - 1, y));
        }
    if (!hintBlockAList.empty()) {
      int i = random.Range(0, static_cast<int>(hintBlockAList.size()));
      hintBlockA = hintBlockAList[i];
      hintBlockB = hintBlockBList[i];
      hintBlockAList.clear();
      hintBlockBList.clear();
    } else {
      for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell)
        if (blocks[cell].type == Normal) Emit(EffectType::TypeChange, cell);
      CreateBlocks();
    }
    cantSameCheckFlag = false;
  }
  if (hintBlockA < 0) return;
  hintTimer += dt;
  if (hintTimer < hintTime) return;
  hintShown = true;
}

bool BlockBoard::SameCheckAll() {
  for (int y = 1; y < blockTotalY; ++y)
    for (int x = 0; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x, y - 1))) return true;
  for (int y = 0; y < blockTotalY; ++y)
    for (int x = 1; x < blockTotalX; ++x)
      if (SwapSuccess(CellIndex(x, y), CellIndex(x - 1, y))) return true;
  return false;
}

std::string BlockBoard::DebugBlockColor() const {
  std::string out;
  for (int y = 0; y < blockTotalY; ++y) {
    for (int x = 0; x < blockTotalX; ++x) out += std::to_string(block(x, y).blockColor) + ",";
    out += "\n";
  }
  return out;
}

bool BlockBoard::SetReach() {
  if (SameCheckAll()) return true;
  Debug::Log(DebugBlockColor());
  const size_t offers = reachBlockList.size();
  for (size_t i = 0; i < offers && !reachBlockList.empty(); ++i) {
    int pick = random.Range(0, static_cast<int>(reachBlockList.size()));
    int cell = reachBlockList[pick];
    int color = reachColorList[pick];
    reachBlockList.erase(reachBlockList.begin() + pick);
    reachColorList.erase(reachColorList.begin() + pick);
    int old = blocks[cell].blockColor;
    blocks[cell].blockColor = color;
    if (!SameCheck(cell)) {
      ChangeBlockColor(cell, color);
      return true;
    }
    blocks[cell].blockColor = old;
  }
  if (SetReachAbsolute()) return true;
  if (stalemateFlag) return false;
  stalemateFlag = true;
  if (hooks_) hooks_->Stalemate(japanese ? "バブルがなくなりました！" : "Bubble is no longer!");
  return false;
}

bool BlockBoard::SetReachAbsolute() {
  std::vector<int> normals;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell)
    if (blocks[cell].type == Normal) normals.push_back(cell);
  const size_t n = normals.size();
  for (size_t i = 0; i < n && !normals.empty(); ++i) {
    int pick = random.Range(0, static_cast<int>(normals.size()));
    int cell = normals[pick];
    if (SetReachImmediate(blocks[cell].indexX, blocks[cell].indexY)) return true;
    normals.erase(normals.begin() + pick);
  }
  return false;
}

bool BlockBoard::SetReachImmediate(int x, int y) {
  static const int kPlacements[12][6] = {
      {-1, -1, 1, 0, -1, 0}, {-1, 1, 1, 0, -1, 0},   {1, -1, -1, 0, 1, 0}, {1, 1, -1, 0, 1, 0},
      {-1, -1, 0, 1, 0, -1}, {-1, 1, 0, -1, 0, 1},   {1, -1, 0, 1, 0, -1}, {1, 1, 0, -1, 0, 1},
      {1, 1, -1, 1, 0, 1},   {1, -1, -1, -1, 0, -1}, {1, 1, 1, -1, 1, 0},  {-1, 1, -1, -1, -1, 0}};
  int order[12];
  std::iota(order, order + 12, 0);
  for (int i = 11; i > 0; --i) std::swap(order[i], order[random.Range(0, i + 1)]);
  const int cell = CellIndex(x, y);
  for (int idx : order) {
    const int* p = kPlacements[idx];
    if (CheckSlantingAndSide(cell, x + p[0], y + p[1], x + p[2], y + p[3], x + p[4], y + p[5]))
      return true;
  }
  return false;
}

bool BlockBoard::CheckSlantingAndSide(int block, int sx, int sy, int cx, int cy, int wx, int wy) {
  int s = CheckSameCheckBlock(sx, sy);
  int c = CheckSameCheckBlock(cx, cy);
  int w = CheckswapPossible(wx, wy);
  if (s < 0 || c < 0 || w < 0) return false;
  int oldS = blocks[s].blockColor, oldC = blocks[c].blockColor;
  blocks[s].blockColor = blocks[c].blockColor = blocks[block].blockColor;
  bool bad = false;
  if (SameCheck(s)) bad = CheckNotExplosionColorAll(s, block);
  if (SameCheck(c)) bad = CheckNotExplosionColorAll(c, block) || bad;
  if (!bad) {
    ChangeBlockColor(s, blocks[s].blockColor);
    ChangeBlockColor(c, blocks[c].blockColor);
    return true;
  }
  blocks[s].blockColor = oldS;
  blocks[c].blockColor = oldC;
  return false;
}

bool BlockBoard::CheckNotExplosionColorAll(int center, int main) {
  const int cx = blocks[center].indexX, cy = blocks[center].indexY;
  const int mx = blocks[main].indexX, my = blocks[main].indexY;
  const int nx[4] = {cx, cx, cx + 1, cx - 1};
  const int ny[4] = {cy - 1, cy + 1, cy, cy};
  bool failed = false;
  for (int i = 0; i < 4; ++i) {
    int n = CheckSameCheckBlock(nx[i], ny[i]);
    if (n >= 0 && n == main) n = CheckSameCheckBlock(2 * mx - cx, 2 * my - cy);
    if (n >= 0 && blocks[n].blockColor == blocks[center].blockColor &&
        !CheckNotExplosionColor(n, main))
      failed = true;
  }
  return failed;
}

bool BlockBoard::CheckNotExplosionColor(int cell, int main) {
  std::vector<int> colors(static_cast<size_t>(blockColorTotal));
  std::iota(colors.begin(), colors.end(), 0);
  const int before = blocks[cell].blockColor;
  for (int d = 0; d < blockColorTotal && !colors.empty(); ++d) {
    int pick = random.Range(0, static_cast<int>(colors.size()));
    int color = colors[pick];
    colors.erase(colors.begin() + pick);
    if (color != blocks[main].blockColor) blocks[cell].blockColor = color;
    if (!SameCheck(cell)) {
      ChangeBlockColor(cell, blocks[cell].blockColor);
      return true;
    }
  }
  blocks[cell].blockColor = before;
  return false;
}

void BlockBoard::CheckSameCheckAndSwapPossibleBlockAdd(int color, int x, int y) {
  int cell = CheckSameCheckBlock(x, y);
  if (cell < 0 || !kind(cell).swapPossible || !blocks[cell].swapPossibleCustom) return;
  if (std::find(reachBlockList.begin(), reachBlockList.end(), cell) != reachBlockList.end()) return;
  reachBlockList.push_back(cell);
  reachColorList.push_back(color);
}

int BlockBoard::CheckSameCheckBlock(int x, int y) const {
  if (!InGrid(x, y) || blocks.empty()) return -1;
  int cell = CellIndex(x, y);
  return kind(cell).sameCheckFlag ? cell : -1;
}

int BlockBoard::CheckswapPossible(int x, int y) const {
  if (!InGrid(x, y) || blocks.empty()) return -1;
  int cell = CellIndex(x, y);
  return kind(cell).swapPossible && blocks[cell].swapPossibleCustom ? cell : -1;
}

std::vector<int> BlockBoard::GetNotExplosionSpecialBlock() const {
  std::vector<int> out;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
    const Attribute& k = kind(cell);
    if (!k.swapReleaseTypeSameColorList.empty() || k.lineXReleaseFlag || k.lineYReleaseFlag ||
        k.nineReleaseFlag)
      out.push_back(cell);
  }
  return out;
}

bool BlockBoard::SetSpecialBlock() {
  std::vector<int> normals;
  for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell)
    if (blocks[cell].type == Normal) normals.push_back(cell);
  if (normals.empty()) return false;
  static const int kKinds[4] = {Bomb, LineXRelease, LineYRelease, SameColorRelease};
  int k = kKinds[random.Range(0, 4)];
  TypeChangeTweenStart(normals[random.Range(0, static_cast<int>(normals.size()))], k, false);
  return true;
}

}  // namespace blocks
