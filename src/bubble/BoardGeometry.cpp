/*
 * Works out where a shot's centre travels and where it is after a given distance. TracePath resets
 * the path and adds the first segment through AddSegment, which asks Sweep for the nearest hit;
 * while segments end on a wall, recursionSphereRay continues from the mirrored start. PointAlong
 * then reads the stored points. Sweep needs a unit direction, because its t is used as a distance;
 * TracePath normalizes once and mirroring keeps the length.
 */
#include "bubble/BoardGeometry.h"

#include <cmath>
#include <limits>

namespace bubble {

using engine::Vector2;

namespace {

constexpr float kEpsilon = 1e-4f;
constexpr float kNoHitLength = 1000.0f;

}  // namespace

SweepHit Sweep(const CellGrid& cells, Vector2 o, Vector2 d) {
  SweepHit best;
  float bestT = std::numeric_limits<float>::infinity();
  if (d.x > kEpsilon) {
    float t = (kCentreWallX - o.x) / d.x;
    if (t > kEpsilon && t < bestT) bestT = t, best.type = HitType::Wall;
  } else if (d.x < -kEpsilon) {
    float t = (-kCentreWallX - o.x) / d.x;
    if (t > kEpsilon && t < bestT) bestT = t, best.type = HitType::Wall;
  }
  if (d.y > kEpsilon) {
    float t = (kCentreRoofY - o.y) / d.y;
    // An origin already above the roof line ends at once instead of moving backwards.
    if (t < 0) t = 0;
    // On an exact tie with a wall the roof wins, so the path ends in the corner rather than
    // bouncing.
    if (t <= bestT) bestT = t, best.type = HitType::Roof;
  }
  for (int y = 0; y < metrics::kRows; ++y) {
    for (int x = 0; x < metrics::kColumns; ++x) {
      const BoardCell& c = cells[CellIndex(x, y)];
      if (!c.shown) continue;
      Vector2 f = o - metrics::CellPosition(x, y);
      float r = c.radius + metrics::kShotRadius;
      float b = f.Dot(d);
      // Solves for the distance at which the two circles touch. For a bubble 100 straight ahead
      // and radii summing to 40, b = -100, cc = 8400 and disc = 1600, so t = 100 - 40 = 60.
      float cc = f.Dot(f) - r * r;
      float t;
      if (cc <= 0) {
        t = 0;  // already touching
      } else {
        // The bubble is level with the shot or behind it, so moving on cannot bring them together.
        if (b >= 0) continue;
        float disc = b * b - cc;
        if (disc < 0) continue;
        t = -b - std::sqrt(disc);
      }
      if (t < bestT) {
        bestT = t;
        best.type = HitType::Bubble;
        best.cellX = x;
        best.cellY = y;
      }
    }
  }
  if (best.type == HitType::None) bestT = kNoHitLength;
  best.t = bestT;
  best.centre = o + d * bestT;
  if (best.type == HitType::Bubble) {
    Vector2 b = metrics::CellPosition(best.cellX, best.cellY);
    const BoardCell& c = cells[CellIndex(best.cellX, best.cellY)];
    best.contact = b + (best.centre - b).Normalized() * c.radius;
  }
  return best;
}

namespace {

// Appends the segment from o along d; when it ends on a wall, o and d become the next segment's
// start (exactly on the wall line) and its mirrored direction, and the answer is true.
bool AddSegment(const CellGrid& cells, Vector2& o, Vector2& d, ShotPath& out) {
  SweepHit hit = Sweep(cells, o, d);
  out.points.push_back(hit.centre);
  out.segmentEnds.push_back(hit.type);
  out.length += hit.t;
  if (hit.type != HitType::Wall) {
    out.end = hit;
    return false;
  }
  o = {hit.centre.x > 0 ? kCentreWallX : -kCentreWallX, hit.centre.y};
  out.points.back() = o;
  d = {-d.x, d.y};
  return true;
}

}  // namespace

void recursionSphereRay(const CellGrid& cells, Vector2 origin, Vector2 direction, ShotPath& out,
                        int bouncesLeft) {
  // A shot that runs almost level would bounce for ever; past the limit the path has no end.
  if (bouncesLeft <= 0) {
    // The type None marks a path without an end, though its points and length stay. The first
    // segment is not counted, so there are at most kMaxBounces + 1.
    out.end = {};
    return;
  }
  if (AddSegment(cells, origin, direction, out))
    recursionSphereRay(cells, origin, direction, out, bouncesLeft - 1);
}

void TracePath(const CellGrid& cells, Vector2 origin, Vector2 dir, ShotPath& out) {
  out.Clear();
  out.points.push_back(origin);
  Vector2 o = origin, d = dir.Normalized();
  if (AddSegment(cells, o, d, out)) recursionSphereRay(cells, o, d, out, metrics::kMaxBounces);
}

Vector2 PointAlong(const ShotPath& path, float dist, Vector2* dirOut) {
  if (path.points.size() < 2) {
    if (dirOut) *dirOut = {};
    return path.points.empty() ? Vector2{} : path.points.front();
  }
  for (size_t i = 1; i < path.points.size(); ++i) {
    Vector2 a = path.points[i - 1], b = path.points[i];
    float len = (b - a).Length();
    // The last segment takes whatever distance is left. With segments of 30 and 50, a distance of
    // 45 lies 15 into the second, and 100 gives its end.
    if (dist <= len || i + 1 == path.points.size()) {
      Vector2 dir = len > 0 ? (b - a) / len : Vector2{};
      if (dirOut) *dirOut = dir;
      return dist >= len ? b : a + dir * dist;
    }
    dist -= len;
  }
  return path.points.back();
}

}  // namespace bubble
