#pragma once
// The worlds the generator fills and the difficulty ramp of each: which gimmicks a stage may use,
// when each is first shown, and how the colours, rows, targets and move counts tighten.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bubble/BoardSetup.h"
#include "engine/Random.h"
#include "stagegen/StageRecipe.h"

namespace stagegen {

// A stage whose content is given rather than generated (it is still verified).
struct FixedStage {
  int moves = 0;
  std::string layout;
};

struct WorldSpec {
  std::string name;     // normal, difficult, event0 .. event4
  std::string section;  // its section of the stage data asset
  bubble::WorldMode mode = bubble::WorldMode::Normal;
  int stages = 0;
  int minMoves = 10, maxMoves = 60;
  uint64_t seed = 1;
  std::string theme;  // the gimmicks an event set is built around
};

std::vector<WorldSpec> AllWorlds();
const WorldSpec* FindWorld(const std::string& name);

std::optional<FixedStage> FixedStageOf(const WorldSpec& world, int stage);

// How hard stage `stage` (from 1) of the world is meant to be, 0..1.
float StageDifficulty(const WorldSpec& world, int stage);

// The shots the player should typically need on a stage of this difficulty.
float TargetShots(const WorldSpec& world, float difficulty);

// A recipe for one candidate of the stage at the given difficulty.
Recipe PlanStage(const WorldSpec& world, int stage, float difficulty, engine::Random& random);

// Move bounds that a stage must respect beyond the world's: an event set's second stage is its
// quick one (exactly the set's fewest moves) and its last the long one (exactly its most).
enum class MovePin { None, Fewest, Most };
MovePin PinOf(const WorldSpec& world, int stage);

}  // namespace stagegen
