/*
 * Turns scores and star totals into name and value pairs and hands them to StageRecords::Post. The
 * success flags are cleared before an event post, while the world ranking's flags are raised right
 * after theirs.
 */
#include "stage/EventRanking.h"

#include <ctime>

#include "data/FormPoster.h"
#include "data/RequestLayerPoster.h"
#include "data/WorldManager.h"
#include "foundation/Global.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"

// Gives local time as a fixed 19-character text, such as "2000-01-31 09:05:00".
std::string EventRankingManager::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

void EventRankingManager::SaveUserEventData(int score) {
  // Unless the event accumulates, only a score above CurrentScore is sent: with 120 held, another
  // 120 is dropped and SaveSuccess keeps its value.
  if (!StageModeManager::AccumulationEventFlag && CurrentScore >= score) return;
  SaveSuccess = false;
  stage::StageRecords::Post(
      "/battle/insertEventUserScore",
      {"device_id", Global::deviceId, "user_value01", std::to_string(score), "user_value02", "0",
       "user_value03", "0", "user_value04", "0", "user_value05", "0", "login_datetime", Now()});
  // The reply is not awaited here; the next event check sends the stored total again.
}

void EventRankingManager::SaveUserOldEventStarsNum() {
  // Cleared before the post, so a value left by an earlier upload cannot pass for this one.
  SaveSuccessOldMap = false;
  using M = WorldManager::Mode;
  stage::StageRecords::Post(
      "/battle/insertEventUserScore",
      {"device_id", Global::deviceId, "user_value01",
       std::to_string(WorldManager::getStageStarsNum(M::Event1)), "user_value02",
       std::to_string(WorldManager::GetStageStarsCount(M::Event1)), "user_value03", "0",
       "user_value04", "0", "user_value05", "0", "login_datetime", Now()});
}

void RankingManager::SetScoreNewVersion() {
  using M = WorldManager::Mode;
  M mode = WorldManager::worldMode;
  // Other modes have no category here and must leave both flags untouched.
  if (mode != M::Normal && mode != M::Difficult) return;
  // The flag set afterwards means the scores were handed over, not that a reply came.
  stage::StageRecords::Post(
      "/battle/updateUserScore2",
      {"device_id", Global::deviceId, "category_id", mode == M::Normal ? "2" : "1", "user_score",
       std::to_string(WorldManager::getStageStarsNum(mode)), "user_score2",
       std::to_string(WorldManager::GetStageStarsCount(mode))});
  (mode == M::Normal ? NormalStarSave : DifficultStarSave) = true;
}
