#pragma once
// The score uploads the stage makes to the event and world rankings.
#include <string>

// The event manager (its state and its score uploads) is the events' one; the stage calls it.
#include "engine/ResetForTests.h"
#include "events/EventRankingManager.h"

class RankingManager {
 public:
  static inline bool NormalStarSave = false;
  static inline bool DifficultStarSave = false;
  // The star total and the stages reached of the Normal or Difficult world.
  static void SetScoreNewVersion();
};

inline engine::ResetForTests resetRankingManager{[] {
  RankingManager::NormalStarSave = false;
  RankingManager::DifficultStarSave = false;
}};
