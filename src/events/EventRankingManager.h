#pragma once
// The score event: which event the server runs (checked whenever the map starts), its state for
// the rest of the run, its window (EventWindowBase), the hand-off of a play to the map and the
// uploads after it.
#include <optional>
#include <string>

#include "data/EventState.h"
#include "engine/ResetForTests.h"
#include "events/EventWindowBase.h"
#include "stage/MapNeeds.h"

class EventRankingManager : public engine::Behaviour<EventRankingManager, EventWindowBase> {
 public:
  // The highest map of a stage event this client can play, and the highest cat kind.
  static constexpr int StageEventMapMax = 7;
  static constexpr int CatKindMax = 31;
  static constexpr const char* EventBaloonFlagKey = "EventBaloonFlagKey";

  // ---- the event state of the run (the data layer reads the id through its stand-in)
  static inline int& EventId = EventState::EventRankingEventId;
  static inline int EventIdTemp = -1;
  static inline int CurrentScore = 0;
  static inline std::optional<RankListEvent> eventRankList;
  // Monotonic seconds at which the cached ranking arrived.
  static inline std::optional<double> successTime;
  static inline std::optional<EventReward> eventReward;
  static inline bool SaveSuccess = true;
  static inline bool SaveSuccessOldMap = false;
  static void ResetState();
  // The cached reward list; the map reads it through RewardsForMap (its stage icons' treasures).
  static void SetEventReward(std::optional<EventReward> reward);
  static std::optional<MapEventRewards> RewardsForMap();
  static EventRankingManager* Current();
  // True while the play button has not been pressed for the running event.
  static bool EventBaloonFlag();
  static void SetEventBaloonFlag(bool on);

  // The last check reply.
  std::optional<EventInformation> eventInfoCheck;

  void Start() override;
  static void BindMethods(engine::MethodTable& table);

  // ---- the event check
  void CheckEvent();
  void CheckEventSuccess(JsonOperation& op);
  void CheckEventFailure(JsonOperation* op);
  // The check's reply handling on a record already read (tests and the request share it).
  void ApplyEventInformation(const EventInformation& info);
  void LoadWebDataRewardOldMapEvent();
  void LoadWebDataRewardSuccessOldMapEvent(JsonOperation& op);
  void LoadWebDataRewardFailureOldMapEvent(JsonOperation& op);
  void ApplyOldMapEventReward(const EventReward& reward);
  // Whether a stage event's reward list fits this client.
  bool StageEventSupported(const EventReward& reward) const;
  // The uploads after an event play (the stage flow calls them): a score event's new best or
  // an accumulation total, and a stage event's star sum and stages reached. Each success flag
  // is set by its upload's answer only, so a lost upload is sent again.
  static void SaveUserEventData(int score);
  static void SaveUserOldEventStarsNum();
  // The uploads' answers: only the server's success marks an upload done.
  static void SaveUserEventDataSuccess();
  static void SaveUserOldEventStarsNumSuccess();
  static std::string Now();  // "yyyy-MM-dd HH:mm:ss", local time
  // The play button: the event's flags for the map and the stage, then the map's event play.
  void SetEventData();

 protected:
  int& EventIdRef() const override { return EventId; }
  std::optional<EventReward>& RewardCache() const override { return eventReward; }
  std::optional<RankListEvent>& RankCache() const override { return eventRankList; }
  std::optional<double>& RankTime() const override { return successTime; }
  void DropRankCache() override;
  std::string InfoPath() const override { return "/battle/LoadCurrentEvent"; }
  std::string RewardPath() const override { return "/battle/LoadEventRewards"; }
  std::string RankPath() const override { return "/battle/LoadEventUserRank"; }
  std::string RankTypeId() const override { return "1"; }
  bool ReadReward(JsonOperation& op, EventReward& out) const override;
  bool ReadRankList(JsonOperation& op, RankListEvent& out) const override;
};

inline engine::ResetForTests resetEventRankingManager{EventRankingManager::ResetState};
