/*
 * Serves the stage tables and keeps the play flags consistent. The Normal, Difficult and Event1
 * tables are fetched from the StageDataExtra asset on each call, while the endless event and
 * tutorial tables are built in here. Without a loaded asset the fetched tables are empty, so their
 * stage totals are 0. The two event flags are changed through setters because they also drive
 * NotUpdateFlag. A tutorial lookup takes two steps: InitTutorialStageData turns a stage number
 * into an index, and GetTutorialStageData turns that index into a colour queue.
 */
#include "data/StageData.h"

#include "data/StageDataExtra.h"
#include "data/WorldManager.h"

namespace {
// A static vector, because the callers return references that must outlive the call.
const std::vector<std::string>& NoStages() {
  static const std::vector<std::string> empty;
  return empty;
}
// The index is not checked here: it must be 0 to 4, the size of eventSets, as data0 to data4 pass
// it.
const std::vector<std::string>& EventSet(size_t index) {
  auto* asset = StageDataExtra::Instance();
  return asset ? asset->eventSets[index] : NoStages();
}
// Each World is a separate template instance with its own statics, so every weekday type needs its
// own call.
template <class World>
void ResetWeekday() {
  World::worldNumber = -1;
  World::stageNumber = -1;
  World::data.clear();
  World::treasureData.clear();
}
}  // namespace

// Only ever raises the flag. The setters call it last, after writing NotUpdateFlag; in the other
// order a false value would wipe out what Difficult mode requires.
void StageData::SettleForDifficult() {
  if (WorldManager::worldMode == WorldManager::Mode::Difficult) NotUpdateFlag = true;
}

// Outside Difficult mode NotUpdateFlag simply follows the value; in Difficult mode
// SetEndlessEventFlag(false) still leaves it true. SetOldMapEventFlag writes the same flag, so the
// later of the two calls decides it.
void StageData::SetEndlessEventFlag(bool value) {
  endlessEventFlag = value;
  NotUpdateFlag = value;
  SettleForDifficult();
}

void StageData::SetOldMapEventFlag(bool value) {
  oldMapEventFlag = value;
  NotUpdateFlag = value;
  // OldMapFlag follows the value in every mode, since SettleForDifficult touches NotUpdateFlag
  // alone.
  OldMapFlag = value;
  SettleForDifficult();
}

const std::vector<std::string>& StageData::data() {
  return StageDataExtra::Stage();
}

const std::vector<std::string>& StageData::endlessEventStageData() {
  // The last entry is 9 + 81 + 9 = 99 characters long, as many as a tutorial board has cells.
  static const std::vector<std::string> table = {
      "5",
      "0",
      "0",
      "0",
      "0",
      "60",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      "0",
      std::string(9, 'g') + std::string(81, '0') + std::string(9, 'g'),
  };
  return table;
}

// The position in this table is the index the two lookups below exchange, so reordering rows
// changes what an index means. In the first row FirstColor[28] is 1, which is column 1, row 3 (1 +
// 9 * 3), and NextColor presets columns 3 to 5 with 1, 1 and 0.
const std::vector<StageData::TutorialStageData>& StageData::tutorialStageData() {
  // Starting boards (9 columns by 11 rows) and preset colour queues of the block board's tutorial.
  static const std::vector<TutorialStageData> table = {
      {1,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 1, 3, 3, 2, 3, 2, 2, 0, 0, 0, 1, 2, 3, 2, 1, 3, 0, 0, 1, 0, 2, 2,
        0, 3, 0, 0, 0, 0, 1, 3, 3, 1, 1, 2, 0, 0, 1, 2, 2, 1, 1, 2, 3, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {9, 9, 9, 1, 1, 0, 9, 9, 9}},
      {3,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 1, 0, 1,
        0, 0, 0, 2, 0, 3, 0, 3, 2, 2, 0, 0, 0, 3, 2, 1, 3, 0, 3, 0, 3, 2, 1, 0, 3,
        2, 3, 0, 1, 2, 1, 0, 1, 3, 0, 0, 2, 0, 2, 0, 1, 1, 2, 0, 3, 1, 0, 3, 2, 1,
        2, 3, 3, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {9, 9, 1, 9, 0, 1, 0, 3, 9, 9, 9, 0, 9, 9, 9, 9, 0, 9, 9, 9, 1, 9, 9, 9, 9, 2, 9,
        9, 9, 9, 9, 9, 9, 9, 1, 9, 9, 9, 9, 9, 9, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9, 9, 1, 9}},
      {4,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 4, 4, 3, 2,
        1, 4, 3, 2, 4, 1, 2, 4, 2, 4, 4, 3, 1, 3, 3, 2, 0, 3, 3, 0, 0, 2, 4, 2, 4,
        2, 2, 1, 4, 1, 0, 3, 3, 0, 1, 2, 0, 0, 0, 4, 2, 1, 2, 0, 4, 1, 0, 0, 3, 2,
        4, 2, 2, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {9, 9, 9, 9, 3, 1, 0, 9, 9, 9, 9, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 9, 9}},
      {5,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 3, 0, 0, 0, 0, 4, 0, 4, 0, 4, 1,
        4, 0, 2, 4, 4, 2, 3, 0, 3, 4, 2, 4, 2, 3, 1, 1, 0, 3, 1, 1, 2, 2, 1, 1, 0,
        1, 1, 2, 4, 0, 3, 1, 0, 4, 3, 2, 2, 0, 0, 1, 3, 0, 4, 0, 1, 1, 0, 0, 1, 1,
        2, 2, 3, 4, 0, 0, 0, 2, 4, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {9, 9, 2, 1, 0, 3, 4, 9, 9}},
      {6,
       {0, 0, 0, 0, 0,  0,  0, 0,  0,  0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 11, 10, 10, 4, 7, 8,
        8, 0, 0, 7, 8,  11, 3, 11, 11, 10, 0, 0, 4, 3, 4, 0,  0, 1, 1, 0,  0,  3,  2, 3, 8,
        4, 0, 1, 0, 0,  4,  0, 4,  7,  2,  0, 3, 0, 0, 7, 10, 0, 3, 3, 11, 8,  0,  0, 7, 11,
        4, 0, 3, 7, 10, 0,  0, 0,  0,  0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  0,  0, 0},
       {9, 2, 4, 4, 2, 1, 0, 2, 9, 9, 1, 4, 1, 0, 3, 4, 0, 9, 9, 9, 9,
        9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 3, 9, 9, 9, 9, 9, 9, 9, 9, 4, 9,
        9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 2, 9, 9, 9, 9}},
      {10,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 4, 3, 1, 3, 0,
        2, 4, 0, 4, 3, 4, 2, 4, 3, 2, 1, 2, 3, 4, 2, 1, 0, 0, 4, 2, 3, 0, 4, 1, 4,
        1, 3, 1, 3, 2, 3, 0, 0, 0, 0, 3, 2, 1, 4, 2, 0, 0, 0, 0, 0, 2, 0, 4, 2, 3,
        2, 1, 4, 4, 1, 3, 2, 4, 3, 1, 1, 3, 2, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {}},
      {37,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 1, 1, 3, 4, 1, 3, 3, 0, 4, 3, 4,
        1, 1, 4, 0, 1, 3, 0, 4, 3, 0, 3, 0, 2, 4, 4, 3, 0, 1, 0, 3, 4, 4, 1, 4, 3,
        4, 3, 2, 0, 1, 0, 0, 1, 0, 2, 4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 4,
        4, 3, 3, 1, 1, 3, 2, 2, 4, 1, 2, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {}},
  };
  return table;
}

