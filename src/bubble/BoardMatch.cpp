// Groups, the hits of a pop, Cloud colouring, anchoring and the apply operations.
#include "bubble/BoardLogic.h"

namespace bubble {

using metrics::kColumns;
using metrics::kRows;

// Flood fill in mutual recursion with checkBubbleState: this half fans out to the neighbours
// inside the grid, the other half tests one cell and calls back here. The cell passed in is not
// tested or counted by this call itself.
void BoardLogic::checkBubble(int x, int y, int color) {
  for (auto [nx, ny] : Neighbours(x, y)) {
    if (nx >= 0) checkBubbleState(nx, ny, color);
  }
}

// checkFlag is set before the colour test, so a walk looks at a cell once and the recursion must
// end. Cells that fail the test stay flagged too, which is why the flags have to be cleared before
// a walk for another colour. A Rainbow cell joins any group and passes on the colour sought: with
// colour 2, the chain 2, Rainbow, 2 counts three.
void BoardLogic::checkBubbleState(int x, int y, int color) {
  BoardCell& c = cell(x, y);
  if (c.checkFlag) return;
  c.checkFlag = true;
  if (!c.shown || (c.bubbleColor != color && c.bubbleColor != kRainbow)) return;
  if (c.releaseFlag) return;
  c.sameColorFlag = true;
  ++countColor;
  checkBubble(x, y, color);
}

// Only marks cells; updateRelease removes them later. With a bubbleReleaseCount of 3, a countColor
// of 2 just clears the walk's flags and leaves the group standing.
void BoardLogic::releaseBubble() {
  if (countColor < bubbleReleaseCount) {
    for (auto& c : bubbles) c.sameColorFlag = c.checkFlag = false;
    return;
  }
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      BoardCell& c = cell(x, y);
      if (c.sameColorFlag) {
        c.releaseFlag = true;
        c.releaseType = Release::Normal;
        checkBreak(x, y);
      }
      c.sameColorFlag = c.checkFlag = false;
    }
  }
}

void BoardLogic::checkBreak(int x, int y) {
  for (auto [nx, ny] : Neighbours(x, y)) {
    if (nx >= 0) checkBubbleBreak(nx, ny);
  }
}

// breakCheckFlag limits a cell to one hit per shot, so a stone touching three popped bubbles loses
// one life, not three. releaseBubbleCeiling clears the flag again.
void BoardLogic::checkBubbleBreak(int x, int y) {
  BoardCell& c = cell(x, y);
  if (c.breakCheckFlag) return;
  c.breakCheckFlag = true;
  if (!c.shown || c.releaseFlag) return;
  int s = StoneColor(c.bubbleColor);
  if (IsStone(c.bubbleColor)) {
    // A negative s means the stone has no colour of its own and breaks beside any pop; otherwise
    // its colour must equal breakColor.
    if (s >= 0 && s != breakColor) return;
    c.releaseFlag = true;
    c.releaseType = Release::Stone;
    // On its last life the stone leaves the list already at marking time, because checkCeilingAll
    // treats the listed stones as anchors.
    if (c.stoneLife <= 1) LeaveList(stoneBubbles, CellIndex(x, y));
    return;
  }
  // Marked Colorful, the cell is recoloured to breakColor when the marks are applied, not removed.
  if (c.bubbleColor == kColorBomb) {
    c.releaseFlag = true;
    c.releaseType = Release::Colorful;
    return;
  }
  if (c.bubbleColor == kTreasur) {
    playParticle(x, y);
    SetOtherBlock(
        kTreasureBubblesChar[random.Range(0, static_cast<int>(kTreasureBubblesChar.size()))], x, y);
    LeaveBotherList(x, y);
    return;
  }
  SetSpechialBubbleFunc(x, y);
}

void BoardLogic::checkBubbleColorful(int x, int y) {
  for (auto [nx, ny] : Neighbours(x, y)) {
    if (nx >= 0) checkBubbleColorfulState(nx, ny);
  }
}

