/*
 * Expands a seed into a nonzero 64-bit state, which each draw advances once; the ranged draws
 * scale one 32-bit output.
 */
#include "engine/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  // splitmix64 turns any seed (including 0) into a well-mixed start state.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = z ^ (z >> 31);
  // Xorshift never leaves zero, so every draw would be 0.
  if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
}

uint32_t Random::NextU32() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int. For -5 to 5, a draw of 0x80000000 gives 5,
  // hence 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Value() {
  // The largest draws round up to exactly 1 as a float.
  return static_cast<float>(NextU32() / 4294967295.0);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
