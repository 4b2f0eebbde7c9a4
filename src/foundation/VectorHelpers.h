#pragma once
// The newer library's integer point, its conversions between points, vectors and rectangles, and
// the older distance-per-time record and clock helpers.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace foundation {
// A rectangle as the engine gives it: x, y, width, height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};
}  // namespace foundation

namespace Velmora::Basic {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  Point() = default;
  Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  static Point One() { return {1, 1}; }
  void Set(int32_t x_, int32_t y_) {
    x = x_;
    y = y_;
  }
  void Set(const Point& p) { *this = p; }
  // Each converted toward zero.
  void Set(float x_, float y_) {
    x = static_cast<int32_t>(x_);
    y = static_cast<int32_t>(y_);
  }
  std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  // False for no value.
  bool Equals(const Point* other) const { return other && *this == *other; }
  int32_t GetHashCode() const {
    auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    return static_cast<int32_t>((u(x) + u(y)) ^ (u(x) - u(y)));
  }
};

class Vector {
 public:
  static engine::Vector3 Clone(engine::Vector3 v) { return v; }
  static engine::Vector2 ToVector2(const foundation::Rect& r) { return {r.x, r.y}; }
  static engine::Vector3 ToVector3(const Point& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0};
  }
  static engine::Vector3 ToVector3(const foundation::Rect& r) { return {r.x, r.y, r.width}; }
  static Point ToPoint(engine::Vector2 v) {
    return {static_cast<int32_t>(v.x), static_cast<int32_t>(v.y)};
  }
  static foundation::Rect ToRect(engine::Vector3 v) { return {v.x, v.y, v.z, 0}; }
  static foundation::Rect ToRect(engine::Vector2 v) { return {v.x, v.y, 0, 0}; }
};

}  // namespace Velmora::Basic

namespace Zorvan {

// A distance covered in a time, with symmetric ranges of distance and time.
class SpeedPerTime {
 public:
  float time = 0;
  float distance = 0;
  float topDistance = 0;
  float bottomDistance = 0;
  float topTime = 0;
  float bottomTime = 0;

  SpeedPerTime() = default;
  SpeedPerTime(float time_, float distance_);

  float Time() const { return time; }
  float Distance() const { return distance; }
  // This frame's share of the distance; 0 when the time is 0.
  float Speed() const;
  float Speed(float t) const;
  // An empty range takes its bounds from the first non-zero query.
  bool RangeDistance(float d) { return RangeDistance(d, true); }
  bool RangeDistance(float d, bool includ);
  bool RangeTime(float t);
};

// A date and time without a time zone.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int64_t ticks = 0;
  bool operator==(const DateTime&) const = default;
};

class TimeCustom {
 public:
  // Local time in 100 ns ticks since 0001-01-01.
  static int64_t NowTicks();
  static DateTime TicksToDateTime(int64_t ticks);
};

}  // namespace Zorvan
