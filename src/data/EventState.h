#pragma once
// The running events' ids and the weekly switch, which the player data reads for the server's
// stage number and the backup. The events and the stage own them and write them here (their
// members EventRankingManager::EventId and StageModeManager::WeeklyEvent are references to
// these); the weekly event's id waits for the weekly event.
#include "engine/ResetForTests.h"

struct EventState {
  static inline int EventRankingEventId = -1;
  static inline int WeeklyEventRankingEventId = -1;
  static inline bool WeeklyEvent = false;
};

inline engine::ResetForTests resetEventState{[] {
  EventState::EventRankingEventId = -1;
  EventState::WeeklyEventRankingEventId = -1;
  EventState::WeeklyEvent = false;
}};
