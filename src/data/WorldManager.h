#pragma once
// Which world the player is in, and every stage question routed to that world's tables: the
// selected stage and map page, the stage data strings, the number of stages, the stars, the
// number sent to the server and the analytics name. All state is class-wide.
#include <string>
#include <vector>

#include "data/StageData.h"
#include "engine/ResetForTests.h"

class WorldManager {
 public:
  enum class Mode : int {
    Normal = 0,
    Difficult = 1,
    Event1 = 2,
    Saturday_Sunday = 3,
    Monday = 4,
    Tuesday = 5,
    Wednesday = 6,
    Thursday = 7,
    Friday = 8,
  };

  static inline Mode prevWorldMode = Mode::Normal;
  static inline Mode worldMode = Mode::Normal;
  // Device ids treated as debug devices; a setting, empty unless one is given.
  static inline std::vector<std::string> debugDeviceIdList;
  static inline bool DebugUser = false;

  static bool IsValid(Mode mode) {
    return static_cast<int>(mode) >= 0 && static_cast<int>(mode) <= 8;
  }
  // "id1,id2" from the settings.
  static void SetDebugDeviceIds(const std::string& commaList);

  static void SetWorld(Mode mode);
  static void SetPrevWorld() { SetWorld(prevWorldMode); }
  static int GetWorldNumber();
  static void SetWorldNumber(int worldNumber);
  static int GetStageNumber();
  static void SetStageNumber(int stageNumber);
  static int GetStageNumberAsServer();

  // Null for an invalid world.
  static const std::vector<std::string>* GetStageData();
  // stage0 counts from 0; the empty text outside the table.
  static std::string GetStageData(int stage0, StageData::DataOffset offset);
  static int GetStageTotal();

  // The current world's live star list; null for an invalid world or without a save model.
  static std::vector<int>* GetStageStars();
  static std::vector<int>* GetStageStars(Mode mode);
  static int GetStageStarsCount();
  static int GetStageStarsCount(Mode mode);
  static int getStageStarsNum();
  static int getStageStarsNum(Mode mode);
  static int getStageStarsNumAll();

  // Makes starDataTemp the current world's list and stores the stage's row.
  static bool SaveStarData(std::vector<int> starDataTemp, int stageNumber, int starTotal);
  static void LoadStageData();

  static std::string GetStageName();
  static std::string GetBackgroundSpriteName();
  static void SetStageSelect();
  static void InitDebugDevice();

  // A play that stores nothing: an endless-event play outside the Difficult world.
  static bool NonStoringPlay();
  // Back to the values at program start (tests).
  static void ResetState();
};

inline engine::ResetForTests resetWorldManager{WorldManager::ResetState};
