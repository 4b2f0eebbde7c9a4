#pragma once
// The player record and the small companion records of the save model. Every counter, stock,
// flag and identifier of the player's progress lives here, except owned items (user database
// rows) and the star lists of the worlds other than the normal one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DiamondCount.h"

struct SaveDataRecord {
  int user_id = 0;
  std::optional<std::string> deviceId;
  std::optional<std::string> userName = std::string();
  std::vector<int> stageStars;
  double playTime = 0;
  int loginTotal = 0;
  int chancePoint = 5;
  float addChanceTimer = 0;
  int64_t logoutTime = 0;
  int continuePoint = 0;
  int endressScore = 0;
  int hammerPoint = 0;
  int rainbowPoint = 0;
  int continueLoginTotal = 0;
  int totalLoginDay = 0;
  bool muteFlag = false;
  bool notificationFlag = false;
  int chanceMax = 5;
  DiamondCount diamondPoint;
  int starBubblePoint = 0;
  int reflectionPoint = 0;
  int bombBubblePoint = 0;
  int allColorBubblePoint = 0;
  int sameColorBubblePoint = 0;
  // The roulette prize owed since its draw (category 0: none owed).
  int roulettePrizeCategory = 0;
  int roulettePrizeItemId = 0;
  int roulettePrizeNum = 0;
  int roulettePrizeSectorId = 0;
  int roulettePrizeWeight = 0;
  // Login bonus days (yyyymmdd): the last granted, the house's last granted, the spin owed.
  int loginBonusDay = 0;
  int loginBonusCatDay = 0;
  int rouletteSpinDay = 0;
  // The map's hearts share has paid its life for the coming play.
  bool mapHeartShared = false;
  int catCapacityCurrent = 1;
  int level = 1;
  int playLockStage = 99999;
  float playLockTimer = -1;
  std::optional<std::string> resisteredId;
  int incentiveParam = 0;
  int facebookFirstLogin = 0;
  int continueLoginTotalCat = 0;
  int totalLoginDayCat = 0;
  int strokeAchieveId = 0;
  int eatAchieveId = 0;
  int loginDayAchieveId = 0;
  int catNumAchieveId = 0;
  int stageNumAchieveId = 0;
  int stageClearAchieveId = 0;
  int stageGameOverAchieveId = 0;
  int itemUseAchieveId = 0;
  int levelAchieveId = 0;
  int playTimeAchieveId = 0;
  int stageClearTotal = 0;
  int stageGameOverTotal = 0;
  int itemUseTotal = 0;
  int babyCatCapacityCurrent = 5;
  int tapJoyPoints = 0;
  int eventId = 0;
  int itemPack = 0;
  int eventContinueTicket = 0;
  int eventScore = 0;
  bool muteSEFlag = false;
  int weeklyEventScore = 0;
  int weeklyEventId = 0;
  int badgeNum = 0;
  int badgeAchieveId = 0;
  int newUser = 1;
  int loveAchieveId = 0;
  int strokeNum = 0;
  bool babyNotificationFlag = true;
  bool pushNotificationFlag = true;
  int videoAdDaily = 0;
  int unlockStroke = 0;
  int videoAdHeartNum = 0;
};

// Star lists of the other worlds, each in stage order (entry 0 = stage 1).
struct SaveDataStageStarsData {
  std::vector<int> difficult;
  std::vector<int> eventStage1;
  std::vector<int> eventStage2;
  std::vector<int> eventStage3;
  std::vector<int> eventStage4;
  std::vector<int> eventStage5;
  std::vector<int> saturday_sunday;
  std::vector<int> monday;
  std::vector<int> tuesday;
  std::vector<int> wednesday;
  std::vector<int> thursday;
  std::vector<int> friday;
};

// One running mixing timer.
struct SaveDataCouplingCat {
  SaveDataCouplingCat(int catNo, int identityNo, float restTime)
      : catNo(catNo), identityNo(identityNo), restTime(restTime) {}
  int catNo;
  int identityNo;
  float restTime;
};

// The server's answer to an acquisition report: the category, item number and identity number it
// took (echoed), and the player's state after it (not read). Read from the reply's JSON; a reply
// without the three echoed numbers as integers reads as none.
struct SaveDataCatGetData {
  int action_state01 = 0;
  int action_state02 = 0;
  int action_state03 = 0;
  int user_state01 = 0;
  int user_state02 = 0;
  int user_state03 = 0;
  int user_state04 = 0;
  int user_state05 = 0;

  static std::optional<SaveDataCatGetData> Read(const std::string& reply);
};
