// The breaking specials and their chains, growth, refills, countdowns and spawners.
#include "bubble/BoardLogic.h"

namespace bubble {

using metrics::kColumns;
using metrics::kRows;

// Sets off a breaking special and answers whether the cell held one. The flag goes up before the
// blast spreads, because checkBombBreak calls back into this method and skips flagged cells;
// without it two neighbouring bombs would set each other off for ever.
bool BoardLogic::SetSpechialBubbleFunc(int x, int y) {
  BoardCell& c = cell(x, y);
  switch (c.bubbleColor) {
    case kBomb:
      c.releaseFlag = true;
      checkBomb(x, y);
      return true;
    case kWidth:
      c.releaseFlag = true;
      checkWidthBreak(y);
      return true;
    case kHeight:
      c.releaseFlag = true;
      checkHeightBreak(x);
      return true;
    case kSomecolorDestroy:
      c.releaseFlag = true;
      // The colour cleared is that of the bubble the current match started from, not one stored in
      // this cell.
      checkSameColorBreak(breakColor);
      return true;
    default:
      return false;
  }
}

void BoardLogic::checkBomb(int x, int y) {
  for (auto [nx, ny] : Neighbours(x, y)) {
    if (nx >= 0) checkBombBreak(nx, ny);
  }
}

void BoardLogic::checkBombBreak(int x, int y) {
  if (!InGrid(x, y)) return;
  BoardCell& c = cell(x, y);
  // Empty and already flagged cells stop the chain here, so each bubble is released at most once
  // however many blasts cross it.
  if (!c.shown || c.releaseFlag) return;
  c.releaseFlag = true;
  c.releaseType = Release::Normal;
  if (!SetSpechialBubbleFunc(x, y) && IsStone(c.bubbleColor)) {
    LeaveList(stoneBubbles, CellIndex(x, y));
  }
}

void BoardLogic::checkWidthBreak(int y) {
  for (int x = 0; x < kColumns; ++x) checkBombBreak(x, y);
}

void BoardLogic::checkHeightBreak(int x) {
  for (int r = 0; r < kRows; ++r) checkBombBreak(x, r);
}

// Flags matching bubbles directly instead of through checkBombBreak, so nothing chains on from
// them.
void BoardLogic::checkSameColorBreak(int color) {
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      BoardCell& c = cell(x, y);
      if (c.shown && !c.releaseFlag && c.bubbleColor == color) {
        c.releaseFlag = true;
        c.releaseType = Release::Normal;
      }
    }
  }
}

void BoardLogic::checkGrowthBubble(bool bSameLine, bool bRight) {
  // Directions: 0 left, 1 right, 2 upper left, 3 lower left, 4 upper right, 5 lower right.
  int first, second;
  // The two directions lie on either side of the shot's usual cell. A shot settling at the lower
  // right grows right and lower left; one settling at the right grows upper right and lower right.
  if (!bSameLine) {
    first = bRight ? 1 : 0;
    second = bRight ? 3 : 5;
  } else {
    first = bRight ? 4 : 2;
    second = bRight ? 5 : 3;
  }
  for (int d : {first, second}) {
    auto [nx, ny] = Neighbour(collBubbleX, collBubbleY, d);
    if (nx >= 0) GrowthBubble(nx, ny);
  }
}

void BoardLogic::GrowthBubble(int x, int y) {
  // A taken cell or one off the grid is left alone, so growth may add two bubbles, one or none.
  if (!InGrid(x, y) || cell(x, y).shown) return;
  PlaceCellAsShot(x, y, DrawPresent(nextBubble.bubbleColor));
  cell(x, y).checkFlag = true;
}

void BoardLogic::checkWidthCreate(int y) {
  for (int x = 0; x < kColumns; ++x) {
    if (!cell(x, y).shown) {
      SetBaseBubble(x, y);
      playParticle(x, y);
    }
  }
}

// Fills upwards from row y to the roof. For a bubble in the top row the caller passes -1 and
// nothing is created.
void BoardLogic::checkHeightCreate(int x, int y) {
  for (int r = y; r >= 0; --r) {
    if (!cell(x, r).shown) {
      SetBaseBubble(x, r);
      playParticle(x, r);
    }
  }
}

