// The shot in flight, where it settles, and the start of its match cycle.
#include <cmath>
#include <limits>

#include "bubble/BoardLogic.h"
#include "engine/Log.h"

namespace bubble {

using engine::Vector2;
using metrics::kColumns;
using metrics::kPitchX;
using metrics::kRows;

// Moves the shot by distance travelled along the traced path, so the frame rate does not change
// where it lands. A step that overshoots the length still ends exactly on the path's end centre.
void BoardLogic::updateFlight(float dt) {
  if (!flying_) return;
  flightDistance_ += metrics::kBubbleSpeed * dt;
  if (flightDistance_ < flightPath_.length) {
    Vector2 dir;
    shotPos_ = PointAlong(flightPath_, flightDistance_, &dir);
    shotVelocity_ = dir * metrics::kBubbleSpeed;
    return;
  }
  // The path ends on the roof line or a bubble: the shot resolves exactly once, here.
  flying_ = false;
  // This must be set before ResolveFlightEnd, which derives the roof column from it and passes on
  // to correctBubble, where the nearest free cell is measured from it.
  shotPos_ = flightPath_.end.centre;
  shotVelocity_ = {};
  ResolveFlightEnd();
}

void BoardLogic::ResolveFlightEnd() {
  const SweepHit& hit = flightPath_.end;
  if (hit.type == HitType::Bubble) {
    collBubbleX = hit.cellX;
    collBubbleY = hit.cellY;
    collNextBubbleColor = nextBubble.bubbleColor;
    BoardCell& touched = cell(hit.cellX, hit.cellY);
    // A star shot takes no cell and starts no colour match: it only flags the touched bubble,
    // before the ceiling check runs.
    if (starBubbleFlag) {
      starBubbleFlag = false;
      touched.releaseFlag = true;
      touched.releaseType = Release::Normal;
      CheckCeilingStart();
      releaseCheckFlag = true;
      awaitingChecks_ = true;
      notExplosionTime = 2;
      playParticleNextBubble();
      return;
    }
    // The touched bubble takes the shot's colour and the match starts from its cell, so the shot
    // itself is not placed. bInfection is cleared here because correctBubble, which normally
    // resets it, is skipped, and a leftover true would make checkBubbleStart skip the match.
    if (touched.bubbleColor == kClean) {
      touched.ChangeBubbleColor(collNextBubbleColor);
      touched.radius = metrics::kCellRadius;
      playParticle(hit.cellX, hit.cellY);
      LeaveBotherList(hit.cellX, hit.cellY);
      bInfection = false;
      checkBubbleStart(hit.cellX, hit.cellY);
      return;
    }
    // The side and below flags come from where the shot actually touched.
    Vector2 b = metrics::CellPosition(hit.cellX, hit.cellY);
    touched.isRight = hit.contact.x > b.x;
    // Y grows upwards, so a contact down to a quarter of a row below the centre still counts as a
    // side hit; with a pitch of 40 that would be 10 units.
    touched.isSameLine = hit.contact.y > b.y - 0.25f * metrics::kPitchY;
    correctBubble(hit.cellX, hit.cellY, touched.isSameLine, touched.isRight);
    return;
  }
  if (starBubbleFlag) {
    starBubbleFlag = false;
    releaseCheckFlag = true;
    awaitingChecks_ = true;
    notExplosionTime = 2;
    playParticleNextBubble();
    return;
  }
  float x = shotPos_.x;
  // At 2.2 pitches from kBaseX, c is 1.7 cut to 1 and right is true, since 2.2 > 1.5;
  // correctBubble then moves one to the right and lands in column 2. Row -1 makes the landing row
  // 0 and skips the special kinds.
  int c = static_cast<int>((x - metrics::kBaseX - kPitchX / 2) / kPitchX);
  bool right = x > metrics::kBaseX + kPitchX * c + kPitchX / 2;
  correctBubble(c, -1, false, right);
}

// Tries the cells around (x, y) first, or the top row when y is negative, and searches the whole
// grid only if those are all taken. On failure a and r keep their values.
bool BoardLogic::FindFreeCellNear(int x, int y, Vector2 near, int& a, int& r) const {
  float best = std::numeric_limits<float>::infinity();
  auto consider = [&](int cx, int cy) {
    if (!InGrid(cx, cy) || cell(cx, cy).shown) return;
    float d = (metrics::CellPosition(cx, cy) - near).Length();
    if (d < best) best = d, a = cx, r = cy;
  };
  if (y < 0) {
    for (int cx = 0; cx < kColumns; ++cx) consider(cx, 0);
  } else {
    for (auto [nx, ny] : Neighbours(x, y)) consider(nx, ny);
  }
  if (best < std::numeric_limits<float>::infinity()) return true;
  for (int cy = 0; cy < kRows; ++cy) {
    for (int cx = 0; cx < kColumns; ++cx) consider(cx, cy);
  }
  return best < std::numeric_limits<float>::infinity();
}

void BoardLogic::correctBubble(int x, int y, bool bSameLine, bool bRight) {
  bBothSideUse = true;
  bInfection = false;
  bGrowth = false;
  if (InGrid(x, y)) {
    switch (cell(x, y).bubbleColor) {
      case kInfection:
        bInfection = true;
        break;
      case kProliferation:
        bGrowth = true;
        collBubbleX = x;
        collBubbleY = y;
        break;
      case kSkull:
        // This does not end the method: the shot is still placed and its match still starts below.
        Lose(LossCause::Skull);
        playParticle(x, y);
        break;
      // Filling happens before a cell is picked. The whole row is then taken, so even a side hit
      // ends up in the row below.
      case kWidthCreate:
        checkWidthCreate(y);
        break;
      case kHeightCreate:
        checkHeightCreate(x, y - 1);
        break;
      default:
        break;
    }
  }
  int a = -1, r = -1;
  bool chosen = false;
  if (bSameLine && y >= 0) {
    int side = bRight ? (x < kColumns - 1 ? x + 1 : -1) : (x > 0 ? x - 1 : -1);
    if (side >= 0 && InGrid(side, y) && !cell(side, y).shown) {
      a = side;
      r = y;
      bBothSideUse = false;
      chosen = true;
    }
  }
  if (!chosen) {
    r = y + 1;
    // Odd rows sit half a cell to the right of even ones. Under (3, 2) the lower cells are columns
    // 2 and 3 of row 3; under (3, 1) they are columns 3 and 4 of row 2.
    if (r % 2 == 1) {
      a = (!bRight && x > 0) ? x - 1 : x;
    } else {
      a = (bRight && x < kColumns - 1) ? x + 1 : x;
    }
    // When the preferred lower cell is taken, the other one is tried. That may be taken as well,
    // which the next check catches.
    if (InGrid(a, r) && cell(a, r).shown) {
      if (bRight && a > 0) {
        a -= 1;
      } else if (!bRight && a < kColumns - 1) {
        a += 1;
      }
    }
  }
  // Never overwrite a shown bubble, never leave the grid: take the nearest free cell instead.
  if (!InGrid(a, r) || cell(a, r).shown) {
    if (!FindFreeCellNear(x, y, shotPos_, a, r)) {
      engine::Log::Warning("bubble board: no free cell for the shot");
      releaseCheckFlag = true;
      awaitingChecks_ = true;
      notExplosionTime = 2;
      return;
    }
  }
  PlaceCellAsShot(a, r, bInfection ? kInfection : nextBubble.bubbleColor);
  // Growth waits until the shot has its cell, so a grown bubble cannot take it, and comes before
  // the match starts.
  if (bGrowth) checkGrowthBubble(bSameLine, bRight);
  checkBubbleStart(a, r);
}

// Cells are reused, so state left by an earlier bubble is cleared. A stale releaseFlag would make
// blasts and countdowns pass over the new bubble.
void BoardLogic::PlaceCellAsShot(int a, int r, int kind) {
  BoardCell& c = cell(a, r);
  c.releaseFlag = false;
  c.releaseType = Release::Normal;
  c.status = Status::Wait;
  c.diamondFlag = false;
  c.radius = metrics::kCellRadius;
  c.ChangeBubbleColor(kind);
  c.shown = true;
  c.overlay = Overlay::None;
}

void BoardLogic::checkBubbleStart(int x, int y) {
  countColor = 1;
  BoardCell& c = cell(x, y);
  // Kept in a member because a kSomecolorDestroy bubble set off later in the chain clears this
  // colour.
  breakColor = c.bubbleColor;
  c.checkFlag = true;
  c.sameColorFlag = true;
  if (!bInfection) checkBubble(x, y, breakColor);
  releaseBubble();
  checkBubbleColorful(x, y);
  if (countColor >= bubbleReleaseCount) CheckCeilingStart();
  // Tested after releaseBubble, so a shot in the last row does not lose the game if it has been
  // flagged for release.
  if (y >= kRows - 1 && !c.releaseFlag) Lose(LossCause::BottomRow);
  // What a countdown blast or a vanished skull cuts off falls with this shot.
  if (SetTimeLimitBubbles()) checkCeilingAll();
  releaseCheckFlag = true;
  awaitingChecks_ = true;
  notExplosionTime = 2;
}

}  // namespace bubble
