/*
 * Answers wall time by converting the system clock to ticks, or by calling the test's override in
 * its place; local time is that same UTC reading plus the zone's offset.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/ResetForTests.h"

namespace engine {
namespace {

std::function<int64_t()>& Override() {
  static std::function<int64_t()> f;
  return f;
}
// A test's clock usually reads the test's own fields.
ResetForTests resetOverride([] { Override() = nullptr; });

int64_t LocalOffsetTicks(int64_t utcTicks) {
  // The offset is looked up for this very instant, so summer time follows the date asked about.
  std::time_t t =
      static_cast<std::time_t>((utcTicks - Clock::kUnixEpochTicks) / Clock::kTicksPerSecond);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is seconds east of UTC: 3600 gives 36,000,000,000 ticks to add.
  return static_cast<int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}

}  // namespace

int64_t Clock::UtcNowTicks() {
  if (Override()) return Override()();
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t Clock::NowTicks() {
  int64_t utc = UtcNowTicks();
  return utc + LocalOffsetTicks(utc);
}

double Clock::Monotonic() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

void Clock::SetOverride(std::function<int64_t()> utcTicks) {
  Override() = std::move(utcTicks);
}

}  // namespace engine
