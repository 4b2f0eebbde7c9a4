#pragma once
// The board's plain 2D geometry, in board coordinates: a shot's centre swept along a line
// against the side walls, the roof line and the settled bubbles, bouncing off the walls. The
// guide and the flight both follow the path this traces, so they always agree.
#include <array>
#include <vector>

#include "bubble/BoardCell.h"
#include "engine/Math.h"

namespace bubble {

using CellGrid = std::array<BoardCell, metrics::kCells>;

inline constexpr int CellIndex(int x, int y) {
  return x + y * metrics::kColumns;
}
inline constexpr bool InGrid(int x, int y) {
  return x >= 0 && y >= 0 && x < metrics::kColumns && y < metrics::kRows;
}

enum class HitType { None, Wall, Roof, Bubble };

struct SweepHit {
  HitType type = HitType::None;
  float t = 0;             // distance along the direction
  engine::Vector2 centre;  // the shot's centre at the hit
  int cellX = -1, cellY = -1;
  engine::Vector2 contact;  // contact point on the touched bubble's surface
};

struct ShotPath {
  std::vector<engine::Vector2> points;  // origin, wall points, end
  std::vector<HitType> segmentEnds;     // how each segment ends
  SweepHit end;                         // the roof or bubble that ends the path
  float length = 0;
  void Clear() {
    points.clear();
    segmentEnds.clear();
    end = {};
    length = 0;
  }
};

// The roof line and the walls as the shot's centre meets them.
inline constexpr float kCentreRoofY = metrics::kRoofY - metrics::kPitchY * 0.5f;
inline constexpr float kCentreWallX = metrics::kWallX - metrics::kPitchX * 0.5f;

SweepHit Sweep(const CellGrid& cells, engine::Vector2 origin, engine::Vector2 dir);
void TracePath(const CellGrid& cells, engine::Vector2 origin, engine::Vector2 dir, ShotPath& out);
// The segments after a bounce: one from the wall point `origin` along `direction`, and the next
// one again while it ends on a wall, at most `bouncesLeft` in all.
void recursionSphereRay(const CellGrid& cells, engine::Vector2 origin, engine::Vector2 direction,
                        ShotPath& out, int bouncesLeft);
// The point at distance d along the path (clamped to its end), and the direction there.
engine::Vector2 PointAlong(const ShotPath& path, float d, engine::Vector2* dirOut = nullptr);

}  // namespace bubble
