#pragma once
// The house's one random stream: every motion choice, walking speed, chance of using furniture
// and random placement of the house draws from it, so one seed replays the same house. The
// house scene seeds it from the run's seed when it is built; tests seed it themselves.
#include <cstdint>

#include "engine/Random.h"

class HouseRandom {
 public:
  static engine::Random& Stream();
  static void Seed(uint64_t seed) { Stream().Seed(seed); }
  // [min, max) and [min, max], as the engine's random source.
  static int Range(int min, int max) { return Stream().Range(min, max); }
  static float Range(float min, float max) { return Stream().Range(min, max); }
};
