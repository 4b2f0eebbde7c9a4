/*
 * Turns a recipe into a board string by passing one Grid through fixed steps: fill the shape, drop
 * cells cut off from the roof, colour in clumps, put symbols over some cells, then write one
 * character per cell. Each step reads what the earlier ones left, so the order matters. When the
 * recipe is mirrored, colours are chosen for the left half and middle column and copied across,
 * and symbols go down in pairs where they can. All chance comes from the caller's generator, so
 * adding or reordering draws changes the boards a seed gives.
 */
#include "stagegen/LayoutBuilder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "bubble/BoardLogic.h"
#include "bubble/BoardMetrics.h"

namespace stagegen {

namespace {

using bubble::metrics::kCells;
using bubble::metrics::kColumns;
using bubble::metrics::kRows;

// With 11 columns this is 5, the one column that is its own mirror image (10 - 5 = 5).
constexpr int kMid = kColumns / 2;

int Index(int x, int y) {
  return x + y * kColumns;
}

// Cells are stored row by row from the roof. A cell that is not filled is written as empty
// whatever its colour or symbol holds.
struct Grid {
  std::array<bool, kCells> filled{};
  std::array<int, kCells> colour{};   // 0..4 for filled cells
  std::array<char, kCells> symbol{};  // 0: a plain bubble of its colour
  bool at(int x, int y) const {
    return x >= 0 && x < kColumns && y >= 0 && y < kRows && filled[Index(x, y)];
  }
};

void FillOutline(const Recipe& r, engine::Random& random, Grid& g) {
  // At least the four lowest rows stay empty, however many rows the recipe asks for.
  const int rows = std::clamp(r.rows, 1, kRows - 4);
  auto set = [&](int x, int y) {
    if (x >= 0 && x < kColumns && y >= 0 && y < rows) g.filled[Index(x, y)] = true;
  };
  switch (r.outline) {
    case Outline::Full:
    case Outline::Count:
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < kColumns; ++x) set(x, y);
      break;
    case Outline::Funnel:
      for (int y = 0; y < rows; ++y) {
        // Narrows from full width but never below three columns: with 9 rows, half is 5 at y = 0
        // and 5 - 40 / 10 = 1 at y = 8.
        int half = std::max(1, kMid - (y * kMid) / (rows + 1));
        for (int x = kMid - half; x <= kMid + half; ++x) set(x, y);
      }
      break;
    case Outline::Curtains: {
      for (int y = 0; y < std::min(2, rows); ++y)
        for (int x = 0; x < kColumns; ++x) set(x, y);
      // Strands of two columns with gaps between, longer or shorter in mirrored pairs.
      for (int x = 0; x <= kMid; ++x) {
        // Columns 0, 1, 4 and 5 pass; with their mirrors, the middle strand is three wide (4 to
        // 6).
        if ((x / 2) % 2 == 1) continue;
        int len = rows - random.Range(0, std::max(1, rows / 3));
        for (int y = 0; y < len; ++y) set(x, y), set(kColumns - 1 - x, y);
      }
      break;
    }
    case Outline::Arch: {
      int top = std::max(2, rows / 2);
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
          bool leg = x < 3 || x > kColumns - 4;
          if (y < top || leg) set(x, y);
        }
      }
      break;
    }
    case Outline::Diamond: {
      for (int x = 0; x < kColumns; ++x) set(x, 0);
      int centre = (rows + 1) / 2;
      for (int y = 1; y < rows; ++y) {
        // Widest at the centre row, losing two columns a side per row: with 9 rows the centre is
        // 5, so half is 5 there, 3 at y = 4 and 1 at y = 3. The floor of 0 keeps the middle column
        // filled, which ties the diamond to the roof.
        int half = std::max(0, 1 + kMid - 1 - std::abs(y - centre) * 2);
        for (int x = kMid - half; x <= kMid + half; ++x) set(x, y);
        if (y <= 2) set(kMid, y);
      }
      break;
    }
    case Outline::Steps: {
      bool left = random.Range(0, 2) == 0;
      for (int y = 0; y < rows; ++y) {
        // With 8 rows the width goes 11, 10, 9 and so on down to 4, all against the one wall drawn
        // above.
        int width = kColumns - (y * (kColumns - 3)) / std::max(1, rows);
        for (int i = 0; i < width; ++i) set(left ? i : kColumns - 1 - i, y);
      }
      break;
    }
  }
}

// Cells that cannot reach the roof through filled cells would only fall at the first shot.
void KeepHanging(Grid& g) {
  std::array<bool, kCells> reach{};
  std::vector<int> open;
  for (int x = 0; x < kColumns; ++x) {
    if (g.filled[Index(x, 0)]) reach[Index(x, 0)] = true, open.push_back(Index(x, 0));
  }
  while (!open.empty()) {
    int i = open.back();
    open.pop_back();
    for (auto [nx, ny] : bubble::BoardLogic::Neighbours(i % kColumns, i / kColumns)) {
      if (nx < 0 || !g.filled[Index(nx, ny)] || reach[Index(nx, ny)]) continue;
      // Marked when pushed, not when popped, so a cell with several filled neighbours is queued
      // once.
      reach[Index(nx, ny)] = true;
      open.push_back(Index(nx, ny));
    }
  }
  for (int i = 0; i < kCells; ++i) g.filled[i] = g.filled[i] && reach[i];
}

