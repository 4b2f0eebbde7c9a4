#pragma once
// The running events' ids, the weekly switch and the kind of the event in play, which the player
// data reads for the server's stage number and the backup. The events and the stage own them and
// write them here (their members EventRankingManager::EventId and StageModeManager::WeeklyEvent are
// references to these); the weekly event's id waits for the weekly event.
#include "engine/ResetForTests.h"

// An event's kind, as the server numbers it ("rankingType02"): one value carried from the event
// check to the play, read by the map's ready window and by the stage.
enum class EventKind : int { None = -1, Score = 0, Stage = 1, Accumulation = 2 };

struct EventState {
  static inline int EventRankingEventId = -1;
  static inline int WeeklyEventRankingEventId = -1;
  static inline bool WeeklyEvent = false;
  // The kind of the event whose play was started last (None: the world map's own stages).
  static inline EventKind PlayKind = EventKind::None;
};

inline engine::ResetForTests resetEventState{[] {
  EventState::EventRankingEventId = -1;
  EventState::WeeklyEventRankingEventId = -1;
  EventState::WeeklyEvent = false;
  EventState::PlayKind = EventKind::None;
}};
