/*
 * Keeps the current world mode and sends each question about stages to the data of that mode.
 * Small switches map a mode to its stage and world numbers, its stage table, its server offset and
 * its star list, and the public methods check the mode before using them. SetWorld changes the
 * mode and loads the stage selection. Star lists live in the save data, where LoadStageData fills
 * them and SaveStarData replaces them.
 */
#include "data/WorldManager.h"

#include <numeric>
#include <sstream>

#include "data/DataNeeds.h"
#include "data/EventState.h"
#include "data/SaveData.h"
#include "foundation/Global.h"

namespace {

using Mode = WorldManager::Mode;

// Points at the static counters of a mode's stage class, so reading and writing go through the
// same lookup.
struct WorldSlots {
  int* stageNumber;
  int* worldNumber;
};

WorldSlots Slots(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return {&StageData::stageNumber, &StageData::worldNumber};
    case Mode::Difficult:
      return {&DifficultStageData::stageNumber, &DifficultStageData::worldNumber};
    case Mode::Event1:
      return {&Event1StageData::stageNumber, &Event1StageData::worldNumber};
    case Mode::Saturday_Sunday:
      return {&SundayEventStageData::stageNumber, &SundayEventStageData::worldNumber};
    case Mode::Monday:
      return {&MondayEventStageData::stageNumber, &MondayEventStageData::worldNumber};
    case Mode::Tuesday:
      return {&TuesdayEventStageData::stageNumber, &TuesdayEventStageData::worldNumber};
    case Mode::Wednesday:
      return {&WednesdayEventStageData::stageNumber, &WednesdayEventStageData::worldNumber};
    case Mode::Thursday:
      return {&ThursdayEventStageData::stageNumber, &ThursdayEventStageData::worldNumber};
    case Mode::Friday:
      return {&FridayEventStageData::stageNumber, &FridayEventStageData::worldNumber};
  }
  // Reached for a value outside the enum; callers test IsValid first because they dereference the
  // pointers at once.
  return {nullptr, nullptr};
}

const std::vector<std::string>* Table(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return &StageData::data();
    case Mode::Difficult:
      return &DifficultStageData::data();
    case Mode::Event1:
      return &Event1StageData::GetEventData();
    case Mode::Saturday_Sunday:
      return &SundayEventStageData::data;
    case Mode::Monday:
      return &MondayEventStageData::data;
    case Mode::Tuesday:
      return &TuesdayEventStageData::data;
    case Mode::Wednesday:
      return &WednesdayEventStageData::data;
    case Mode::Thursday:
      return &ThursdayEventStageData::data;
    case Mode::Friday:
      return &FridayEventStageData::data;
  }
  return nullptr;
}

// Gives each mode its own block of server stage numbers. Stage 5 is 5 in Normal, 2005 in Difficult
// and 3005 in Monday; in Event1 with EventDataNo 3 it is 13005. The weekday blocks are 1000 wide,
// so a stage number of 1000 or more would run into a neighbour.
int ServerOffset(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return 0;
    case Mode::Difficult:
      return 2000;
    case Mode::Event1:
      return Event1StageData::EventDataNo * 1000 + 10000;
    case Mode::Saturday_Sunday:
      return 8000;
    case Mode::Monday:
      return 3000;
    case Mode::Tuesday:
      return 4000;
    case Mode::Wednesday:
      return 5000;
    case Mode::Thursday:
      return 6000;
    case Mode::Friday:
      return 7000;
  }
  return 0;
}

// Keeps a missing list (-1) apart from an empty one (0).
int Sum(const std::vector<int>* list) {
  return list ? std::accumulate(list->begin(), list->end(), 0) : -1;
}

}  // namespace

// Replaces the earlier list. "a,,b" gives "a" and "b", and spaces around an id are kept as part of
// it. DebugUser doesn't change until InitDebugDevice runs.
void WorldManager::SetDebugDeviceIds(const std::string& commaList) {
  debugDeviceIdList.clear();
  std::istringstream in(commaList);
  std::string id;
  while (std::getline(in, id, ',')) {
    if (!id.empty()) debugDeviceIdList.push_back(id);
  }
}

