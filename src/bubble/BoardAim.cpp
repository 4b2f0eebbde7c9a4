// The frame step, the touch and the guide path with its dots.
#include <cmath>

#include "bubble/BoardLogic.h"

namespace bubble {

using engine::TouchPhase;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kStraightUp = 1.5707964f;

}  // namespace

bool BoardLogic::Idle() const {
  return !bShoot && !flying_ && !releaseCheckFlag && !awaitingChecks_;
}

// Catch runs before updateFlight, so a shot released in this step is already flying when the
// flight is updated.
void BoardLogic::Step(float dt) {
  if (informationDialog || stopFlag) return;
  if (continueFlag) {
    // A pending continue uses up this whole step. The stored touch is not read here and stays for
    // the next Catch.
    continueFlag = false;
    invisibleRay();
    return;
  }
  if (!stopGearFlag) Catch();
  if (!bShoot && (bTouch || bTouchUp)) {
    // Old marks go before the new trace, so a cell the aim has left does not stay targeted.
    for (auto& c : bubbles) c.targeted = false;
    updateRay();
  }
  updateRelease();
  updateFlight(dt);
}

bool BoardLogic::InAngleWindow(float a) const {
  // The limit is a fraction of pi measured from both horizontals, with the bounds themselves
  // excluded. A fraction of 0.1 would allow aims between 18 and 162 degrees.
  return metrics::kUnforgiveAngle * kPi < a && a < (1.0f - metrics::kUnforgiveAngle) * kPi;
}

// Takes the stored touch once: a held touch aims, a lifted one fires, and any other phase is
// dropped.
void BoardLogic::Catch() {
  bTouch = bTouchUp = false;
  BoardTouch t = touch_;
  // Cleared even when the touch is ignored below, so a tap made during a shot is not replayed
  // after it.
  touch_ = {};
  // No shot between a settle and the clear and game-over checks that follow it.
  if (bShoot || awaitingChecks_) return;
  if (!t.present) return;
  if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved ||
      t.phase == TouchPhase::Stationary) {
    bTouch = true;
  } else if (t.phase == TouchPhase::Ended) {
    bTouchUp = true;
  } else {
    return;
  }
  touchWorld = t.position;
  direction = (touchWorld - metrics::kNextBubblePos).Normalized();
  angle = std::atan2(direction.y, direction.x);
  if (bTouch) {
    if (InAngleWindow(angle)) {
      angleArchery = angle;
      return;
    }
    bTouch = bTouchUp = false;
    // Outside the window the guide disappears, while angleArchery keeps the last accepted aim.
    angle = kStraightUp;
    invisibleRay();
    return;
  }
  bShoot = true;
  if (InAngleWindow(angle) && touchWorld.y <= metrics::kFireMaxY) {
    FireDirection(direction);
    return;
  }
  bTouch = bTouchUp = bShoot = false;
  invisibleRay();
}

// The path is traced before the flight copies it, and the guide is hidden after that.
void BoardLogic::FireDirection(Vector2 dir) {
  direction = dir.Normalized();
  angle = std::atan2(direction.y, direction.x);
  bShoot = true;
  angleArchery = angle;
  shotPos_ = metrics::kNextBubblePos;
  shotVelocity_ = direction * metrics::kBubbleSpeed;
  for (auto& c : bubbles) c.targeted = false;
  updateRay();
  // The flight needs its own copy because later aiming overwrites aimPath_.
  flightPath_ = aimPath_;
  flightDistance_ = 0;
  flying_ = true;
  invisibleRay();
  SupplementNextBubble();
  Emit(EventType::Fired);
  if (hooks_) hooks_->ShootSuccess();
  if (!starBubbleFlag) return;
  // The star is charged now, and only while its stock or the diamonds are still there.
  bool paid = false;
  if (wallet_) {
    int stock = wallet_->Stock(Counter::StarBubble);
    if (stock >= 1) {
      wallet_->SetStock(Counter::StarBubble, stock - 1);
      paid = true;
    } else {
      paid = wallet_->BuyAndUseStarBubble();
    }
  }
  // With no wallet nothing can be paid, so the star is dropped and the shot goes on as a plain
  // one. Past this check wallet_ is known to be set.
  if (!paid) {
    starBubbleFlag = false;
    return;
  }
  int after = wallet_->Stock(Counter::StarBubble);
  wallet_->AddItemUse();
  int diamonds = wallet_->Diamonds();
  wallet_->SendItemRecord(
      {11, 1, setup.serverStageNumber, restTouch, after + 1, after, 0, diamonds, diamonds});
  if (hooks_) hooks_->StarBubbleUsed();
}

void BoardLogic::invisibleRay() {
  for (size_t i = 0; i < rayBubbleShown.size(); ++i) rayBubbleShown[i] = false;
  cntRayBubble = 0;
}

void BoardLogic::updateRay() {
  TracePath(bubbles, metrics::kNextBubblePos, direction, aimPath_);
  if (aimPath_.end.type == HitType::Bubble) checkHitBubble(aimPath_.end);
  PlaceDots(aimPath_);
}

// Records where the path touches the cell, relative to its centre. A contact higher than a quarter
// of a row pitch below the centre counts as the same line.
void BoardLogic::checkHitBubble(const SweepHit& hit) {
  BoardCell& c = cell(hit.cellX, hit.cellY);
  Vector2 b = metrics::CellPosition(hit.cellX, hit.cellY);
  c.targeted = true;
  c.isRight = hit.contact.x > b.x;
  c.isSameLine = hit.contact.y > b.y - 0.25f * metrics::kPitchY;
}

// Spaces dots evenly along the path, starting two spacings from the launcher, until the dot budget
// or the path runs out. Later segments get dots only with reflectFlag.
void BoardLogic::PlaceDots(const ShotPath& path) {
  const float s = metrics::kRayBubbleOffset;
  const float bubbleMargin =
      metrics::kPitchX * (metrics::kRayBubbleScaleMaxMin + metrics::kRayBubbleScaleMin);
  cntRayBubble = 0;
  float carry = 0;
  for (size_t seg = 0; seg + 1 < path.points.size(); ++seg) {
    if (seg > 0 && !reflectFlag) break;
    Vector2 a = path.points[seg], b = path.points[seg + 1];
    float len = (b - a).Length();
    Vector2 dir = len > 0 ? (b - a) / len : Vector2{};
    HitType end = path.segmentEnds[seg];
    float m = end == HitType::Bubble ? bubbleMargin : s * 0.5f;
    // At a wall the added half spacing cancels the margin m, so dots may reach the wall. With
    // spacing 20 and a 100 long first segment, dots sit at 40, 60, 80 and 100. The next would be
    // at 120, so carry is 120 + 10 - 110 = 20 and the spacing continues round the bounce.
    if (end == HitType::Wall) len += s * 0.5f;
    for (int k = 0;; ++k) {
      float d = seg == 0 ? s * (k + 2) : carry + s * k;
      if (cntRayBubble >= rayBubbleTotal) {
        carry = 0;
        break;
      }
      if (d + m > len) {
        carry = d + m - len;
        break;
      }
      rayBubbles[cntRayBubble] = a + dir * d;
      rayBubbleShown[cntRayBubble] = true;
      ++cntRayBubble;
    }
    if (end != HitType::Wall) break;
  }
  // Dots beyond the new count may still be shown from a longer earlier path.
  for (int i = cntRayBubble; i < static_cast<int>(rayBubbleShown.size()); ++i) {
    rayBubbleShown[i] = false;
  }
}

}  // namespace bubble
