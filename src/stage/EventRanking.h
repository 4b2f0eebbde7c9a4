#pragma once
// The score uploads the stage makes to the event and world rankings.
#include <string>

class EventRankingManager {
 public:
  static inline int CurrentScore = 0;
  static inline bool SaveSuccess = true;
  static inline bool SaveSuccessOldMap = false;
  // An event score: only a new best of a score event, and every accumulation total.
  static void SaveUserEventData(int score);
  // The old event map's progress: its star sum and the stages reached.
  static void SaveUserOldEventStarsNum();
  static std::string Now();  // "yyyy-MM-dd HH:mm:ss", local time
};

class RankingManager {
 public:
  static inline bool NormalStarSave = false;
  static inline bool DifficultStarSave = false;
  // The star total and the stages reached of the Normal or Difficult world.
  static void SetScoreNewVersion();
};
