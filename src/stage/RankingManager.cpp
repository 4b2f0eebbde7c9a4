/*
 * Posts two star figures for the world being played and then sets that world's saved flag. Modes
 * other than Normal and Difficult return before anything is sent.
 */
#include "stage/RankingManager.h"

#include "data/FormPoster.h"
#include "data/RequestLayerPoster.h"
#include "data/WorldManager.h"
#include "foundation/Global.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"

void RankingManager::SetScoreNewVersion() {
  using M = WorldManager::Mode;
  M mode = WorldManager::worldMode;
  if (mode != M::Normal && mode != M::Difficult) return;
  // The body is a flat list of names and values by turns, so entries must be added or removed in
  // pairs.
  stage::StageRecords::Post(
      "/battle/updateUserScore2",
      {"device_id", Global::deviceId, "category_id", mode == M::Normal ? "2" : "1", "user_score",
       std::to_string(WorldManager::getStageStarsNum(mode)), "user_score2",
       std::to_string(WorldManager::GetStageStarsCount(mode))});
  (mode == M::Normal ? NormalStarSave : DifficultStarSave) = true;
}
