// The score event's state for the run, its twin hooks, and the play button's hand-off.
#include "data/EventState.h"
#include "data/StageData.h"
#include "engine/Engine.h"
#include "engine/FirstActive.h"
#include "events/EventRankingManager.h"
#include "events/EventsNeeds.h"
#include "foundation/WebCallJsonManager.h"
#include "stage/StageModeManager.h"
#include "stage/StageSelectManager.h"

void EventRankingManager::ResetState() {
  // EventId is a reference to EventState::EventRankingEventId, so this also resets the id the data
  // layer reads.
  EventId = -1;
  EventIdTemp = -1;
  CurrentScore = 0;
  eventRankList.reset();
  successTime.reset();
  SetEventReward(std::nullopt);
  MarketURL.clear();
  SaveSuccess = true;
  SaveSuccessOldMap = false;
}

void EventRankingManager::SetEventReward(std::optional<EventReward> reward) {
  eventReward = std::move(reward);
}

std::optional<MapEventRewards> EventRankingManager::RewardsForMap() {
  if (!eventReward) return std::nullopt;
  MapEventRewards rows;
  for (const auto& r : eventReward->EventRewardBeanList) {
    if (!r) {
      // A null entry keeps its place: rewards {A, null, B} give three rows with the middle one
      // empty. With no cached list the result is nullopt, not an empty list.
      rows.emplace_back(std::nullopt);
      continue;
    }
    rows.push_back(MapEventReward{r->ptNeededEnd, r->presentCatId, r->presentId, r->presentVolume});
  }
  return rows;
}

EventRankingManager* EventRankingManager::Current() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Asked every frame by the header: off the remembered list, not a walk over every object.
  return e ? engine::FirstActive<EventRankingManager>(*e) : nullptr;
}

void EventRankingManager::BindMethods(engine::MethodTable& t) {
  BindWindowMethods(t);
  // Buttons reach this method by its string, so it must match the one given to the Play button.
  t.Bind("SetEventData", &EventRankingManager::SetEventData);
}

void EventRankingManager::DropRankCache() {
  eventRankList.reset();
  successTime.reset();
}

bool EventRankingManager::ReadReward(JsonOperation& op, EventReward& out) const {
  auto* r = op.GetJson<EventReward>();
  // A failed read returns false and leaves out as it was.
  if (r) out = *r;
  return r != nullptr;
}

bool EventRankingManager::ReadRankList(JsonOperation& op, RankListEvent& out) const {
  auto* r = op.GetJson<RankListEvent>();
  if (r) out = *r;
  return r != nullptr;
}

bool EventRankingManager::EventBaloonFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // A single stored id is enough: 12 stored while 13 runs gives true. With nothing stored, a
  // running id of -1 gives false.
  return !e || e->preferences().GetInt(EventBaloonFlagKey, -1) != EventId;
}

void EventRankingManager::SetEventBaloonFlag(bool on) {
  // Passing true stores the running id, after which EventBaloonFlag gives false; passing false
  // writes nothing.
  if (engine::Engine* e = engine::Engine::CurrentOrNull(); e && on)
    e->preferences().SetInt(EventBaloonFlagKey, EventId);
}

void EventRankingManager::SetEventData() {
  SetEventBaloonFlag(true);
  if (stageEventFlag()) Event1StageData::EventDataNo = eventDataNo;
  EventState::PlayKind = eventKind;
  StageModeManager::WeeklyEvent() = false;
  // The window gives way to the play (its ready window or the event map).
  CloseEventWindow();
  // Comes last, so the play starts with its kind and flags already set.
  EventsNeeds::Get().startEventPlay();
}
