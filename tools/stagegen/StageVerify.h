#pragma once
// Plays a stage with the simulated player under a run of seeds. The generator keeps a candidate
// only when some seed clears it; the content check asks the same of every shipped stage.
#include <vector>

#include "bubble/BoardSetup.h"

namespace stagegen {

inline constexpr int kVerifySeeds = 20;

struct SeedRun {
  int seed = 0;
  bool cleared = false;
  int shots = 0;
};

// Every seed from 1 to `seeds`, each played within setup.moves.
std::vector<SeedRun> PlaySeeds(const bubble::BoardSetup& setup, int seeds = kVerifySeeds);

// The first seed from 1 up that clears within setup.moves, or 0 when none of them does.
int FirstClearingSeed(const bubble::BoardSetup& setup, int seeds = kVerifySeeds);

}  // namespace stagegen
