/*
 * Reduces each simulated game to its seed, whether it cleared and its shots.
 */
#include "stagegen/StageVerify.h"

#include "SimPlayer.h"

namespace stagegen {

namespace {
SeedRun PlayOne(const bubble::BoardSetup& setup, int seed) {
  sim::SimResult r = sim::PlayBoard(setup, static_cast<uint64_t>(seed));
  return {seed, r.result == bubble::PlayResult::Clear, r.shots};
}
}  // namespace

std::vector<SeedRun> PlaySeeds(const bubble::BoardSetup& setup, int seeds) {
  std::vector<SeedRun> runs;
  runs.reserve(static_cast<size_t>(seeds));
  for (int s = 1; s <= seeds; ++s) runs.push_back(PlayOne(setup, s));
  return runs;
}

int FirstClearingSeed(const bubble::BoardSetup& setup, int seeds) {
  // Seeds start at 1, which leaves 0 free to mean no clear; the loop stops at the first success.
  for (int s = 1; s <= seeds; ++s) {
    if (PlayOne(setup, s).cleared) return s;
  }
  return 0;
}

}  // namespace stagegen