// Changes no state; it only searches. Stage 4 gives index 2, while stage 2, which has no row,
// gives -1. Any mode but Normal, or a raised NotUpdateFlag, gives -1 for every stage.
int StageData::InitTutorialStageData(int stageNo) {
  if (WorldManager::worldMode != WorldManager::Mode::Normal || NotUpdateFlag) return -1;
  const auto& table = tutorialStageData();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].stageNo == stageNo) return static_cast<int>(i);
  }
  return -1;
}

// The -1 of InitTutorialStageData may be passed straight in and yields nullopt. Indexes 5 and 6
// (stages 10 and 37) have no queue and yield an optional holding an empty vector, so a present
// result can still have no colours.
std::optional<std::vector<int>> StageData::GetTutorialStageData(int index) {
  const auto& table = tutorialStageData();
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return std::nullopt;
  return table[static_cast<size_t>(index)].NextColor;
}

// Writes the flags directly instead of through the setters, which would raise NotUpdateFlag again
// if worldMode were still Difficult. The loaded stage asset is not touched.
void StageData::ResetState() {
  stageNumber = -1;
  worldNumber = -1;
  NotUpdateFlag = false;
  OldMapFlag = false;
  endlessEventFlag = false;
  oldMapEventFlag = false;
  DifficultStageData::worldNumber = -1;
  DifficultStageData::stageNumber = -1;
  DifficultStageData::treasureData.clear();
  Event1StageData::worldNumber = -1;
  Event1StageData::stageNumber = -1;
  Event1StageData::EventDataNo = 0;
  Event1StageData::EventNo = 0;
  // The weekday tables are plain writable statics, unlike those read from the asset, so their data
  // is cleared along with the selection.
  ResetWeekday<SundayEventStageData>();
  ResetWeekday<MondayEventStageData>();
  ResetWeekday<TuesdayEventStageData>();
  ResetWeekday<WednesdayEventStageData>();
  ResetWeekday<ThursdayEventStageData>();
  ResetWeekday<FridayEventStageData>();
}

const std::vector<std::string>& DifficultStageData::data() {
  return StageDataExtra::DifficultStage();
}

const std::vector<std::string>& Event1StageData::data0() {
  return EventSet(0);
}
const std::vector<std::string>& Event1StageData::data1() {
  return EventSet(1);
}
const std::vector<std::string>& Event1StageData::data2() {
  return EventSet(2);
}
const std::vector<std::string>& Event1StageData::data3() {
  return EventSet(3);
}
const std::vector<std::string>& Event1StageData::data4() {
  return EventSet(4);
}

// EventDataNo is one above the set's number: 3 picks data2, which is eventSets[2], filled from the
// [event2] section. Both 0 and 1 give the first set.
const std::vector<std::string>& Event1StageData::GetEventData() {
  switch (EventDataNo) {
    case 2:
      return data1();
    case 3:
      return data2();
    case 4:
      return data3();
    case 5:
      return data4();
    default:
      return data0();
  }
}
