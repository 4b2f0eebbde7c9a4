#pragma once
// The gimmicks that lie over the grid rather than in a cell: lock doors holding an area of
// cells, black holes drifting over the board, and the life gauges of boss kinds.
#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace blocks {

// In its own namespace: the kind of a door cell has the same name.
namespace doors {

struct LockDoor {
  enum class LockType : int { Key = 0, Score = 1 };
  enum class FieldType : int { Square2 = 0, Square3 = 1, Cross3 = 2, Cross4 = 3 };

  LockType lockType = LockType::Key;
  FieldType fieldType = FieldType::Square2;
  int x = 0, y = 0;
  int startBlock = -1;
  int needScore = 0;
  std::string name;
  std::vector<int> lockFieldCells;  // cells whose field picture the door shows
  std::vector<int> effectBlockList;
  std::vector<int> doorBlockList;

  // The area shapes, rows from the top; the anchor is the top-left corner.
  static const std::vector<std::vector<int>>& Field(FieldType type);
  static const char* LockTypeName(LockType type) { return type == LockType::Key ? "Key" : "Score"; }
};

struct DoorBlock {
  int block = -1;
  int refNum = 0;
};

}  // namespace doors

struct BlackHole {
  engine::Vector3 position;
  engine::Vector3 move;
  float timerX = 0, timerY = 0;
  float rotation = 0;
  int changeType = 0;
  std::string spriteName;
  // The flight to a swallowed piece: from where it started, to the piece, time so far.
  bool flying = false;
  engine::Vector3 flyFrom, flyTo;
  float flyTimer = 0;
};

struct BossGauge {
  int kind = 0;
  std::string face;
  float fill = 1;
  engine::Vector3 position;
};

}  // namespace blocks