// SetWorld turns the old-map flag on for Event1, so both that mode and Difficult normally store
// their plays even while NotUpdateFlag is set.
bool WorldManager::NonStoringPlay() {
  return StageData::NotUpdateFlag && !StageData::OldMapEventFlag() && worldMode != Mode::Difficult;
}

void WorldManager::SetWorld(Mode mode) {
  StageData::SetOldMapEventFlag(mode == Mode::Event1);
  prevWorldMode = worldMode;
  worldMode = mode;
  // Comes last so that the flag and both modes are already in place when the load is requested.
  DataNeeds::Get().loadScene("StageSelect000");
}

int WorldManager::GetWorldNumber() {
  if (!IsValid(worldMode)) return -1;
  return *Slots(worldMode).worldNumber;
}

void WorldManager::SetWorldNumber(int worldNumber) {
  if (IsValid(worldMode)) *Slots(worldMode).worldNumber = worldNumber;
}

int WorldManager::GetStageNumber() {
  // A play that isn't stored reports stage 1 whatever the counter holds. SetStageNumber still
  // writes the counter, which shows again once such plays end.
  if (NonStoringPlay()) return 1;
  if (!IsValid(worldMode)) return -1;
  return *Slots(worldMode).stageNumber;
}

void WorldManager::SetStageNumber(int stageNumber) {
  if (IsValid(worldMode)) *Slots(worldMode).stageNumber = stageNumber;
}

int WorldManager::GetStageNumberAsServer() {
  // An endless event is ranked by event id, not by stage, and needs no valid mode. A weekly event
  // with id 7 gives 1007, any other event with id 7 gives 7.
  if (StageData::EndlessEventFlag()) {
    return EventState::WeeklyEvent ? EventState::WeeklyEventRankingEventId + 1000
                                   : EventState::EventRankingEventId;
  }
  if (!IsValid(worldMode)) return -1;
  // Reads the counter directly, so the fixed stage 1 of GetStageNumber doesn't apply here.
  return *Slots(worldMode).stageNumber + ServerOffset(worldMode);
}

const std::vector<std::string>* WorldManager::GetStageData() {
  // The endless event's table takes the place of the mode's own, and the mode isn't checked.
  if (StageData::EndlessEventFlag()) return &StageData::endlessEventStageData();
  if (!IsValid(worldMode)) return nullptr;
  return Table(worldMode);
}

std::string WorldManager::GetStageData(int stage0, StageData::DataOffset offset) {
  const auto* table = GetStageData();
  return table ? StageArray::Entry(*table, stage0, offset) : std::string();
}

int WorldManager::GetStageTotal() {
  if (!IsValid(worldMode)) return -1;
  // Counts the mode's own table, also during an endless event, when GetStageData returns another
  // one.
  return StageArray::Total(*Table(worldMode));
}

// Returns the live list inside the save data, so changes made through it change the save. Null
// means no save object or an invalid mode. Normal's stars are kept in `data`, those of the other
// modes in `stageStarsData`.
std::vector<int>* WorldManager::GetStageStars(Mode mode) {
  auto* save = SaveData::instance;
  if (!save || !IsValid(mode)) return nullptr;
  auto& other = save->stageStarsData;
  switch (mode) {
    case Mode::Normal:
      return &save->data.stageStars;
    case Mode::Difficult:
      return &other.difficult;
    case Mode::Event1:
      return &other.eventStage1;
    case Mode::Saturday_Sunday:
      return &other.saturday_sunday;
    case Mode::Monday:
      return &other.monday;
    case Mode::Tuesday:
      return &other.tuesday;
    case Mode::Wednesday:
      return &other.wednesday;
    case Mode::Thursday:
      return &other.thursday;
    case Mode::Friday:
      return &other.friday;
  }
  return nullptr;
}

std::vector<int>* WorldManager::GetStageStars() {
  return GetStageStars(worldMode);
}

