#pragma once
// The score uploads the stage makes to the world rankings. The event ranking's uploads are the
// events' own; the stage reaches them through its needs (StageNeeds).
#include <string>

#include "engine/ResetForTests.h"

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
