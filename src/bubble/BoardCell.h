#pragma once
// One cell of the board: the state a grid bubble carries. Cells are never created or removed
// while a stage runs; an empty cell is a hidden one that keeps its last values.
#include <string_view>

#include "bubble/BoardMetrics.h"
#include "bubble/BubbleKinds.h"

namespace bubble {

struct BoardCell {
  int bubbleColor = 0;  // kind number 0..28
  bool shown = false;
  Status status = Status::Wait;
  bool checkFlag = false, sameColorFlag = false, breakCheckFlag = false;
  int stoneLife = 0;
  bool diamondFlag = false;
  bool randomFlag = false;        // CloudRand
  bool randomBaseFlag = false;    // '?'
  bool randomBotherFlag = false;  // '!'
  int timeLimit = 0;
  bool releaseFlag = false;
  Release releaseType = Release::Normal;
  bool cracked = false;  // shows the cracked stone sprite
  Overlay overlay = Overlay::None;
  float overlayScale = 1.0f;  // relative to the template's overlay
  int overlayCount = 0;       // the countdown number the overlay shows
  float radius = metrics::kCellRadius;
  bool targeted = false;  // the guide path ends on this cell
  bool isRight = false, isSameLine = false;

  std::string_view SpriteName() const {
    if (cracked && IsStone(bubbleColor)) return kSpriteBreakStoneNames[StoneColor(bubbleColor) + 1];
    if (bubbleColor >= 0 && bubbleColor < kKindCount) return kSpriteNames[bubbleColor];
    return kSpriteNames[0];
  }
  void ChangeBubbleColor(int color) {
    bubbleColor = color;
    cracked = false;
  }
};

}  // namespace bubble
