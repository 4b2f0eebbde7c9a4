#pragma once
// The events the stand-in server runs: the score event (one at a time: a score, stage or
// accumulation event) and the weekly event, their rewards, the players' scores and the end of an
// event, when its players are ranked and each reward goes into that player's gift box.
//
// When no event set up by the operator covers the moment, a rotation runs: the score event turns
// through its three kinds every three days, the weekly event runs Monday to Sunday (UTC) and
// turns between a score and an accumulation event, so a fresh game always has both to play.
// Rotation events are written on first need by the writer (Advance), under ids of their own
// ranges; operator events take the ids below them.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Database.h"

namespace server::events {

enum Kind : int { Score = 0, Stage = 1, Accumulation = 2 };

// Id ranges: operator score events from kOperatorBase below kRotationBase, the score rotation from
// it, the weekly rotation from kWeeklyBase (+ week number) and operator weekly events from
// kWeeklyOperatorBase.
inline constexpr int64_t kOperatorBase = 100;
inline constexpr int64_t kRotationBase = 1000000;
inline constexpr int64_t kWeeklyBase = 2000000;
inline constexpr int64_t kWeeklyOperatorBase = 3000000;
inline constexpr int64_t kRotationDays = 3;
// The ranked players of a weekly event up to this rank earn a badge at its end.
inline constexpr int kBadgeRanks = 100;

extern const char* const kSchema;

// The event of that kind (weekly or not) running at `now`: an operator event covering it first,
// else the rotation's, once Advance has written it.
std::optional<engine::sql::Row> CurrentEvent(engine::sql::Database& db, bool weekly, int64_t now);
// The same for a writer: the rotation event is written first when it is missing.
std::optional<engine::sql::Row> RunningEvent(engine::sql::Database& db, bool weekly, int64_t now);
std::optional<engine::sql::Row> EventById(engine::sql::Database& db, int64_t id);
// The weekly event that ended last before the one given.
std::optional<engine::sql::Row> PreviousWeekly(engine::sql::Database& db, int64_t beforeId);

// Writes the rotation events that cover `now` when missing and ends every event whose period
// is over. Writers only.
void Advance(engine::sql::Database& db, int64_t now);
// Writes the rotation event covering `now` when it is missing; answers its id.
int64_t EnsureRotation(engine::sql::Database& db, bool weekly, int64_t now);

struct EndResult {
  int events = 0;
  int64_t presents = 0;
};
// Ranks the players of every event over at `now` that has not been ended yet, puts each
// reward into its player's gift box and a badge to the first weekly ranks; each event once.
EndResult EndEvents(engine::sql::Database& db, int64_t now);

// An event added by the operator; answers its id, or none when the values are refused.
struct NewEvent {
  int kind = Score;
  bool weekly = false;
  std::string name, nameEn;
  int64_t start = 0, end = 0;
  int mapNo = 1;
  int stageSet = 2;
};
std::optional<int64_t> AddEvent(engine::sql::Database& db, const NewEvent& event);

// The reward rows of an event given by its kind's standard tiers.
bool AddStandardRewards(engine::sql::Database& db, int64_t id, int kind, bool weekly);

// The best value a player uploaded for an event; the upload keeps the larger one and moves the
// time only when the value grew (the ranking breaks ties by the time a value was first reached).
bool KeepBest(engine::sql::Database& db, int64_t eventId, const std::string& device,
              int64_t value01, int64_t value02);
// A time-attack play's score for the world ranking by period (all time and the day's).
bool KeepPeriodBest(engine::sql::Database& db, const std::string& device, int64_t score,
                    int64_t now);
// yyyymmdd of the UTC day of `now`.
int64_t DayKey(int64_t now);

}  // namespace server::events