// A Cloud takes breakColor at once, without waiting for the release step. One with randomFlag
// draws its colour instead, with breakColor as the fallback.
void BoardLogic::checkBubbleColorfulState(int x, int y) {
  BoardCell& c = cell(x, y);
  if (!c.shown || c.bubbleColor != kCloud) return;
  int color = breakColor;
  if (c.randomFlag) {
    color = GetRandomBubbles(breakColor);
    c.randomFlag = false;
    c.overlay = Overlay::None;
  }
  c.ChangeBubbleColor(color);
  playParticle(x, y);
  LeaveBotherList(x, y);
}

void BoardLogic::CheckCeilingStart() {
  checkCeilingAll();
  if (hooks_) hooks_->CollectFinish();
}

// Finds what still hangs: walks start from the top row and from every listed stone, and shown
// cells that no walk reached are then marked to fall. The top row and the stones are flagged as
// held beforehand, so they never fall for lack of a neighbour.
void BoardLogic::checkCeilingAll() {
  for (int x = 0; x < kColumns; ++x) {
    BoardCell& c = cell(x, 0);
    c.checkFlag = c.sameColorFlag = true;
  }
  for (int x = 0; x < kColumns; ++x) {
    const BoardCell& c = cell(x, 0);
    if (c.shown && !c.releaseFlag) checkCeiling(x, 0);
  }
  for (int idx : stoneBubbles) {
    BoardCell& c = bubbles[idx];
    c.checkFlag = c.sameColorFlag = true;
  }
  for (int idx : stoneBubbles) {
    // Turns the cell index back into a column and row: with 11 columns, index 25 is x 3, y 2.
    if (bubbles[idx].shown) checkCeiling(idx % kColumns, idx / kColumns);
  }
  releaseBubbleCeiling();
}

void BoardLogic::checkCeiling(int x, int y) {
  for (auto [nx, ny] : Neighbours(x, y)) {
    if (nx >= 0) checkCeilingState(nx, ny);
  }
}

void BoardLogic::checkCeilingState(int x, int y) {
  BoardCell& c = cell(x, y);
  if (c.checkFlag) return;
  c.checkFlag = true;
  if (!c.shown) return;
  // A cell about to be removed holds nothing below it, so the walk stops there. A Colorful one
  // stays on the board and passes the hold on.
  if (!c.releaseFlag || c.releaseType == Release::Colorful) {
    c.sameColorFlag = true;
    checkCeiling(x, y);
  }
}

// A cell already marked Normal or Stone keeps that mark even when unheld. The three flags are
// cleared for all cells here, which readies the board for the next shot's walks.
void BoardLogic::releaseBubbleCeiling() {
  for (auto& c : bubbles) {
    if (c.shown && !c.sameColorFlag) {
      if (!c.releaseFlag) {
        c.releaseFlag = true;
        c.releaseType = Release::Fall;
      } else if (c.releaseType == Release::Colorful) {
        c.releaseType = Release::ColorfulFall;
      }
    }
    c.sameColorFlag = c.checkFlag = c.breakCheckFlag = false;
  }
}

void BoardLogic::releaseBubbleOne(int x, int y) {
  addScore(10);
  BoardCell& c = cell(x, y);
  c.shown = false;
  if (c.diamondFlag) {
    --diamondNum;
    Emit(EventType::Fall, x, y);
  } else {
    Emit(EventType::Pop, x, y);
  }
}

void BoardLogic::releaseBubbleCeilingOne(int x, int y) {
  BoardCell& c = cell(x, y);
  c.shown = false;
  if (c.diamondFlag) --diamondNum;
  addScore(30);
  Emit(EventType::Fall, x, y);
}

// A stone with two lives cracks on the first hit for 10 points; the second hit removes it for 10
// from releaseBubbleOne plus 30 here.
void BoardLogic::stoneBreakOne(int x, int y) {
  BoardCell& c = cell(x, y);
  --c.stoneLife;
  if (c.stoneLife > 0) {
    c.cracked = true;
    addScore(10);
    return;
  }
  releaseBubbleOne(x, y);
  addScore(30);
}

void BoardLogic::colofulBreakOne(int x, int y) {
  playParticle(x, y);
  cell(x, y).ChangeBubbleColor(breakColor);
  addScore(10);
}

}  // namespace bubble