void Colour(const Recipe& r, engine::Random& random, Grid& g) {
  std::array<bool, kCells> done{};
  std::vector<int> order;
  for (int i = 0; i < kCells; ++i) {
    int x = i % kColumns;
    // A mirrored board colours only columns 0 to kMid here; the rest are copied at the end.
    if (g.filled[i] && (!r.mirrored || x <= kMid)) order.push_back(i);
  }
  for (size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  const int colours = std::clamp(r.colours, 1, bubble::kNormalBubbleNum);
  for (int start : order) {
    if (done[start]) continue;
    int c = random.Range(0, colours);
    // Range leaves out its upper bound, so a clusterSize of 3 gives clumps of 1 to 5 cells, 3 on
    // average.
    int size = 1 + random.Range(0, std::max(1, 2 * r.clusterSize - 1));
    std::vector<int> frontier{start};
    done[start] = true;
    int placed = 0;
    while (!frontier.empty() && placed < size) {
      int pick = random.Range(0, static_cast<int>(frontier.size()));
      // Growing from a random frontier cell gives ragged clumps; the last entry fills the gap, as
      // order does not matter.
      int i = frontier[pick];
      frontier[pick] = frontier.back();
      frontier.pop_back();
      g.colour[i] = c;
      ++placed;
      for (auto [nx, ny] : bubble::BoardLogic::Neighbours(i % kColumns, i / kColumns)) {
        int n = nx < 0 ? -1 : Index(nx, ny);
        if (n < 0 || done[n] || !g.filled[n] || (r.mirrored && nx > kMid)) continue;
        done[n] = true;
        frontier.push_back(n);
      }
    }
    // These were marked done when queued but never coloured. Without the release, the outer loop
    // would skip them and they would keep colour 0.
    for (int i : frontier) done[i] = false;  // left for a clump of their own
  }
  if (r.mirrored) {
    for (int i = 0; i < kCells; ++i) {
      int x = i % kColumns, y = i / kColumns;
      if (x > kMid && g.filled[i]) g.colour[i] = g.colour[Index(kColumns - 1 - x, y)];
    }
  }
}

// Directions 3 and 5 are taken as the two cells underneath. Bottom means neither is filled;
// Interior means one is, roof row excluded.
bool InZone(const Grid& g, int i, Zone zone) {
  int x = i % kColumns, y = i / kColumns;
  bool below = false;
  for (int d : {3, 5}) {
    auto [nx, ny] = bubble::BoardLogic::Neighbour(x, y, d);
    below = below || (nx >= 0 && g.filled[Index(nx, ny)]);
  }
  switch (zone) {
    case Zone::Anywhere:
      return true;
    case Zone::Bottom:
      return !below;
    case Zone::Interior:
      return below && y > 0;
    case Zone::Top:
      return y <= 1;
  }
  return true;
}

// Free cells of a zone, in random order; the zone widens to anywhere when it has too few.
std::vector<int> Candidates(const Grid& g, Zone zone, int wanted, engine::Random& random) {
  std::vector<int> out;
  // The wider pass starts afresh, so the zone's own cells get no preference in it. The result can
  // still be shorter than wanted.
  for (Zone z : {zone, Zone::Anywhere}) {
    out.clear();
    for (int i = 0; i < kCells; ++i) {
      if (g.filled[i] && g.symbol[i] == 0 && InZone(g, i, z)) out.push_back(i);
    }
    if (static_cast<int>(out.size()) >= wanted) break;
  }
  for (size_t i = out.size(); i > 1; --i) {
    std::swap(out[i - 1], out[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  return out;
}

// The letters a, f and k each start a run of one letter per colour: 'f' on colour 2 becomes 'h'.
// Other features ignore the colour.
char SymbolFor(char feature, int colour) {
  if (feature == 'a' || feature == 'f' || feature == 'k')
    return static_cast<char>(feature + colour);
  return feature;
}

void Place(Grid& g, char feature, int count, Zone zone, bool mirrored, engine::Random& random) {
  auto cells = Candidates(g, zone, count, random);
  int placed = 0;
  for (int i : cells) {
    if (placed >= count) break;
    // The list was made before any placing, so a cell may since have been used as a twin.
    if (g.symbol[i] != 0) continue;
    g.symbol[i] = SymbolFor(feature, g.colour[i]);
    ++placed;
    int x = i % kColumns, y = i / kColumns;
    int twin = Index(kColumns - 1 - x, y);
    // The twin counts towards the total: a count of 5 can give two pairs and a single.
    if (mirrored && placed < count && twin != i && g.filled[twin] && g.symbol[twin] == 0) {
      g.symbol[twin] = SymbolFor(feature, g.colour[twin]);
      ++placed;
    }
  }
}

}  // namespace

std::string BuildLayout(const Recipe& recipe, engine::Random& random) {
  Grid g;
  FillOutline(recipe, random, g);
  KeepHanging(g);
  Colour(recipe, random, g);
  // Targets go first, while every filled cell is still free, and at least one is asked for.
  // Colours must be final by now, because the symbol depends on them.
  Place(g, 'a', std::max(1, recipe.targets), recipe.targetZone, recipe.mirrored, random);
  for (const auto& f : recipe.features)
    Place(g, f.symbol, f.count, f.zone, recipe.mirrored, random);
  std::string layout(kCells, '-');
  for (int i = 0; i < kCells; ++i) {
    if (!g.filled[i]) continue;
    layout[i] = g.symbol[i] ? g.symbol[i] : static_cast<char>('1' + g.colour[i]);
  }
  return layout;
}

}  // namespace stagegen
