// The event's score and progress uploads after a play; the stage flow calls them. Each upload
// drops the cached ranking, so the next ranking shows the new score, and its success flag is set
// by the server's answer alone.
#include <ctime>

#include "data/WorldManager.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"

std::string EventRankingManager::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

void EventRankingManager::SaveUserEventData(int score) {
  if (!StageModeManager::AccumulationEventFlag() && CurrentScore >= score) return;
  SaveSuccess = false;
  stage::StageRecords::Post(
      "/battle/insertEventUserScore",
      {"device_id", Global::deviceId, "user_value01", std::to_string(score), "user_value02", "0",
       "user_value03", "0", "user_value04", "0", "user_value05", "0", "login_datetime", Now()},
      SaveUserEventDataSuccess);
  eventRankList.reset();
  successTime.reset();
}

void EventRankingManager::SaveUserOldEventStarsNum() {
  SaveSuccessOldMap = false;
  using M = WorldManager::Mode;
  stage::StageRecords::Post(
      "/battle/insertEventUserScore",
      {"device_id", Global::deviceId, "user_value01",
       std::to_string(WorldManager::getStageStarsNum(M::Event1)), "user_value02",
       std::to_string(WorldManager::GetStageStarsCount(M::Event1)), "user_value03", "0",
       "user_value04", "0", "user_value05", "0", "login_datetime", Now()},
      SaveUserOldEventStarsNumSuccess);
}

void EventRankingManager::SaveUserEventDataSuccess() {
  SaveSuccess = true;
}

void EventRankingManager::SaveUserOldEventStarsNumSuccess() {
  SaveSuccessOldMap = true;
}