// Takes one off every running countdown and acts on those that reach 0; checkBubbleStart calls it
// once per started match. The answer is true only when a bomb or skull left its cell, since that
// can cut others off and the caller must then check the ceiling.
bool BoardLogic::SetTimeLimitBubbles() {
  bool holdChanged = false;
  for (int idx : timeLimitBubbles) {
    BoardCell& c = bubbles[idx];
    int x = idx % kColumns, y = idx / kColumns;
    if (!c.shown || c.releaseFlag) continue;
    --c.timeLimit;
    c.overlayCount = c.timeLimit;
    // Only an exact 0 fires: a count of 3 goes off on the third call, while one that starts at 0
    // drops to -1 and stays quiet.
    if (c.timeLimit != 0) continue;
    switch (c.bubbleColor) {
      case kBomb:
        c.releaseFlag = true;
        checkBomb(x, y);
        c.shown = false;
        holdChanged = true;
        break;
      case kTimeSkull:
        Lose(LossCause::SkullCount);
        c.shown = false;
        playParticle(x, y);
        holdChanged = true;
        break;
      case kTimeHindrance:
        if (checkRandomRotationAndCreateBother(x, y)) playParticle(x, y);
        // Restarts the count whether or not a neighbour was free, so the next attempt comes five
        // calls later.
        c.timeLimit = 5;
        break;
      case kTiemBase:
        if (checkRandomRotationAndCreateBase(x, y)) playParticle(x, y);
        // A count of 1 reaches 0 on the next call, so this spawner tries every time.
        c.timeLimit = 1;
        break;
      default:
        break;
    }
  }
  return holdChanged;
}

bool BoardLogic::checkRandomRotationAndCreateBother(int x, int y) {
  return TryNeighboursInRandomOrder(x, y, &BoardLogic::CheckBubbleActiveAndCreateBother);
}

bool BoardLogic::checkRandomRotationAndCreateBase(int x, int y) {
  return TryNeighboursInRandomOrder(x, y, &BoardLogic::CheckBubbleActiveAndCreateBase);
}

// Each direction at most once, in a uniformly random order, until one neighbour takes a bubble.
bool BoardLogic::TryNeighboursInRandomOrder(int x, int y, bool (BoardLogic::*create)(int, int)) {
  std::array<int, 6> dirs{0, 1, 2, 3, 4, 5};
  for (int left = 6; left > 0; --left) {
    int pick = random.Range(0, left);
    auto [nx, ny] = Neighbour(x, y, dirs[pick]);
    if (nx >= 0 && (this->*create)(nx, ny)) return true;
    // The last untried direction replaces the used one, and the range shrinks by one. If the first
    // pick is 1, slot 1 becomes 5 and the next draw is among 0, 5, 2, 3 and 4.
    dirs[pick] = dirs[left - 1];
  }
  return false;
}

bool BoardLogic::CheckBubbleActiveAndCreateBother(int x, int y) {
  if (!InGrid(x, y) || cell(x, y).shown) return false;
  BoardCell& c = cell(x, y);
  c.diamondFlag = false;
  c.releaseFlag = false;
  SetOtherBlock(
      kRandomBotherBubblesChar[random.Range(0, static_cast<int>(kRandomBotherBubblesChar.size()))],
      x, y);
  playParticle(x, y);
  return true;
}

bool BoardLogic::CheckBubbleActiveAndCreateBase(int x, int y) {
  if (!InGrid(x, y) || cell(x, y).shown) return false;
  SetBaseBubble(x, y);
  playParticle(x, y);
  return true;
}

// Fills a cell with a drawn colour and counts it in bubbleNum. Callers check that the cell is
// empty first; nothing here takes a replaced bubble off the count.
void BoardLogic::SetBaseBubble(int x, int y) {
  BoardCell& c = cell(x, y);
  // With no colour left to draw from, the new bubble takes the loaded bubble's colour.
  int color = DrawPresent(nextBubble.bubbleColor);
  c.diamondFlag = false;
  c.releaseFlag = false;
  c.ChangeBubbleColor(color);
  ++bubbleNum[color];
  c.shown = true;
  c.overlay = Overlay::None;
}

int BoardLogic::GetRandomBubbles(int fallback) {
  return DrawPresent(fallback);
}

}  // namespace bubble
