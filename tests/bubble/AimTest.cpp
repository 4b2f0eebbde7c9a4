/*
 * Covers a shot from touch to landing: which touches aim or fire, where the guide ends, how the
 * flight follows it and which cell the bubble takes. Touch feeds one phase and steps the board
 * once, so a shot is a Began or Moved to aim, an Ended to fire, then plain steps until it lands.
 * Two tests sweep the angle window and compare the guide's forecast, read before firing, with the
 * cell that is really filled. The Attach cases with correctBubble skip the flight and set the
 * loaded colour and bShoot by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"

using namespace bubble;
using bubbletest::Board;
using engine::TouchPhase;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979323846f;

void Touch(BoardLogic& b, TouchPhase phase, Vector2 at) {
  b.SetTouch({true, phase, at});
  b.Step(1.0f / 60);
}

// A point at the given angle as seen from the loaded bubble, so the board should work out the same
// angle from it.
Vector2 AtAngle(float a, float dist = 200) {
  return metrics::kNextBubblePos + Vector2{std::cos(a), std::sin(a)} * dist;
}

}  // namespace

TEST(Aim, AngleWindowIsStrict) {
  BoardLogic b = Board({"1"});
  EXPECT_FALSE(b.InAngleWindow(metrics::kUnforgiveAngle * kPi));
  EXPECT_FALSE(b.InAngleWindow((1.0f - metrics::kUnforgiveAngle) * kPi));
  // The limits themselves are outside the window; a ten-thousandth of a radian further in is
  // enough to count as inside.
  EXPECT_TRUE(b.InAngleWindow(metrics::kUnforgiveAngle * kPi + 1e-4f));
  EXPECT_TRUE(b.InAngleWindow((1.0f - metrics::kUnforgiveAngle) * kPi - 1e-4f));
}

TEST(Aim, ReleaseOutsideTheWindowDoesNotFireAndAimingResumes) {
  BoardLogic b = Board({"1"});
  Touch(b, TouchPhase::Began, AtAngle(1.2f));
  EXPECT_GT(b.cntRayBubble, 0);
  EXPECT_FLOAT_EQ(b.angleArchery, std::atan2(std::sin(1.2f), std::cos(1.2f)));
  Touch(b, TouchPhase::Moved, AtAngle(0.02f));  // into the dead zone
  EXPECT_EQ(b.cntRayBubble, 0);
  // In the dead zone the guide is emptied and the angle goes back to straight up, half of pi.
  EXPECT_FLOAT_EQ(b.angle, 1.5707964f);
  Touch(b, TouchPhase::Ended, AtAngle(0.02f));
  EXPECT_FALSE(b.bShoot);
  EXPECT_FALSE(b.shotFlying());
  // No new Began is sent: a Moved back inside the window is enough to bring the guide back.
  Touch(b, TouchPhase::Moved, AtAngle(1.2f));
  EXPECT_GT(b.cntRayBubble, 0);
}

TEST(Aim, FiringLineIsYOf320Inclusive) {
  BoardLogic high = Board({"1"});
  // Half a unit above the line does nothing, while exactly 320 still fires.
  Touch(high, TouchPhase::Ended, {0, 320.5f});
  EXPECT_FALSE(high.bShoot);
  EXPECT_EQ(high.cntRayBubble, 0);

  BoardLogic at = Board({"1"});
  Touch(at, TouchPhase::Ended, {0, 320.0f});
  EXPECT_TRUE(at.bShoot);
  EXPECT_TRUE(at.shotFlying());
}

TEST(Aim, CancelledTouchNeitherAimsNorFires) {
  BoardLogic b = Board({"1"});
  Touch(b, TouchPhase::Canceled, AtAngle(1.0f));
  EXPECT_FALSE(b.bTouch || b.bTouchUp || b.bShoot);
  EXPECT_EQ(b.cntRayBubble, 0);
}

TEST(Aim, TouchesDuringAShotAndBeforeTheChecksAreIgnored) {
  BoardLogic b = Board({"1"});
  Touch(b, TouchPhase::Ended, AtAngle(1.3f));
  ASSERT_TRUE(b.bShoot);
  int fired = 0;
  for (int i = 0; i < 200 && !b.Idle(); ++i) {
    // Only the change from not flying to flying counts as a new shot, so the one already in the
    // air is not counted.
    bool before = b.shotFlying();
    Touch(b, TouchPhase::Ended, AtAngle(1.9f));
    if (!before && b.shotFlying()) ++fired;
  }
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(b.Idle());
  // The same touch now fires, which shows that the board's state held the earlier ones back and
  // not their position.
  Touch(b, TouchPhase::Ended, AtAngle(1.9f));
  EXPECT_TRUE(b.shotFlying());
}

TEST(Aim, ShotResolvesExactlyOnceAtTheRoof) {
  BoardLogic b = Board({});
  bubbletest::RecordingHooks hooks;
  b.SetHooks(&hooks);
  b.nextBubble.bubbleColor = 3;
  b.FireDirection({-0.001f, 1});  // far left column after no bounce
  bubbletest::RunUntilIdle(b);
  int shown = 0;
  for (const auto& c : b.bubbles) shown += c.shown;
  // The board began empty, so one shown cell and one DiamondEnd together mean that the shot landed
  // once.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "DiamondEnd"), 1);
  // The roof row takes the far left and far right columns.
  BoardLogic left = Board({});
  // The direction is the target point minus the launcher and need not have length one.
  left.FireDirection(Vector2{-240.0f + 21, 280} - metrics::kNextBubblePos);
  bubbletest::RunUntilIdle(left);
  EXPECT_TRUE(left.cell(0, 0).shown);
  BoardLogic right = Board({});
  right.FireDirection(Vector2{240.0f - 21, 280} - metrics::kNextBubblePos);
  bubbletest::RunUntilIdle(right);
  EXPECT_TRUE(right.cell(10, 0).shown);
}

TEST(Aim, GuideAndFlightAgreeAlongBouncedPaths) {
  // A ragged board so that many paths bounce before they touch something.
  BoardLogic start = Board({"12345123451", "2345123451", "3---4---5--", "4-------1", "5"}, 3);
  int bounced = 0;
  for (int i = 1; i < 120; ++i) {
    // Spreads 119 angles evenly inside the window; i = 0 and i = 120 would be its limits, which do
    // not aim.
    float a = metrics::kUnforgiveAngle * kPi +
              (1 - 2 * metrics::kUnforgiveAngle) * kPi * static_cast<float>(i) / 120.0f;
    // A fresh copy for each angle gives every shot the same cells and the same loaded bubble.
    BoardLogic b = start;
    Touch(b, TouchPhase::Began, AtAngle(a));
    int tx = -1, ty = -1;
    for (int y = 0; y < metrics::kRows; ++y) {
      for (int x = 0; x < metrics::kColumns; ++x) {
        // The targeted cell is the guide's forecast and has to be read now, before the shot is
        // fired.
        if (b.cell(x, y).targeted) tx = x, ty = y;
      }
    }
    bool wall = false;
    for (HitType h : b.aimPath().segmentEnds) wall = wall || h == HitType::Wall;
    Touch(b, TouchPhase::Ended, AtAngle(a));
    ASSERT_TRUE(b.shotFlying());
    for (int f = 0; f < 300 && b.shotFlying(); ++f) b.Step(1.0f / 60);
    if (tx < 0) continue;  // the roof
    // Counts only paths that touched a wall and then ended at a bubble, so the final check proves
    // that bounces were really compared.
    bounced += wall;
    SCOPED_TRACE(i);
    EXPECT_EQ(b.collBubbleX, tx);
    EXPECT_EQ(b.collBubbleY, ty);
  }
  EXPECT_GT(bounced, 10);
}

TEST(Aim, DotsStopAtTheFirstWallWithoutReflection) {
  BoardLogic b = Board({"1"});
  Touch(b, TouchPhase::Began, AtAngle(0.4f));
  ASSERT_EQ(b.aimPath().segmentEnds.front(), HitType::Wall);
  for (int i = 0; i < b.cntRayBubble; ++i) EXPECT_LE(b.rayBubbles[i].x, 240.0f);
  int without = b.cntRayBubble;
  BoardLogic r = Board({"1"});
  r.reflectFlag = true;
  // The dot limit and both dot arrays are raised to 40 together, since the guide fills the arrays
  // up to that limit.
  r.rayBubbleTotal = 40;
  r.rayBubbles.assign(40, {});
  r.rayBubbleShown.assign(40, false);
  Touch(r, TouchPhase::Began, AtAngle(0.4f));
  EXPECT_GT(r.cntRayBubble, without);
}

TEST(Attach, NeverOverwritesAndStaysInTheGrid) {
  // The touched bubble is in the last row: the row below does not exist.
  std::vector<std::string> rows(15, "");
  rows[14] = "-----1";
  BoardLogic b = Board(rows);
  b.nextBubble.bubbleColor = 2;
  b.bShoot = true;
  // Row 14 is the last, so the shot needs a free cell elsewhere. Two shown cells, with the old one
  // keeping its colour, mean that it was added and nothing replaced.
  b.correctBubble(5, 14, false, false);
  int shown = 0;
  for (const auto& c : b.bubbles) shown += c.shown;
  EXPECT_EQ(shown, 2);
  // Layout digits are one above the stored colour: '1' is colour 0 and '2' is colour 1.
  EXPECT_EQ(b.cell(5, 14).bubbleColor, 0);
  // Both lower cells and the side taken: the nearest free cell next to the contact.
  BoardLogic full = Board({"-222", "-111"});
  full.nextBubble.bubbleColor = 4;
  full.bShoot = true;
  full.correctBubble(2, 0, true, true);  // side (3,0) taken, below (2,1)/(1,1) taken
  EXPECT_EQ(full.cell(3, 0).bubbleColor, 1);
  EXPECT_EQ(full.cell(2, 1).bubbleColor, 0);
  EXPECT_EQ(full.cell(1, 1).bubbleColor, 0);
  int fours = 0;
  for (const auto& c : full.bubbles) fours += c.shown && c.bubbleColor == 4;
  EXPECT_EQ(fours, 1);
}

TEST(Attach, SideAndBelowFollowTheContactPoint) {
  // One bubble hung from the roof: every shot that touches it lands on the side it touched.
  const Vector2 touched = metrics::CellPosition(5, 0);
  int rights = 0, lefts = 0;
  for (int i = 1; i < 160; ++i) {
    float a = metrics::kUnforgiveAngle * kPi +
              (1 - 2 * metrics::kUnforgiveAngle) * kPi * static_cast<float>(i) / 160.0f;
    BoardLogic b = Board({"-----1"});
    b.nextBubble.bubbleColor = 2;
    Touch(b, TouchPhase::Began, AtAngle(a));
    // The contact point is taken from the guide while aiming; firing at the same angle should
    // touch the same spot.
    SweepHit hit = b.aimPath().end;
    Touch(b, TouchPhase::Ended, AtAngle(a));
    for (int f = 0; f < 300 && b.shotFlying(); ++f) b.Step(1.0f / 60);
    // Shots that end at the roof say nothing about which side was touched and are left out.
    if (hit.type != HitType::Bubble || hit.cellX != 5 || hit.cellY != 0) continue;
    bool right = hit.contact.x > touched.x;
    // A contact higher than a quarter of a row below the centre attaches in the same row; a lower
    // one goes to the row below.
    bool sameLine = hit.contact.y > touched.y - 0.25f * metrics::kPitchY;
    int lx = -1, ly = -1;
    for (int y = 0; y < metrics::kRows; ++y) {
      for (int x = 0; x < metrics::kColumns; ++x) {
        // The hanging bubble has colour 0, so colour 2 can only be the one just fired.
        if (b.cell(x, y).shown && b.cell(x, y).bubbleColor == 2) lx = x, ly = y;
      }
    }
    SCOPED_TRACE(i);
    ASSERT_GE(lx, 0);
    EXPECT_EQ(ly, sameLine ? 0 : 1);
    EXPECT_EQ(metrics::CellPosition(lx, ly).x > touched.x, right);
    (right ? rights : lefts) += 1;
  }
  // Without hits on both sides the comparison above would have tested only half of the rule.
  EXPECT_GT(rights, 0);
  EXPECT_GT(lefts, 0);
}
