#pragma once
// The gimmicks that lie over the grid rather than in a cell: lock doors holding an area of
// cells, black holes drifting over the board, and the life gauges of boss kinds.
#include <array>
#include <string>
#include <vector>

#include "blocks/BlockPiece.h"
#include "engine/Math.h"

namespace blocks {

// In its own namespace: the kind of a door cell has the same name.
namespace doors {

// One picture of a door's area, laid over one cell. Pictures of different doors are different
// pictures even over the same cell (`id` tells them apart); the name is the cell's "row_column".
struct LockFieldSprite {
  int id = 0;
  std::string name;
  int cell = -1;
  std::string spriteName;
  std::string parent;  // the door that shows it
  bool active = true;
};

struct LockDoor {
  enum class LockType : int { Key = 0, Score = 1 };
  enum class FieldType : int { Square2 = 0, Square3 = 1, Cross3 = 2, Cross4 = 3 };
  using Field = std::vector<std::vector<int>>;

  LockType lockType = LockType::Key;
  FieldType fieldType = FieldType::Square2;
  int x = 0, y = 0;
  int startBlock = -1;
  int needScore = 0;
  std::string name;
  std::vector<LockFieldSprite> lockFieldSpriteList;
  std::vector<int> effectBlockList;
  std::vector<int> doorBlockList;

  // The area shapes in FieldType order, rows from the top; the anchor is the top-left corner.
  static inline const std::array<Field, 4> fieldList = {
      Field{{1, 1}, {1, 1}}, Field{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
      Field{{0, 1, 0}, {1, 1, 1}, {0, 1, 0}},
      Field{{1, 0, 1, 0, 1}, {0, 1, 1, 1, 0}, {1, 1, 1, 1, 1}, {0, 1, 1, 1, 0}, {1, 0, 1, 0, 1}}};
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
  engine::Vector3 scale{1, 1, 1};
  // While it swallows a piece: the cell, its flight there, its half turn and back, and the
  // shrink that nothing in the animation asks for (BlackHoleTweenScaleEnd).
  int swallowBlock = -1;
  BlockTween moveTween, rotateTween, scaleTween;
};

struct BossGauge {
  int kind = 0;
  std::string face;
  float fill = 1;
  engine::Vector3 position;
};

}  // namespace blocks
