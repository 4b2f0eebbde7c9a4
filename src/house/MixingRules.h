#pragma once
// The rules of mixing two cats, free of the save model so a table of cases can pin them: the size
// and kind of a kitten, and how many seconds of mixing the time away from the game is worth. The
// roll for a bred-only kind is the selection window's (CatSelectWindow::CheckNewCat).
#include <cstdint>
#include <functional>

namespace house {

inline constexpr int MixOkLevel = 5;
inline constexpr int MixSeconds = 43200;
inline constexpr int FullScaleHundredths = 100;

struct MixOutcome {
  int catNo = -1;
  int scaleHundredths = FullScaleHundredths;
  bool rare = false;
  float scale() const { return static_cast<float>(scaleHundredths) / 100.0f; }
};

// A uniform integer in [min, max).
using MixDraw = std::function<int(int min, int max)>;

// The new cat of a pair: the rare kind at full size when the roll gave one, else a kitten of the
// left or right parent (size drawn first, then the side).
MixOutcome DecideOutcome(int leftCatNo, int rightCatNo, int rareKind, const MixDraw& draw);
bool IsSmallKind(int catNo);
// Whole seconds between the stored logout time and now; a clock set back counts as none.
float AwaySeconds(int64_t logoutTicks, int64_t nowTicks);

}  // namespace house