int WorldManager::GetStageStarsCount() {
  return GetStageStarsCount(worldMode);
}

int WorldManager::GetStageStarsCount(Mode mode) {
  auto* list = GetStageStars(mode);
  return list ? static_cast<int>(list->size()) : -1;
}

int WorldManager::getStageStarsNum() {
  return Sum(GetStageStars());
}
int WorldManager::getStageStarsNum(Mode mode) {
  return Sum(GetStageStars(mode));
}
int WorldManager::getStageStarsNumAll() {
  // Adds up Normal's stars alone and turns the -1 of a missing list into 0.
  return std::max(0, Sum(GetStageStars(Mode::Normal)));
}

bool WorldManager::SaveStarData(std::vector<int> starDataTemp, int stageNumber, int starTotal) {
  // Reports success although nothing is stored, so callers can't tell this case from a real save.
  if (NonStoringPlay()) return true;
  auto* list = GetStageStars(worldMode);
  if (!list) return false;
  // Taken by value: a caller handing in the live list itself keeps its stars.
  *list = std::move(starDataTemp);
  if (SaveData::instance)
    SaveData::instance->StageSave(static_cast<int>(worldMode), stageNumber, starTotal);
  return true;
}

void WorldManager::LoadStageData() {
  auto* save = SaveData::instance;
  if (!save) return;
  // The same number selects the mode here, the list in LoadStarList and the target in StageSave,
  // so the enum values must stay stable.
  for (int m = 0; m <= 8; ++m) {
    auto* list = GetStageStars(static_cast<Mode>(m));
    // A list that already has entries is kept, which protects stars earned since the last load;
    // empty lists are read again on every call.
    if (!list || !list->empty()) continue;
    *list = save->LoadStarList(m);
  }
}

std::string WorldManager::GetStageName() {
  switch (worldMode) {
    case Mode::Normal:
      return "Stage";
    case Mode::Difficult:
      return "DifficultStage";
    case Mode::Event1:
      return "EventStage";
    case Mode::Saturday_Sunday:
      return "SundayEventStage";
    case Mode::Monday:
      return "MondayEventStage";
    case Mode::Tuesday:
      return "TuesdayEventStage";
    case Mode::Wednesday:
      return "WednesdayEventStage";
    case Mode::Thursday:
      return "ThursdayEventStage";
    case Mode::Friday:
      return "FridayEventStage";
  }
  return "error";
}

std::string WorldManager::GetBackgroundSpriteName() {
  return IsValid(worldMode) ? "bg_3" : "";
}

void WorldManager::SetStageSelect() {
  // The count less one is the index of the last entry: five entries select 4, an empty list gives
  // -1. The weekday modes keep their numbers.
  StageData::stageNumber = GetStageStarsCount(Mode::Normal) - 1;
  DifficultStageData::stageNumber = GetStageStarsCount(Mode::Difficult) - 1;
  Event1StageData::stageNumber = GetStageStarsCount(Mode::Event1) - 1;
}

void WorldManager::InitDebugDevice() {
  DebugUser = false;
  for (const auto& id : debugDeviceIdList) {
    // Needs both the id list and Global::deviceId to be set beforehand; without a match the save
    // stays untouched.
    if (!id.empty() && id == Global::deviceId) DebugUser = true;
  }
  auto* save = SaveData::instance;
  if (!DebugUser || !save) return;
  // Replaces all of Normal's stars with one per stage. Without max, a negative total would turn
  // into a huge size_t. The change is made in memory, with no StageSave call here.
  save->data.stageStars.assign(static_cast<size_t>(std::max(0, StageData::stageTotal())), 1);
  save->data.playLockStage = 10000;
  save->data.chancePoint = 1000;
}

// Covers this class's own state; the stage counters and the old-map flag in the stage classes keep
// their values.
void WorldManager::ResetState() {
  prevWorldMode = Mode::Normal;
  worldMode = Mode::Normal;
  debugDeviceIdList.clear();
  DebugUser = false;
}
