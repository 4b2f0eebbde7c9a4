#pragma once
// The board's scene values in one place. The grid is sized so that an odd (shifted) row spans
// the walls exactly: 11.5 pitches = 480 units, and the top row's centres sit on the roof line a
// shot settles at (roof 290 minus half a row pitch).
#include <array>
#include <utility>

#include "engine/Math.h"

namespace bubble::metrics {

inline constexpr int kColumns = 11;
inline constexpr int kRows = 15;
inline constexpr int kCells = kColumns * kRows;

inline constexpr float kWallX = 240.0f;
inline constexpr float kRoofY = 290.0f;
inline constexpr float kFireMaxY = 320.0f;
inline constexpr float kFallFloorY = -305.0f;

inline constexpr float kPitchX = 2.0f * kWallX / (kColumns + 0.5f);  // 41.739
inline constexpr float kPitchY = kPitchX * 0.8660254f;               // hexagonal packing
inline constexpr float kBaseX = -kWallX + kPitchX * 0.5f;            // centre of cell (0, 0)
inline constexpr float kBaseY = kRoofY - kPitchY * 0.5f;

inline constexpr float kCellRadius = 20.0f;   // collider radius of a settled bubble
inline constexpr float kCleanRadius = 15.0f;  // a blank Clean bubble is smaller
inline constexpr float kShotRadius = 18.0f;   // the loaded bubble's collider

inline constexpr engine::Vector2 kNextBubblePos{0.0f, -330.0f};
inline constexpr engine::Vector2 kNextNextBubblePos{-100.0f, -350.0f};

inline constexpr float kBubbleSpeed = 1500.0f;   // units per second
inline constexpr float kUnforgiveAngle = 0.05f;  // dead zone at either side, fraction of pi
inline constexpr int kReleaseCount = 3;

inline constexpr float kRayBubbleOffset = 28.0f;
inline constexpr float kRayBubbleScaleMaxMin = 0.15f;
inline constexpr float kRayBubbleScaleMin = 0.25f;
inline constexpr int kRayBubbleTotal = 12;
inline constexpr int kRayBubbleTotalDifficult = 10;
inline constexpr int kRayBubbleTotalWednesday = 12;
inline constexpr int kRayBubbleTotalReflection = 40;
// (first stage, guide dots) for the normal world; the last pair reached wins.
inline constexpr std::array<std::pair<int, int>, 3> kRayBubbleStageAndReduce{
    {{1, 24}, {21, 18}, {51, 14}}};

// Longest flight path we follow; the walls and roof always end a path far sooner.
inline constexpr int kMaxBounces = 64;

inline constexpr float kReleaseTime = 0.2f;
inline constexpr float kFallTime = 3.0f;
inline constexpr float kFallSpeed = 150.0f;
inline constexpr float kSwapTime = 0.5f;

inline constexpr engine::Vector2 CellPosition(int x, int y) {
  return {kBaseX + kPitchX * x + kPitchX * 0.5f * (y % 2), kBaseY - kPitchY * y};
}

}  // namespace bubble::metrics
