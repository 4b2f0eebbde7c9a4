#pragma once
// Wall clock in 100 ns ticks counted from 0001-01-01 (the form the player record stores logout
// times in) and a monotonic clock for time limits. Tests can move the wall clock.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // Local time, as the phone's clock showed it.
  static int64_t NowTicks();
  static int64_t UtcNowTicks();
  // Seconds on a clock that never jumps; only differences mean anything.
  static double Monotonic();

  // Replaces the wall clock (both forms move together); an empty function restores it.
  static void SetOverride(std::function<int64_t()> utcTicks);
};

}  // namespace engine
