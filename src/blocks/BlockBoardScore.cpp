// What a release batch is worth, and the slow mode some kinds and combinations start.
#include "blocks/BlockBoard.h"

namespace blocks {

// Adds up the points of a batch in releaseScore, which ReleaseFinish zeroes, and runs a slow mode
// that UpdateSlow ends by setting the time scale back to 1. ResultAction switches the Flower rules
// in the shared attribute table, so it affects every Flower at once.
void BlockBoard::AddReleaseScore(int cell) {
  const Attribute& k = kind(cell);
  int points = 20;
  if (k.sameColorReleaseFlag) {
    points = 600;
  } else if (k.lineXReleaseFlag || k.lineYReleaseFlag) {
    points = 300;
  } else if (k.nineReleaseFlag) {
    points = 150;
  } else if (int s = blocks[cell].specialCreateSameXType; s >= 0 && s < Total) {
    const Attribute& sk = blockAttributeList[s];
    int v = sk.specialCreateSameX;
    // A value of 100 or one not above zero gives no usable length in X, so Y is taken: X 100 and Y
    // 5 score 120.
    if (v == 100 || v <= 0) v = sk.specialCreateSameY;
    points = v == 4 ? 60 : v == 5 ? 120 : v == 6 ? 200 : 20;
  }
  releaseScore += points;
}

void BlockBoard::SlowStart(float scale, float time, bool showGauge) {
  timeScale = scale;
  // time must be above zero, or UpdateSlow returns at once and never restores the scale. slowTime
  // keeps the full length for the gauge ratio.
  slowTimer = slowTime = time;
  showSlowGauge = showGauge;
  if (showGauge) {
    slowLogoAlpha = 4;
    slowGaugeScale = 1;
  }
  if (hooks_) hooks_->TimeScale(scale);
}

void BlockBoard::UpdateSlow(float dt) {
  if (slowTimer <= 0) return;
  slowTimer -= dt;
  if (showSlowGauge) {
    // Falls by 0.06 per update whatever dt is, so from 4 it takes about 50 updates to reach 1.
    slowLogoAlpha -= 3 * 0.02f;
    slowGaugeScale = slowTime > 0 ? slowTimer / slowTime : 0;
  }
  if (slowTimer <= 0) {
    slowTimer = 0;
    slowLogoAlpha = 0;
    timeScale = 1;
    if (hooks_) hooks_->TimeScale(1);
  }
}

void BlockBoard::ResultAction(bool resultFlag) {
  bool f = !resultFlag;
  blockAttributeList[Flower].releasePossible = f;
  blockAttributeList[Flower].sideReleaseFlag = f;
  plateChangeFlag = f;
}

}  // namespace blocks
