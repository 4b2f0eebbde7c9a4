#pragma once
// Row ids of the record's key/value tables and the ways a play lock can be lifted.

namespace SaveDataIndex {

enum tbl_data_int_index {
  user_id = 0,
  loginTotal = 1,
  chancePoint = 2,
  continuePoint = 3,
  continueLoginTotal = 4,
  totalLoginDay = 5,
  muteFlag = 6,
  notificationFlag = 7,
  starBubblePoint = 8,
  addchance = 9,
  allColorBubblePoint = 10,
  bombBubblePoint = 11,
  rainbowPoint = 12,
  diamondPoint = 13,
  reflectionPoint = 14,
  endressScore = 15,
  catCapacityCurrent = 16,
  level = 17,
  playLockStage = 18,
  playLockTimer = 19,
  incentiveParam = 20,
  facebookFirstLogin = 21,
  continueLoginTotalCat = 22,
  totalLoginDayCat = 23,
  strokeAchieveId = 24,
  eatAchieveId = 25,
  loginDayAchieveId = 26,
  catNumAchieveId = 27,
  stageNumAchieveId = 28,
  stageClearAchieveId = 29,
  stageGameOverAchieveId = 30,
  itemUseAchieveId = 31,
  levelAchieveId = 32,
  playTimeAchieveId = 33,
  stageClearTotal = 34,
  stageGameOverTotal = 35,
  itemUseTotal = 36,
  babyCatCapacityCurrent = 37,
  tapJoyPoints = 38,
  eventId = 39,
  itemPack = 40,
  eventContinueTicket = 41,
  eventScore = 42,
  muteSEFlag = 43,
  weeklyEventScore = 44,
  weeklyEventId = 45,
  badgeNum = 46,
  badgeAchieveId = 47,
  newUser = 48,
  loveAchieveId = 49,
  strokeNum = 50,
  babyNotificationFlag = 51,
  pushNotificationFlag = 52,
  videoAdDaily = 53,
  unlockStroke = 54,
  videoAdHeartNum = 55,
  // Bought same-colour items must survive a restart too; this row is ours.
  sameColorBubblePoint = 56,
  // A roulette prize drawn but not yet granted (category 0: none), so that a run ended during
  // the spin still pays it at the next start. These rows are ours too.
  roulettePrizeCategory = 57,
  roulettePrizeItemId = 58,
  roulettePrizeNum = 59,
  roulettePrizeSectorId = 60,
  roulettePrizeWeight = 61,
  // The local day (yyyymmdd) of the last login bonus granted, of the house's bonus, and of the
  // bonus whose roulette spin is still owed (0: none). They are written with the grant itself,
  // so a stopped run neither loses a day nor gives it twice.
  loginBonusDay = 62,
  loginBonusCatDay = 63,
  rouletteSpinDay = 64,
  // 1 once the map's hearts share paid its life; cleared when a stage is started. Saved with
  // the life, so neither a scene change nor a restart pays it again.
  mapHeartShared = 65,
  total = 65,
};

enum tbl_data_str_index {
  deviceId = 0,
  userName = 1,
  playTime = 2,
  addChanceTimer = 3,
  logoutTime = 4,
  resisteredId = 5,
  strTotal = 6,
};

// Marks that the one-time diamond conversion of a first login has run. It sits beside the
// diamonds so that a lost preferences file cannot run the conversion a second time.
constexpr int kFirstLoginConvertedRow = 100;

// Whether the first restore from the server's backup has come down (1) or is still awaited (0).
// It sits beside the record it guards: a lost or damaged preferences file must not make a
// played record look like a fresh install whose backup may be written over it.
constexpr int kFirstRestoreRow = 101;

}  // namespace SaveDataIndex

enum class PlayUnlockType { Time = 1, Star = 2, Diamond = 4, Stroke = 5 };
