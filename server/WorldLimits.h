#pragma once
// What the game can reach, so an upload past it is refused rather than shown to every player:
// the stages of each world (the game's stage table has them: a test holds the two together), at
// most three stars a stage, and a second value the game reads into 32 bits.
#include <cstdint>
#include <limits>

namespace server {

inline constexpr int64_t kNormalWorldStages = 200;
inline constexpr int64_t kDifficultWorldStages = 50;
inline constexpr int64_t kStarsPerStage = 3;
inline constexpr int64_t kGameIntMax = std::numeric_limits<int32_t>::max();

// A star total and the stages reached in a world of `stages` stages.
inline bool ReachableStars(int64_t stars, int64_t reached, int64_t stages) {
  return reached >= 0 && reached <= stages && stars >= 0 && stars <= kStarsPerStage * reached;
}

}  // namespace server
