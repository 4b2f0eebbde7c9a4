/*
 * Scales a distance by elapsed time, tests values against symmetric ranges, and splits tick counts
 * into calendar fields. The range tests can change the object they are called on, while the speed
 * and clock functions keep no state.
 */
#include "foundation/VectorHelpers.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace Zorvan {

SpeedPerTime::SpeedPerTime(float time_, float distance_)
    : time(time_),
      distance(distance_),
      topDistance(std::fabs(distance_)),
      bottomDistance(-std::fabs(distance_)),
      topTime(std::fabs(time_)),
      bottomTime(-std::fabs(time_)) {}

// With no engine the frame time counts as 0, so the speed is 0 too.
float SpeedPerTime::Speed() const {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return Speed(e ? e->time().deltaTime() : 0.0f);
}

float SpeedPerTime::Speed(float t) const {
  // A distance of 10 in a time of 2 gives 2.5 for t = 0.5; a negative distance keeps its sign.
  return time == 0 ? 0.0f : distance * t / time;
}

namespace {
bool InRange(float value, float& top, float& bottom, bool include) {
  // Equal bounds mean the range is still empty. The first non-zero value then sets them, so 5
  // gives -5 to 5 and passes an inclusive test but fails an exclusive one. A zero leaves the range
  // empty.
  if (value != 0 && top == bottom) {
    top = std::fabs(value);
    bottom = -std::fabs(value);
  }
  return include ? bottom <= value && value <= top : bottom < value && value < top;
}
}  // namespace

bool SpeedPerTime::RangeDistance(float d, bool includ) {
  return InRange(d, topDistance, bottomDistance, includ);
}
bool SpeedPerTime::RangeTime(float t) {
  return InRange(t, topTime, bottomTime, true);
}

int64_t TimeCustom::NowTicks() {
  return engine::Clock::NowTicks();
}

DateTime TimeCustom::TicksToDateTime(int64_t ticks) {
  DateTime out;
  out.ticks = ticks;
  constexpr int64_t kTicksPerDay = 86'400LL * engine::Clock::kTicksPerSecond;
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Division rounds toward zero, so negative ticks need a step back: -1 becomes the last tick of
  // day -1, not a negative time on day 0.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  // Days since 0001-01-01 to a civil date (proleptic Gregorian), shifted to a March-based year.
  int64_t z = days + 306;  // 0000-03-01 is day -306
  // An era is 400 years, or 146097 days; the adjustment for negative z makes the division round
  // down.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, which puts the leap day at the end of the year. Day 0 has z =
  // 306, so doy is 306 and mp is 10, giving January 1; the year then gains 1 because January and
  // February belong to the next civil year.
  int64_t mp = (5 * doy + 2) / 153;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
  int64_t ms = rest / 10'000;
  out.hour = static_cast<int>(ms / 3'600'000);
  out.minute = static_cast<int>(ms / 60'000 % 60);
  out.second = static_cast<int>(ms / 1000 % 60);
  out.millisecond = static_cast<int>(ms % 1000);
  return out;
}

}  // namespace Zorvan
