#pragma once
// Makes a world's stages: candidates from the world's plan, each played by the simulated player
// under 20 seeds; a candidate is kept only when it is cleared, and its move count is set from
// the shots the player needed, a little over them and never under the fewest.
#include <functional>
#include <string>
#include <vector>

#include "stagegen/WorldPlans.h"

namespace stagegen {

struct GeneratedStage {
  int moves = 0;
  std::string layout;
  std::string note;  // what the stage holds and how the player did
  bool verified = false;
};

GeneratedStage GenerateStage(const WorldSpec& world, int stage);

// Every stage of the world, spread over `threads` workers; the result does not depend on them.
std::vector<GeneratedStage> GenerateWorld(const WorldSpec& world, int threads,
                                          const std::function<void(int stage)>& progress = {});

// The board setup a stage of the world is played with.
bubble::BoardSetup SetupFor(const WorldSpec& world, int stage, int moves,
                            const std::string& layout);

}  // namespace stagegen
