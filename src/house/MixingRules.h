#pragma once
// The rules of mixing two cats, free of the save model so a table of cases can pin them: which
// bred-only kind a roll gives, the size and kind of a kitten, and how many seconds of mixing the
// time away from the game is worth.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/DatabaseRecords.h"

namespace house {

inline constexpr int MixOkLevel = 5;
inline constexpr int MixSeconds = 43200;
inline constexpr int FullScaleHundredths = 100;

// A kind that can only be bred, with its chance in percent. `catNo` is the kind's cat number,
// the master row's image_id, as every cat-number lookup.
struct MixCat {
  MixCat(int catNo, int percentage) : catNo(catNo), percentage(percentage) {}
  int catNo;
  int percentage;
};

struct MixOutcome {
  int catNo = -1;
  int scaleHundredths = FullScaleHundredths;
  bool rare = false;
  float scale() const { return static_cast<float>(scaleHundredths) / 100.0f; }
};

// A uniform integer in [min, max).
using MixDraw = std::function<int(int min, int max)>;

// The bred-only kinds (stage number -3) in the master table's stored order.
std::vector<MixCat> BredOnlyKinds(const std::vector<Mst_Cat>& master);
// The rare-kind roll: the first kind the player has never had a row of whose draw falls under its
// chance; -1 when none. An owned kind (given-away rows included) costs no draw; kinds after a win
// are not tried.
int CheckNewCat(const std::vector<MixCat>& kinds, const std::vector<Tbl_User_Item>& catRows,
                const MixDraw& draw);
// The new cat of a pair: the rare kind at full size when the roll gave one, else a kitten of the
// left or right parent (size drawn first, then the side).
MixOutcome DecideOutcome(int leftCatNo, int rightCatNo, int rareKind, const MixDraw& draw);
bool IsSmallKind(int catNo);
// Whole seconds between the stored logout time and now; a clock set back counts as none.
float AwaySeconds(int64_t logoutTicks, int64_t nowTicks);

}  // namespace house
