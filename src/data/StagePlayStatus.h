#pragma once
// Times one play of one stage and reports it to the custom web service's stage statistics: a
// play record (how it ended, how long it took, a few numbers) and a history record. A play that
// is cut off (the component is switched off or destroyed, or the app quits) is reported once as
// an interruption. Variants say what a finished play reports (FinishExecute).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/WebService.h"
#include "engine/Component.h"

namespace Zorvan::WebService {

class StagePlayStatus : public engine::Behaviour<StagePlayStatus> {
 public:
  using ResultType = Service::StageResultType;
  using Callback = Service::Callback;
  // The numbers and texts of a history record. The component fills `type`, `string01` (the
  // device id), `int01` (stage) and `int02` (version) itself; what the caller gives there is
  // ignored.
  using Values = Service::CommonHistory;

  int stageId = 0;
  int stageVer = 0;
  float time = 0;                             // seconds played so far
  std::vector<std::function<void()>> update;  // the per-frame work: the clock while it runs
  bool interruption = false;                  // this play has been reported as cut off
  bool play = false;                          // a play is under way

  virtual void Play(int stageId, int stageVer);
  void Timer();
  void Pause();
  void Resume();

  virtual Service::Request AddStageHistoryPlay(ResultType resultType, std::optional<int> int01,
                                               std::optional<int> int02, std::optional<int> int03,
                                               std::optional<int> int04, std::optional<int> int05,
                                               Callback success = nullptr,
                                               Callback failure = nullptr,
                                               Callback finally = nullptr);
  virtual Service::Request InsertCommonHistory(const Values& values, Callback success = nullptr,
                                               Callback failure = nullptr,
                                               Callback finally = nullptr);
  // Ends the play and sends both records (only the history record carries the callbacks).
  virtual void Finish(ResultType resultType, const Values& values, Callback success = nullptr,
                      Callback failure = nullptr, Callback finally = nullptr);
  virtual void FinishExecute(ResultType resultType, const Values& values, Callback success,
                             Callback failure, Callback finally) = 0;
  virtual void Interruption();

  // Whole seconds of `time`, truncated toward zero.
  int PlaySeconds() const;

  // Pause and Resume can be bound by name (the game's pause screen).
  static void BindMethods(engine::MethodTable& table);
  void Update() override;
  // The play clock only counts (the frame after a sleep brings the whole sleep); any other step
  // runs every frame.
  double StepDueIn() const override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // The clock's entry in `update`, recognisable so that it is never in there twice.
  struct TimerStep {
    StagePlayStatus* owner;
    void operator()() const { owner->Timer(); }
  };
  void RemoveTimer();
};

// Puzzle stages: a result, a score, an achievement level (1 to 3), the moves and a retry flag
// become the report's numbered fields.
class StagePlayStatusPuzzle : public engine::Behaviour<StagePlayStatusPuzzle, StagePlayStatus> {
 public:
  // Score, achievement, usable moves, used moves and retry travel in int03 .. int07.
  void Finish(ResultType resultType, std::optional<int> score, std::optional<int> achievement,
              std::optional<int> usableMove, std::optional<int> usedMove, bool retry,
              Callback success = nullptr, Callback failure = nullptr, Callback finally = nullptr);
  void Finish(ResultType resultType, const Values& values, Callback success = nullptr,
              Callback failure = nullptr, Callback finally = nullptr) override;
  void FinishExecute(ResultType resultType, const Values& values, Callback success,
                     Callback failure, Callback finally) override;
};

}  // namespace Zorvan::WebService
