#pragma once
// The weekly event: the twin of the score event (EventRankingManager) with a window of its own
// on the map, opened from the header's second event button. It is always a time-attack event
// (score or accumulation), its ranking can be seen for this week and last week, and its plays
// upload through the weekly operation into the weekly score.
#include <optional>
#include <string>

#include "data/EventState.h"
#include "engine/ResetForTests.h"
#include "events/EventWindowBase.h"

class WeeklyEventRankingManager
    : public engine::Behaviour<WeeklyEventRankingManager, EventWindowBase> {
 public:
  using WeeklyEventInformation = EventRankingRecords::WeeklyEventInformation;
  static constexpr const char* EventBaloonFlagKey = "WeeklyEventBaloonFlagKey";
  // The weekly window opens for new players from this level on.
  static constexpr int LevelLock = 15;

  // ---- the weekly state of the run
  static inline int& EventId = EventState::WeeklyEventRankingEventId;
  static inline int EventIdTemp = -1;
  static inline int CurrentScore = 0;
  static inline std::optional<RankListEvent> eventRankList;
  static inline std::optional<RankListEvent> eventRankListLastWeek;
  // One arrival time for both weeks' lists.
  static inline std::optional<double> successTime;
  static inline std::optional<EventReward> eventReward;
  static inline bool SaveSuccess = true;
  static void ResetState();
  // Empties both weeks' rankings and the global rankings' badge list.
  static void SetRankListNull();
  static WeeklyEventRankingManager* Current();
  static bool EventBaloonFlag();
  static void SetEventBaloonFlag(bool on);

  std::optional<WeeklyEventInformation> eventInfoCheck;
  // The ranking chosen is last week's.
  bool lastWeek = false;
  engine::Handle<engine::UILabel> thisWeekLabel, lastWeekLabel;

  void Start() override;
  static void BindMethods(engine::MethodTable& table);

  void CheckEvent();
  void CheckEventFailure(JsonOperation* op);
  void ApplyEventInformation(const WeeklyEventInformation& info);
  // The week buttons and the ranking button (the week chosen last).
  void SetRankingThisWeek() { SetRanking(false); }
  void SetRankingLastWeek() { SetRanking(true); }
  void SetRankingWeek() { SetRanking(lastWeek); }
  using EventWindowBase::SetRanking;
  void SetRanking(bool lastWeek);
  // The weekly upload after a weekly play: a new best, or every accumulation total.
  static void SaveUserEventData(int score);
  static void SaveUserEventDataSuccess();
  void SetEventData();
  std::string SelfRankLabel(int rank, bool japanese) const override;

 protected:
  int& EventIdRef() const override { return EventId; }
  std::optional<EventReward>& RewardCache() const override { return eventReward; }
  std::optional<RankListEvent>& RankCache() const override {
    return lastWeek ? eventRankListLastWeek : eventRankList;
  }
  std::optional<double>& RankTime() const override { return successTime; }
  void DropRankCache() override { SetRankListNull(); }
  std::string InfoPath() const override { return "/battle_w/loadEventInfo"; }
  std::string RewardPath() const override { return "/battle_w/loadEventRewards"; }
  std::string RankPath() const override { return "/battle_w/loadEventUserRank"; }
  std::string RankTypeId() const override { return lastWeek ? "1" : "0"; }
  bool ReadReward(JsonOperation& op, EventReward& out) const override;
  bool ReadRankList(JsonOperation& op, RankListEvent& out) const override;
  std::string BalloonText(bool japanese) const override {
    return japanese ? "最終日" : "Last\nDay";
  }
  bool Weekly() const override { return true; }
  int EventLevelLock() const override { return LevelLock; }
};

inline engine::ResetForTests resetWeeklyEventRankingManager([] {
  WeeklyEventRankingManager::ResetState();
});
