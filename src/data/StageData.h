#pragma once
// The stage tables of every world, the selected stage and map page of each world, and the play
// flags that live beside the Normal world's table. All state is class-wide and lasts the run.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/StageArray.h"
#include "engine/ResetForTests.h"

class StageData {
 public:
  enum DataOffset : int { TouchTotal = 0, Blocks = 1, Total = 2 };

  struct TutorialStageData {
    int stageNo;
    std::array<int, 99> FirstColor;  // column x, row y at x + 9 * y
    std::vector<int> NextColor;      // rows of 9; 9 = no preset colour
  };

  static inline int stageNumber = -1;
  static inline int worldNumber = -1;
  static inline bool NotUpdateFlag = false;
  static inline bool OldMapFlag = false;

  static bool EndlessEventFlag() { return endlessEventFlag; }
  static void SetEndlessEventFlag(bool value);
  static bool OldMapEventFlag() { return oldMapEventFlag; }
  static void SetOldMapEventFlag(bool value);

  static const std::vector<std::string>& data();
  static int stageTotal() { return StageArray::Total(data()); }
  static std::string Get(int stageNumber, DataOffset offset) {
    return StageArray::Entry(data(), stageNumber, offset);
  }

  static const std::vector<std::string>& endlessEventStageData();
  static const std::vector<TutorialStageData>& tutorialStageData();
  static int InitTutorialStageData(int stageNo);
  // A copy the caller may consume; none outside the list or without a queue.
  static std::optional<std::vector<int>> GetTutorialStageData(int index);

  // Back to the values at program start, for every world's table (tests).
  static void ResetState();

 private:
  static void SettleForDifficult();
  static inline bool endlessEventFlag = false;
  static inline bool oldMapEventFlag = false;
};

class DifficultStageData {
 public:
  static inline int worldNumber = -1;
  static inline int stageNumber = -1;
  static inline std::vector<std::string> treasureData;
  static const std::vector<std::string>& data();
  static int stageTotal() { return StageArray::Total(data()); }
  static std::string Get(int stage0, StageData::DataOffset offset) {
    return StageArray::Entry(data(), stage0, offset);
  }
};

class Event1StageData {
 public:
  static inline int worldNumber = -1;
  static inline int stageNumber = -1;
  static inline int EventDataNo = 0;
  static inline int EventNo = 0;
  // The five built-in sets come with the stage data asset.
  static const std::vector<std::string>& data0();
  static const std::vector<std::string>& data1();
  static const std::vector<std::string>& data2();
  static const std::vector<std::string>& data3();
  static const std::vector<std::string>& data4();
  // 2 to 5 choose data1 to data4; every other value data0.
  static const std::vector<std::string>& GetEventData();
  static int stageTotal() { return StageArray::Total(GetEventData()); }
};

// The weekend and weekday worlds: their tables are empty, so they have no stages.
template <int Mode>
class WeekdayEventStageData {
 public:
  static inline int worldNumber = -1;
  static inline int stageNumber = -1;
  static inline std::vector<std::string> data;
  static inline std::vector<std::string> treasureData;
  static int stageTotal() { return StageArray::Total(data); }
  static std::string Get(int stage0, StageData::DataOffset offset) {
    return StageArray::Entry(data, stage0, offset);
  }
};

using SundayEventStageData = WeekdayEventStageData<3>;
using MondayEventStageData = WeekdayEventStageData<4>;
using TuesdayEventStageData = WeekdayEventStageData<5>;
using WednesdayEventStageData = WeekdayEventStageData<6>;
using ThursdayEventStageData = WeekdayEventStageData<7>;
using FridayEventStageData = WeekdayEventStageData<8>;

// Every world's selection and the play flags are put back before each test.
inline engine::ResetForTests resetStageData{StageData::ResetState};
