#include "house/MixingRules.h"

#include <algorithm>

#include "engine/Clock.h"

namespace house {

namespace {
constexpr int kBredOnlyStage = -3;
}  // namespace

std::vector<MixCat> BredOnlyKinds(const std::vector<Mst_Cat>& master) {
  std::vector<MixCat> kinds;
  for (const auto& cat : master) {
    if (cat.stage_no == kBredOnlyStage) kinds.emplace_back(cat.image_id, cat.condition_patterns1);
  }
  return kinds;
}

int CheckNewCat(const std::vector<MixCat>& kinds, const std::vector<Tbl_User_Item>& catRows,
                const MixDraw& draw) {
  for (const auto& kind : kinds) {
    bool owned = std::any_of(catRows.begin(), catRows.end(),
                             [&](const Tbl_User_Item& row) { return row.item_id == kind.catNo; });
    if (owned) continue;
    if (draw(0, 100) < kind.percentage) return kind.catNo;
  }
  return -1;
}

bool IsSmallKind(int catNo) {
  return std::find(SmallCatNoList.begin(), SmallCatNoList.end(), catNo) != SmallCatNoList.end();
}

MixOutcome DecideOutcome(int leftCatNo, int rightCatNo, int rareKind, const MixDraw& draw) {
  MixOutcome out;
  if (rareKind != -1) {
    out.catNo = rareKind;
    out.rare = true;
    return out;
  }
  int step = draw(0, BabyScaleSteps);
  int side = draw(0, 2);
  out.catNo = side == 0 ? leftCatNo : rightCatNo;
  out.scaleHundredths = BabyScaleMinHundredths + step * BabyScaleStepHundredths;
  if (IsSmallKind(out.catNo))
    out.scaleHundredths = std::max(out.scaleHundredths, SmallBabyScaleMinHundredths);
  return out;
}

float AwaySeconds(int64_t logoutTicks, int64_t nowTicks) {
  if (logoutTicks <= 0 || nowTicks <= logoutTicks) return 0;
  return static_cast<float>((nowTicks - logoutTicks) / engine::Clock::kTicksPerSecond);
}

}  // namespace house
