#pragma once
// Stand-ins for the class-wide state of other subsystems that the player data reads and writes.
// Each names the member it stands for; when that subsystem lands, its own member takes over
// and the stand-in forwards to it or goes.
#include <functional>
#include <string>

#include "engine/ResetForTests.h"

// CatManager::StrokeNum / EatNum / LoveMaxNum and CatManager::CheckLoveMax (the cat house).
struct HouseTotals {
  static constexpr int EatLoveNum = 500;
  static constexpr int StrokeLoveNum = 10000;
  static inline int StrokeNum = -1;
  static inline int EatNum = -1;
  static inline int LoveMaxNum = 0;
  static bool CheckLoveMax(int strokeNum, int eatNum) {
    return eatNum >= EatLoveNum && strokeNum >= StrokeLoveNum;
  }
};

// EventRankingManager::EventId, WeeklyEventRankingManager::EventId, StageModeManager::WeeklyEvent.
struct EventState {
  static inline int EventRankingEventId = -1;
  static inline int WeeklyEventRankingEventId = -1;
  static inline bool WeeklyEvent = false;
};

// Calls into the app shell: the scene loader (SceneManager2::Load) and the sound switches of the
// app manager (stop the music, MainManager::StopSoundAll). Unset hooks fall back to the engine's
// own scene load and to doing nothing.
struct ShellHooks {
  static inline std::function<void(const std::string&)> loadScene;
  static inline std::function<void()> stopMusic;
  static inline std::function<void()> stopSoundAll;
  static void LoadScene(const std::string& name);
  // The scene shown now ("" without an engine).
  static std::string ActiveScene();
};

inline engine::ResetForTests resetHouseTotals{[] {
  HouseTotals::StrokeNum = -1;
  HouseTotals::EatNum = -1;
  HouseTotals::LoveMaxNum = 0;
}};
inline engine::ResetForTests resetEventState{[] {
  EventState::EventRankingEventId = -1;
  EventState::WeeklyEventRankingEventId = -1;
  EventState::WeeklyEvent = false;
}};
