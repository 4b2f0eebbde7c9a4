// The play's record in the stage statistics: the scene's play timer starts with the play,
// stops while the play is paused and is finished by the clear or the loss. A play left
// before either (back to the map, the app closed) is reported by the timer itself as cut off.
#include "data/StagePlayStatus.h"
#include "data/WorldManager.h"
#include "stage/HudWidgets.h"
#include "stage/StageModeManager.h"

void StageModeManager::StartPlayHistory() {
  auto* history = playStatus.Get();
  int stage = WorldManager::GetStageNumberAsServer();
  if (!history || stage <= 0) return;
  shotCount = 0;
  history->Play(stage, kStageDataVersion);
}

void StageModeManager::FinishPlayHistory(bool cleared) {
  auto* history = playStatus.Get();
  if (!history || !history->play) return;
  using Result = Zorvan::WebService::Service::StageResultType;
  std::optional<int> usable, achievement;
  // The stage's moves and those each continue added.
  if (restTouchTotal > 0) usable = restTouchTotal + continueAddTurn * continueCount;
  if (cleared && starTotal > 0) achievement = starTotal;
  bool retry = lastPlayedStage == history->stageId;
  lastPlayedStage = history->stageId;
  history->Finish(cleared ? Result::Success : Result::Failure, ScoreValue(), achievement, usable,
                  shotCount, retry);
}
