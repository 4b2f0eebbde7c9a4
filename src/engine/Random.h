#pragma once
// The seedable random source. Own arithmetic (no std distributions), so a seed gives the same
// sequence on every standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t NextU32();
  // [min, max) for integers; max <= min answers min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  // [0, 1]
  float Value();

 private:
  uint64_t seed_ = 1;
  uint64_t state_ = 0;
};

}  // namespace engine
