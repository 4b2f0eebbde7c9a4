/*
 * Checks the transform, point, vector, speed and calendar helpers against numbers worked out by
 * hand. Each test builds its own values, and its own Engine where scene objects or frame time are
 * needed, so no objects pass from one test to the next. Transform results are compared within a
 * tolerance, truncated and calendar results exactly.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "foundation/TransformCustom.h"
#include "foundation/VectorHelpers.h"

using namespace engine;
using Velmora::Basic::Point;
using Zorvan::SpeedPerTime;
using Zorvan::TransformCustom;

namespace {

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST(TransformHelpers, OneComponentChangesKeepTheOthersInTheirOwnSpace) {
  Engine engine;
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", &parent->transform());
  parent->transform().localEulerAngles = {0, 0, 30};
  parent->transform().localPosition = {10, 0, 0};
  child->transform().localEulerAngles = {10, 20, 5};
  TransformCustom::SetEulerAnglesY(child->transform(), 50);
  ExpectNear(TransformCustom::WorldEulerAngles(child->transform()), {10, 50, 35});
  // The parent's 30 degrees count only in the world angle (5 + 30 = 35). Storing that 35 as the
  // local z would add the parent's turn twice.
  ExpectNear(child->transform().localEulerAngles, {10, 50, 5});

  child->transform().localPosition = {1, 2, 3};
  TransformCustom::AddPositionY(child->transform(), 4);
  Vector3 world = child->transform().position();
  // This x is a world coordinate. Under a parent turned 30 degrees, adding 1 to the local x would
  // move the cat's world position by about (0.87, 0.5) and so change y too.
  TransformCustom::SetPositionX(child->transform(), world.x + 1);
  ExpectNear(child->transform().position(), {world.x + 1, world.y, world.z});

  // Unlike the TransformCustom helper of the same name, this one sets the local x.
  Velmora::Basic::Transform::SetPositionX(child->transform(), 7);
  EXPECT_FLOAT_EQ(child->transform().localPosition.x, 7);
  TransformCustom::AddLocalScale(child->transform(), 1, 2, 3);
  ExpectNear(child->transform().localScale, {2, 3, 4});
  Velmora::Basic::Transform::ScaleZero(child->transform());
  ExpectNear(child->transform().localScale, {0, 0, 0});
}

TEST(PointsAndVectors, ConversionsTruncateAndPointsCompare) {
  // Truncation goes toward zero: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_EQ(Velmora::Basic::Vector::ToPoint({2.9f, -2.9f}), Point(2, -2));
  EXPECT_EQ(Point::One(), Point(1, 1));
  EXPECT_EQ(Point(3, -2).ToString(), "(3, -2)");
  EXPECT_TRUE(Point(1, 2) == Point(1, 2));
  EXPECT_TRUE(Point(1, 2) != Point(2, 1));
  EXPECT_EQ(Point(1, 2).GetHashCode(), -4);
  EXPECT_EQ(Point(2, 1).GetHashCode(), 2);
  Point p(1, 2);
  EXPECT_FALSE(p.Equals(nullptr));
  foundation::Rect r = Velmora::Basic::Vector::ToRect(Vector3{1, 2, 3});
  EXPECT_EQ(Velmora::Basic::Vector::ToVector3(r), (Vector3{1, 2, 3}));
  p.Set(-1.7f, 2.7f);
  EXPECT_EQ(p, Point(-1, 2));
}

TEST(SpeedPerTime, SpeedsAndRanges) {
  SpeedPerTime s(2, 10);
  // A distance of 10 over a time of 2 gives 5 for a step of 1. Passing false below leaves the end
  // point 10 out of the range.
  EXPECT_FLOAT_EQ(s.Speed(1), 5);
  EXPECT_TRUE(s.RangeDistance(10));
  EXPECT_FALSE(s.RangeDistance(10, false));
  EXPECT_FALSE(s.RangeDistance(-10.5f));
  EXPECT_TRUE(s.RangeTime(-2));

  SpeedPerTime flat(2, 0);
  EXPECT_TRUE(flat.RangeDistance(4));  // the empty range takes ±4
  EXPECT_FALSE(flat.RangeDistance(5));

  SpeedPerTime instant(0, 10);
  EXPECT_EQ(instant.Speed(1), 0.0f);  // no NaN, no infinity
  Engine engine;
  engine.Frame();
  EXPECT_EQ(instant.Speed(), 0.0f);
  EXPECT_NEAR(SpeedPerTime(1, 60).Speed(), 1.0f, 1e-4);
}

TEST(TimeCustom, TicksBecomeCalendarDates) {
  auto epoch = Zorvan::TimeCustom::TicksToDateTime(Clock::kUnixEpochTicks);
  EXPECT_EQ(epoch.year, 1970);
  EXPECT_EQ(epoch.month, 1);
  EXPECT_EQ(epoch.day, 1);
  auto first = Zorvan::TimeCustom::TicksToDateTime(0);
  EXPECT_EQ(first.year, 1);
  EXPECT_EQ(first.day, 1);
  // 2024-02-29 13:45:30.250 (a leap day)
  int64_t days = 19782;  // days from 1970-01-01
  // 19782 is the 19723 days up to 1 January 2024 plus 31 + 28. The last term is the 250 ms, a
  // quarter of the 10,000,000 ticks in a second.
  int64_t ticks = Clock::kUnixEpochTicks +
                  (days * 86400 + 13 * 3600 + 45 * 60 + 30) * Clock::kTicksPerSecond + 2'500'000;
  auto leap = Zorvan::TimeCustom::TicksToDateTime(ticks);
  EXPECT_EQ(leap, (Zorvan::DateTime{2024, 2, 29, 13, 45, 30, 250, ticks}));
}

}  // namespace
