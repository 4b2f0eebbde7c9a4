// The one-move guarantee: fresh colours must hold a move of the board's release length. First
// the offers the colouring collected, then a move built around a random Normal block, and when
// even that fails the stalemate. Every candidate is checked for a real move and for runs that
// would release at once; a candidate that fails is put back as it was.
#include <algorithm>
#include <numeric>

#include "blocks/BlockBoard.h"
#include "foundation/Debug.h"

namespace blocks {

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
    // An offer only says the colour might complete a run; it counts when a move really exists.
    if (!SameCheck(cell) && SameCheckAll()) {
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

// Every way the block at (x, y) can take part in a move of the release length, in random order:
// as one of the run's blocks (the gap filled from either side or from beyond an end of the run)
// or as the block that moves into the gap.
bool BlockBoard::SetReachImmediate(int x, int y) {
  const int R = blockReleaseCount;
  if (R < 2) return false;
  std::vector<MovePlan> plans;
  auto add = [&](int sx, int sy, int dx, int dy, int gap, int wx, int wy) {
    if (InGrid(sx, sy) && InGrid(sx + (R - 1) * dx, sy + (R - 1) * dy) && InGrid(wx, wy))
      plans.push_back({sx, sy, dx, dy, gap, wx, wy});
  };
  for (int o = 0; o < 2; ++o) {
    const int dx = o == 0 ? 1 : 0, dy = o == 0 ? 0 : 1;
    const int px = dy, py = dx;  // across the run
    for (int i = 0; i < R; ++i) {
      const int sx = x - i * dx, sy = y - i * dy;
      for (int g = 0; g < R; ++g) {
        if (g == i) continue;
        const int gx = sx + g * dx, gy = sy + g * dy;
        add(sx, sy, dx, dy, g, gx + px, gy + py);
        add(sx, sy, dx, dy, g, gx - px, gy - py);
        if (g == 0) add(sx, sy, dx, dy, g, sx - dx, sy - dy);
        if (g == R - 1) add(sx, sy, dx, dy, g, sx + R * dx, sy + R * dy);
      }
    }
    for (int side : {1, -1})
      for (int g = 0; g < R; ++g) {
        const int gx = x - side * px, gy = y - side * py;
        add(gx - g * dx, gy - g * dy, dx, dy, g, x, y);
      }
    add(x + dx, y + dy, dx, dy, 0, x, y);
    add(x - R * dx, y - R * dy, dx, dy, R - 1, x, y);
  }
  for (int i = static_cast<int>(plans.size()) - 1; i > 0; --i)
    std::swap(plans[i], plans[random.Range(0, i + 1)]);
  const int cell = CellIndex(x, y);
  for (const MovePlan& plan : plans)
    if (CheckSlantingAndSide(cell, plan)) return true;
  return false;
}

bool BlockBoard::RunMember(int cell, int color) const {
  const Block& b = blocks[cell];
  return b.blockColor == color && b.statusValue == Status::Wait && kind(cell).sameCheckFlag &&
         !b.sameCheckFlagStop && !b.releaseFlag;
}

bool BlockBoard::Paintable(int cell) const {
  const Block& b = blocks[cell];
  return kind(cell).Colourable() && kind(cell).sameCheckFlag && !b.sameCheckFlagStop &&
         !b.releaseFlag && b.statusValue == Status::Wait;
}

// The cells of the line of equal colours through `cell` along (dx, dy), when it is long enough to
// release; empty otherwise.
std::vector<int> BlockBoard::ReadyRunThrough(int cell, int dx, int dy) const {
  const int color = blocks[cell].blockColor;
  if (!RunMember(cell, color)) return {};
  const int x = blocks[cell].indexX, y = blocks[cell].indexY;
  int lo = 0, hi = 0;
  while (InGrid(x + (lo - 1) * dx, y + (lo - 1) * dy) &&
         RunMember(CellIndex(x + (lo - 1) * dx, y + (lo - 1) * dy), color))
    --lo;
  while (InGrid(x + (hi + 1) * dx, y + (hi + 1) * dy) &&
         RunMember(CellIndex(x + (hi + 1) * dx, y + (hi + 1) * dy), color))
    ++hi;
  if (hi - lo + 1 < blockReleaseCount) return {};
  std::vector<int> run;
  for (int k = lo; k <= hi; ++k) run.push_back(CellIndex(x + k * dx, y + k * dy));
  return run;
}

bool BlockBoard::CheckSlantingAndSide(int anchor, const MovePlan& plan) {
  const int R = blockReleaseCount;
  const int color = blocks[anchor].blockColor;
  std::vector<int> keep;  // the run's blocks and the block that moves in take the colour
  int gap = -1;
  for (int i = 0; i < R; ++i) {
    int c = CellIndex(plan.startX + i * plan.dx, plan.startY + i * plan.dy);
    if (i == plan.gap)
      gap = c;
    else
      keep.push_back(c);
  }
  const int source = CellIndex(plan.sourceX, plan.sourceY);
  keep.push_back(source);
  if (CheckswapPossible(plan.sourceX, plan.sourceY) < 0 ||
      CheckswapPossible(blocks[gap].indexX, blocks[gap].indexY) < 0)
    return false;
  for (int c : keep)
    if (!Paintable(c)) return false;

  Recolourings changed;
  auto recolour = [&](int c, int to) {
    changed.emplace_back(c, blocks[c].blockColor);
    blocks[c].blockColor = to;
  };
  auto putBack = [&] {
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
      blocks[it->first].blockColor = it->second;
  };
  for (int c : keep)
    if (blocks[c].blockColor != color) recolour(c, color);

  if (CheckNotExplosionColorAll(keep, color, changed)) {
    putBack();
    return false;
  }
  bool ok = SwapSuccess(gap, source);
  for (size_t i = 0; i < changed.size() && ok; ++i) ok = !SameCheck(changed[i].first);
  if (!ok) {
    putBack();
    return false;
  }
  for (const auto& [c, before] : changed) ChangeBlockColor(c, blocks[c].blockColor);
  return true;
}

// Breaks every run the move's new colours made: a block of the run outside the move takes
// another colour that forms no run of its own. True when a run could not be broken.
bool BlockBoard::CheckNotExplosionColorAll(const std::vector<int>& keep, int mainColor,
                                           Recolourings& changed) {
  const int rounds = 4 * blockReleaseCount + 8;
  for (int round = 0;; ++round) {
    std::vector<int> run;
    for (size_t i = 0; i < changed.size() && run.empty(); ++i) {
      run = ReadyRunThrough(changed[i].first, 1, 0);
      if (run.empty()) run = ReadyRunThrough(changed[i].first, 0, 1);
    }
    if (run.empty()) return false;
    std::vector<int> free;
    for (int c : run)
      if (std::find(keep.begin(), keep.end(), c) == keep.end() && Paintable(c)) free.push_back(c);
    if (free.empty() || round >= rounds) return true;
    const int c = free[random.Range(0, static_cast<int>(free.size()))];
    const int before = blocks[c].blockColor;
    if (!CheckNotExplosionColor(c, mainColor)) return true;
    changed.emplace_back(c, before);
  }
}

// The colours in a random order, never the move's own: true when one forms no run at the cell,
// which keeps it; false with the cell's colour as it was.
bool BlockBoard::CheckNotExplosionColor(int cell, int mainColor) {
  const int before = blocks[cell].blockColor;
  std::vector<int> colors(static_cast<size_t>(blockColorTotal));
  std::iota(colors.begin(), colors.end(), 0);
  while (!colors.empty()) {
    int pick = random.Range(0, static_cast<int>(colors.size()));
    int tried = colors[pick];
    colors.erase(colors.begin() + pick);
    if (tried == mainColor) continue;
    blocks[cell].blockColor = tried;
    if (!SameCheck(cell)) return true;
  }
  blocks[cell].blockColor = before;
  return false;
}

}  // namespace blocks
