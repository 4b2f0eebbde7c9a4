// The loaded, stock and buffer bubbles and the star bubble.
#include "bubble/BoardLogic.h"

namespace bubble {

namespace {

bool Contains(const std::array<int, kNormalBubbleNum>& colors, int n, int color) {
  for (int i = 0; i < n; ++i) {
    if (colors[i] == color) return true;
  }
  return false;
}

}  // namespace

void BoardLogic::initNextBubble() {
  nextBubble.bubbleColor = DrawPresent(nextBubble.bubbleColor);
  nextBubble.shown = true;
  nextNextBubble.bubbleColor = DrawPresent(nextNextBubble.bubbleColor);
  nextNextBubble.shown = true;
  nextBubbleBuff.shown = false;
}

// Moves the stock colour into the buffer and draws a new stock. nextBubble keeps its colour until
// SetNextBubble takes over the buffer. A colour no longer on the board is redrawn on the way.
void BoardLogic::SupplementNextBubble() {
  nextBubbleBuff.shown = true;
  std::array<int, kNormalBubbleNum> colors{};
  int n = PresentColors(colors);
  nextBubbleBuff.bubbleColor = nextNextBubble.bubbleColor;
  if (!Contains(colors, n, nextBubbleBuff.bubbleColor)) {
    nextBubbleBuff.bubbleColor = DrawPresent(nextBubbleBuff.bubbleColor);
  }
  nextNextBubble.bubbleColor = DrawPresent(nextNextBubble.bubbleColor);
  Emit(EventType::Supplemented);
}

// Loads the buffered bubble and allows shooting again. The colours are checked once more because
// the board can have changed since the buffer was filled.
void BoardLogic::SetNextBubble() {
  bShoot = false;
  nextBubbleBuff.shown = false;
  shotPos_ = metrics::kNextBubblePos;
  std::array<int, kNormalBubbleNum> colors{};
  int n = PresentColors(colors);
  if (Contains(colors, n, nextBubbleBuff.bubbleColor)) {
    nextBubble.bubbleColor = nextBubbleBuff.bubbleColor;
  } else if (n > 0) {
    // With colours 0 and 3 left and a buffered 5, the loaded bubble becomes 0 or 3. On a board
    // with no normal colour left, n is 0 and the old colour stays.
    nextBubble.bubbleColor = colors[random.Range(0, n)];
  }
  if (!Contains(colors, n, nextNextBubble.bubbleColor) && n > 0) {
    nextNextBubble.bubbleColor = colors[random.Range(0, n)];
  }
  Emit(EventType::Reloaded);
}

void BoardLogic::SwapNextBubble() {
  // Neither a shot under way nor an active star bubble may be exchanged with the stock.
  if (bShoot || starBubbleFlag) return;
  swapFlag = true;
  std::swap(nextBubble.bubbleColor, nextNextBubble.bubbleColor);
  if (hooks_) hooks_->InitTutorial();
  Emit(EventType::Swapped);
}

void BoardLogic::SetStarBubble() {
  starBubbleFlag = true;
}

void BoardLogic::UnSetStarBubble() {
  starBubbleFlag = false;
}

}  // namespace bubble
