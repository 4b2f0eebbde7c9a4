// The release step: apply the marks of a settled shot, recount, reload, redraw, report.
#include "bubble/BoardLogic.h"

namespace bubble {

using metrics::kColumns;
using metrics::kRows;

// Two independent jobs per call: applying the marks once when releaseCheckFlag is set, and
// counting down notExplosionTime.
void BoardLogic::updateRelease() {
  if (releaseCheckFlag) {
    bubbleNum.fill(0);
    diamondCheckNum = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        BoardCell& c = cell(x, y);
        if (c.shown && c.releaseFlag) {
          c.releaseFlag = false;
          int idx = CellIndex(x, y);
          // The cell leaves its spawner list whichever way it is released, so the list does not
          // keep an index whose bubble is gone.
          if (c.randomBotherFlag) {
            LeaveList(randomBotherBubbles, idx);
            c.randomBotherFlag = false;
          } else if (c.randomBaseFlag) {
            LeaveList(randomBubbles, idx);
            c.randomBaseFlag = false;
          }
          switch (c.releaseType) {
            case Release::Normal:
              releaseBubbleOne(x, y);
              break;
            case Release::Fall:
              releaseBubbleCeilingOne(x, y);
              break;
            case Release::Stone:
              stoneBreakOne(x, y);
              break;
            case Release::Colorful:
              colofulBreakOne(x, y);
              break;
            case Release::ColorfulFall:
              // Recoloured first, so the bubble falls in its new colour; the two calls score 10 +
              // 30.
              colofulBreakOne(x, y);
              releaseBubbleCeilingOne(x, y);
              break;
          }
          c.releaseType = Release::Normal;
        }
        // Tested again after the marks were applied, so only the survivors are counted. A coloured
        // stone counts twice, under its own kind and under its plain colour.
        if (c.shown) {
          if (c.diamondFlag) ++diamondCheckNum;
          if (c.bubbleColor >= 0 && c.bubbleColor < kKindCount) ++bubbleNum[c.bubbleColor];
          if (IsColorStone(c.bubbleColor)) ++bubbleNum[StoneColor(c.bubbleColor)];
        }
      }
    }
    // The recount can only lower diamondNum, never raise it.
    if (diamondCheckNum < diamondNum) diamondNum = diamondCheckNum;
    SetNextBubble();
    SetRandomBubbles();
    releaseCheckFlag = false;
    if (hooks_) hooks_->InitTutorial();
  }
  // A value of 3 ends the wait on the third call, and DiamondEnd is reported once. Zero and the
  // initial -1 mean that no countdown runs.
  if (notExplosionTime > 0) {
    --notExplosionTime;
    if (notExplosionTime == 0) {
      awaitingChecks_ = false;
      if (hooks_) hooks_->DiamondEnd();
    }
  }
}

void BoardLogic::addScore(int addValue) {
  addScoreValue = addValue;
  score_ += addValue;
  if (hooks_) hooks_->Score(addValue);
}

}  // namespace bubble
