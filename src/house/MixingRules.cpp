/*
 * Decides a kitten's kind and size from its parents, and measures the time spent away. Chance
 * comes in only through the draw function passed in, so the same draws give the same kitten.
 */
#include "house/MixingRules.h"

#include <algorithm>

#include "engine/Clock.h"
#include "house/CatSelectWindow.h"

namespace house {

// The selection window's sizes in whole hundredths, so the stored size is exact (a float 0.7
// times 100 can truncate to 69).
constexpr int Hundredths(float scale) {
  // The added half rounds to the nearest whole for sizes of zero or more: 0.7 gives 70.
  return static_cast<int>(scale * 100 + 0.5f);
}

bool IsSmallKind(int catNo) {
  const auto& small = CatSelectWindow::smallCatNoList;
  return std::find(small.begin(), small.end(), catNo) != small.end();
}

MixOutcome DecideOutcome(int leftCatNo, int rightCatNo, int rareKind, const MixDraw& draw) {
  MixOutcome out;
  // A rare kind is settled without drawing, and the size keeps MixOutcome's default.
  if (rareKind != -1) {
    out.catNo = rareKind;
    out.rare = true;
    return out;
  }
  // Size is drawn before side; swapping the two would change the kitten a given seed produces.
  int step = draw(0, CatSelectWindow::BabyCatScaleMaxNum);
  int side = draw(0, 2);
  out.catNo = side == 0 ? leftCatNo : rightCatNo;
  out.scaleHundredths = Hundredths(CatSelectWindow::BabyCatScaleMin) +
                        step * Hundredths(CatSelectWindow::BabyCatScaleDistance);
  // Small kinds get a higher minimum size, tested on the kitten's own kind once the side is known.
  if (IsSmallKind(out.catNo))
    out.scaleHundredths =
        std::max(out.scaleHundredths, Hundredths(CatSelectWindow::SpecialBabyCatScaleMin));
  return out;
}

float AwaySeconds(int64_t logoutTicks, int64_t nowTicks) {
  // A missing logout time, or a clock set back since, counts as no time away.
  if (logoutTicks <= 0 || nowTicks <= logoutTicks) return 0;
  return static_cast<float>((nowTicks - logoutTicks) / engine::Clock::kTicksPerSecond);
}

}  // namespace house
