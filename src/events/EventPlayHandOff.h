#pragma once
// Where the event window hands a play over to the stage flow and where the stage flow's score
// and progress uploads plug in. Owned by the event play work; unset calls do nothing.
#include <functional>

struct EventPlayHandOff {
  // The play button of the event window (SetEventData).
  static inline std::function<void()> setEventData;
  // EventRankingManager::SaveUserEventData(score): a score or accumulated total upload.
  static inline std::function<void(int score)> saveUserEventData;
  // EventRankingManager::SaveUserOldEventStarsNum(): the stage event's progress upload.
  static inline std::function<void()> saveUserOldEventStarsNum;
  static void Reset() {
    setEventData = nullptr;
    saveUserEventData = nullptr;
    saveUserOldEventStarsNum = nullptr;
  }
};
