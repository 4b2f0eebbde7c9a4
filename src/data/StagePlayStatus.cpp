/*
 * Adds up frame time while a play runs and turns its end into service requests. Play resets the
 * clock and puts a timer step into `update`, which Update runs; Pause and Resume take that step
 * out and put it back. A play ends through Finish, which runs the variant's FinishExecute and then
 * sends the history record, or through Interruption, which sends a play record alone. Both need
 * `play` set and clear it, so the first to come ends the play and the other does nothing until the
 * next Play.
 */
#include "data/StagePlayStatus.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "foundation/Utility.h"

namespace Zorvan::WebService {

// ---- the clock

void StagePlayStatus::BindMethods(engine::MethodTable& table) {
  table.Bind("Pause", &StagePlayStatus::Pause);
  table.Bind("Resume", &StagePlayStatus::Resume);
}

void StagePlayStatus::Play(int stage, int version) {
  stageId = stage;
  stageVer = version;
  time = 0;
  interruption = false;
  // An interrupted or paused-and-resumed play may have left its step behind; a second one would
  // count each frame twice.
  RemoveTimer();
  update.push_back(TimerStep{this});
  play = true;
}

// An empty function has no TimerStep target either, so it also counts as per-frame work and gives
// 0.
double StagePlayStatus::StepDueIn() const {
  for (const auto& call : update) {
    if (!call.target<TimerStep>()) return 0;
  }
  return kNever;
}

void StagePlayStatus::Timer() {
  time += engine().time().deltaTime();
}

void StagePlayStatus::Pause() {
  RemoveTimer();
}

// Removing first makes a repeated Resume harmless: one step stays in the list and `time` goes on
// from where it stood.
void StagePlayStatus::Resume() {
  RemoveTimer();
  update.push_back(TimerStep{this});
}

void StagePlayStatus::RemoveTimer() {
  std::erase_if(update, [this](const std::function<void()>& call) {
    auto* step = call.target<TimerStep>();
    // Other steps have no TimerStep target and stay, as does a timer step that belongs to another
    // owner.
    return step && step->owner == this;
  });
}

// Casting a float outside the int range is undefined behaviour, so NaN and infinity become 0 and
// larger values stop at the int limits. The comparison is done in double because float can't hold
// 2147483647 exactly. A time of 12.9 gives 12.
int StagePlayStatus::PlaySeconds() const {
  if (!std::isfinite(time)) return 0;
  double whole = std::trunc(static_cast<double>(time));
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

void StagePlayStatus::Update() {
  // A step may change the list (a Pause from inside one), so run a copy.
  auto steps = update;
  // A step removed during this pass still runs once more from the copy, and one added waits for
  // the next Update.
  for (auto& step : steps) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (step) step();
  }
}

// ---- records

Service::Request StagePlayStatus::AddStageHistoryPlay(
    ResultType resultType, std::optional<int> int01, std::optional<int> int02,
    std::optional<int> int03, std::optional<int> int04, std::optional<int> int05, Callback success,
    Callback failure, Callback finally) {
  return Service::AddStageHistoryPlay(stageId, stageVer, PlaySeconds(), resultType, int01, int02,
                                      int03, int04, int05, std::move(success), std::move(failure),
                                      std::move(finally));
}

Service::Request StagePlayStatus::InsertCommonHistory(const Values& values, Callback success,
                                                      Callback failure, Callback finally) {
  Values record = values;
  record.type = 1;
  record.string01 = Utility::DeviceId();
  record.int01 = stageId;
  record.int02 = stageVer;
  return Service::InsertCommonHistory(record, std::move(success), std::move(failure),
                                      std::move(finally));
}

void StagePlayStatus::Finish(ResultType resultType, const Values& values, Callback success,
                             Callback failure, Callback finally) {
  if (!play) return;
  // Cleared before anything is sent, so being disabled or destroyed afterwards doesn't report the
  // finished play as an interruption.
  play = false;
  // Drops the other per-frame steps along with the clock; `time` keeps its value for the records
  // below.
  update.clear();
  // The callbacks are copied here because the next call moves them away; swapping the two calls
  // would hand over emptied ones.
  FinishExecute(resultType, values, success, failure, finally);
  InsertCommonHistory(values, std::move(success), std::move(failure), std::move(finally));
}

// ---- cut-off plays

void StagePlayStatus::Interruption() {
  if (!play) return;
  play = false;
  if (interruption) return;
  interruption = true;
  // The clock keeps its entry: the next Play starts it from 0 again.
  Service::AddStageHistoryPlay(stageId, stageVer, PlaySeconds(), ResultType::Interruption, 0, 0, 0,
                               0, 0);
}

void StagePlayStatus::OnDisable() {
  Interruption();
}

void StagePlayStatus::OnDestroy() {
  Interruption();
}

void StagePlayStatus::OnApplicationQuit() {
  Interruption();
}

// ---- puzzle stages

void StagePlayStatusPuzzle::Finish(ResultType resultType, std::optional<int> score,
                                   std::optional<int> achievement, std::optional<int> usableMove,
                                   std::optional<int> usedMove, bool retry, Callback success,
                                   Callback failure, Callback finally) {
  Values values;
  values.int03 = score;
  values.int04 = achievement;
  values.int05 = usableMove;
  values.int06 = usedMove;
  values.int07 = retry ? 1 : 0;
  Finish(resultType, values, std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatusPuzzle::Finish(ResultType resultType, const Values& values, Callback success,
                                   Callback failure, Callback finally) {
  std::optional<int> score = values.int03, achievement = values.int04, usableMove = values.int05,
                     usedMove = values.int06, retry = values.int07;
  // The clock doesn't tick between here and the play record, so both records carry the same
  // seconds.
  int t = PlaySeconds();
  auto flag = [](bool on) { return on ? 1 : 0; };
  bool success_ = resultType == ResultType::Success;
  bool failure_ = resultType == ResultType::Failure;
  bool cut = resultType == ResultType::Interruption;
  Values rebuilt = values;  // int17 .. int30 and the texts pass through
  // Inputs move from int03 .. int07 to int10 .. int16, and what the caller put in int08 .. int16
  // is overwritten. A success after 42 seconds with score 500 and achievement 2 gives int03 = 1,
  // int06 = int07 = 42, int10 = 500 and int12 = 1, with the other flags and times 0.
  rebuilt.int03 = flag(success_);
  rebuilt.int04 = flag(failure_);
  rebuilt.int05 = flag(cut);
  rebuilt.int06 = t;
  rebuilt.int07 = success_ ? t : 0;
  rebuilt.int08 = failure_ ? t : 0;
  rebuilt.int09 = cut ? t : 0;
  rebuilt.int10 = score;
  // An absent achievement compares unequal to 1, 2 and 3, so all three flags are 0 rather than
  // absent.
  rebuilt.int11 = flag(achievement == 1);
  rebuilt.int12 = flag(achievement == 2);
  rebuilt.int13 = flag(achievement == 3);
  rebuilt.int14 = retry;
  rebuilt.int15 = usableMove;
  rebuilt.int16 = usedMove;
  StagePlayStatus::Finish(resultType, rebuilt, std::move(success), std::move(failure),
                          std::move(finally));
}

// Runs after Finish has rebuilt the values, so int11 .. int13 hold the achievement flags here, not
// the caller's numbers.
void StagePlayStatusPuzzle::FinishExecute(ResultType resultType, const Values& values, Callback,
                                          Callback, Callback) {
  AddStageHistoryPlay(resultType, values.int11, values.int12, values.int13, std::nullopt,
                      std::nullopt);
}

}  // namespace Zorvan::WebService
