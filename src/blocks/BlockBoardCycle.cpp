// The per-frame phase cycle: each phase decides from the counters whether it has work, and the
// two watchdogs unjam a board whose falls or releases never reported their end.
#include <algorithm>
#include <limits>

#include "blocks/BlockBoard.h"
#include "foundation/Debug.h"

namespace blocks {

// Runs one frame of the board. Unless it is stopped, the phases go first and the pieces move last,
// so a landing or a finished swap that raises judgeFlag is judged in the next frame at the
// earliest. The phases share fallTotal, swapTotal and releaseTotal, which rise when a movement
// starts and must fall again when it ends. Judge comes before the combo check so that a release it
// starts can keep the combo open.
void BlockBoard::Step(float dt) {
  if (!stopFlag) {
    UpdateSwap(dt);
    UpdateJudge(dt);
    UpdateBlockRelease(dt);
    UpdateCombo();
    UpdateHint(dt);
    UpdateSlow(dt);
    UpdateBlackHole(dt);
  }
  UpdatePieces(dt);
  // A hole's shrink runs like every tween, also while the board is stopped.
  for (BlackHole& h : blackHoleList) h.scaleTween.Step(dt, h.scale);
  pointer_.down = false;
}

void BlockBoard::UpdateJudge(float dt) {
  judgeTimer += dt;
  bool sweep = judgeFlag;
  if (judgeTimer >= judgeSpan) {
    judgeTimer = 0;
    sweep = true;
  }
  if (sweep) {
    // Straight refills go first: a piece they set falling fails the Wait test in DiagonalSlides,
    // so a drop wins over a slide.
    RefillSweep();
    DiagonalSlides();
  }
  if (!judgeFlag) return;
  if (changeFlag) changeTime += dt;
  if (fallTotal <= 0 && swapTotal <= 0 && (!changeFlag || changeTime > 0.5f)) {
    changeTime = 0;
    changeFlag = false;
    if (fallTotal < 0) Debug::LogError("fallTotal = " + std::to_string(fallTotal));
    if (swapTotal < 0) Debug::LogError("swapTotal = " + std::to_string(swapTotal));
    fallTotal = 0;
    fallWaitTime = 0;
    swapTotal = 0;
    // Cleared before Judge runs, so a new request raised inside it survives to the next frame.
    judgeFlag = false;
    Judge();
    if (hooks_) hooks_->JudgeTiming();
    return;
  }
  fallWaitTime += dt;
  if (fallWaitTime > 20) {
    Debug::LogError("fallWaitTime > 20");
    // judgeFlag stays set, so the next frame tries the rest check again with the counters at zero.
    fallTotal = swapTotal = 0;
    for (int cell = 0; cell < static_cast<int>(blocks.size()); ++cell) {
      blocks[cell].statusValue = Status::Wait;
      blocks[cell].blackHoleAnimeFlag = false;
    }
  }
}

void BlockBoard::UpdateBlockRelease(float dt) {
  if (swapTotal != 0 || releaseTotal <= 0) return;
  if (releaseFinish >= releaseTotal) {
    releaseWaitTime = 0;
    ++comboCount;
    ReleaseFinish();
    return;
  }
  releaseWaitTime += dt;
  if (releaseWaitTime > 3) {
    Debug::LogError("releaseWaitTime > 3");
    Debug::LogError("releaseFinish = " + std::to_string(releaseFinish));
    Debug::LogError("releaseTotal = " + std::to_string(releaseTotal));
    // Only the count is corrected here; the next frame then leaves through the normal
    // ReleaseFinish path, which also clears the wait time.
    releaseFinish = releaseTotal;
  }
}

void BlockBoard::UpdateCombo() {
  if (comboCount < 1 || fallTotal != 0 || releaseTotal != 0 || swapTotal != 0) return;
  comboCount = 0;
  ComboPhase();
  if (hooks_) hooks_->ComboFinish();
}

bool BlockBoard::PiecesAtRest() const {
  return !releaseFlag && fallTotal <= 0 && releaseTotal <= 0 && swapTotal <= 0;
}

bool BlockBoard::Idle() const {
  return PiecesAtRest() && !judgeFlag && comboCount == 0 && releaseFinish == 0;
}

double BlockBoard::SecondsUntilDue() const {
  if (!Idle() || cantSameCheckFlag || slowTimer > 0 || blackHoleNum > 0 || resetBlockCount > 0 ||
      catchBlock >= 0 || swapBlock >= 0 || pointer_.held || changeFlag)
    return 0;
  // A stopped board only lets its pieces come to rest.
  if (stopFlag) return std::numeric_limits<double>::infinity();
  // The nearer of the next sweep and the hint counts: with judgeSpan 1, judgeTimer 0.4, hintTime 5
  // and hintTimer 4.8 the answer is min(0.6, 0.2) = 0.2 seconds.
  double due = std::max(0.0f, judgeSpan - judgeTimer);
  if (hintBlockA >= 0 && !hintShown)
    due = std::min<double>(due, std::max(0.0f, hintTime - hintTimer));
  return due;
}

}  // namespace blocks
