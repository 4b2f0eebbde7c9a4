#pragma once
// Mixing two cats on the save model: starting a pair (both rows move to mixing in one
// transaction), the time away counted against the timers, and collecting the result: the pair
// goes home and the new cat is granted in one transaction, so a repeated call cannot give two
// births and an interrupted one gives none and keeps the mix waiting.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "house/MixingRules.h"

class SaveData;

namespace house {

// One parent: its cat number and identity number (the row's state03).
struct MixParent {
  int catNo = 0;
  int identityNo = 0;
  bool operator==(const MixParent&) const = default;
};

enum class MixStart {
  Started,
  SameCat,   // both slots hold one cat
  NotOwned,  // no such row, or given away
  Kitten,    // kittens are not mixed
  Busy,      // another pair is mixing or waits to be collected
  Failed,    // the user database refused the write; nothing changed
};

struct MixBirth {
  MixOutcome outcome;
  int identityNo = 0;
};

class CatMixing {
 public:
  // Both rows go to mixing with the full time, or neither does; then the rows and timers are
  // reloaded and the start is reported to the server.
  static MixStart Start(SaveData& save, MixParent left, MixParent right);
  // The parents of the running or finished mix in row order (empty when none).
  static std::vector<MixParent> Parents(const SaveData& save);
  // Whether a mix has run out and waits to be collected.
  static bool Finished(const SaveData& save);
  // Counts the time between the stored logout time and now against the running timers.
  static void AdvanceAway(SaveData& save, int64_t logoutTicks, int64_t nowTicks);
  // Collects a finished mix of exactly these parents: none (and nothing changes) unless the mix
  // has finished, both parents are still mixing and the new cat can be granted.
  static std::optional<MixBirth> Finish(SaveData& save, MixParent left, MixParent right,
                                        const MixDraw& draw);

  // Runs inside the collecting transaction, after the parents moved and before the kitten is
  // stored: tests stop the process there (a copy of the files) or make the next write fail.
  static inline std::function<void()> betweenParentsAndKitten;
};

}  // namespace house
