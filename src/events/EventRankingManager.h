#pragma once
// The score event: which event the server runs (checked whenever the map starts), its state for
// the rest of the run, and its window with the how-to page, the rewards and the ranking list.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/EventState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "events/EventRankingRecords.h"
#include "events/EventRows.h"
#include "shell/MessageWindow.h"
#include "stage/MapNeeds.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

class EventRankingManager : public engine::Behaviour<EventRankingManager> {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  using EventInformation = EventRankingRecords::EventInformation;
  using EventReward = EventRankingRecords::EventReward;
  using RankListEvent = EventRankingRecords::RankListEvent;
  enum class TabMode { HowTo = 0, Star = 1, Gift = 2, Max = 3 };
  enum class Kind { Score = 0, Stage = 1, Accumulation = 2 };

  static constexpr int RankMax = 20;
  static constexpr float indexHeight = -90;
  static constexpr float rewardIndexHeight = 105;
  static constexpr float reloadTime = 600;
  // The highest map of a stage event this client can play, and the highest cat kind.
  static constexpr int StageEventMapMax = 7;
  static constexpr int CatKindMax = 31;

  // ---- the event state of the run (the data layer reads the id through its stand-in)
  static inline int& EventId = EventState::EventRankingEventId;
  static inline int EventIdTemp = -1;
  static inline int CurrentScore = 0;
  static inline std::optional<RankListEvent> eventRankList;
  // Monotonic seconds at which the cached ranking arrived.
  static inline std::optional<double> successTime;
  static inline std::optional<EventReward> eventReward;
  static inline std::string MarketURL;
  static inline bool SaveSuccess = true;
  static inline bool SaveSuccessOldMap = false;
  static void ResetState();
  // The cached reward list; the map reads it through RewardsForMap (its stage icons' treasures).
  static void SetEventReward(std::optional<EventReward> reward);
  static std::optional<MapEventRewards> RewardsForMap();
  static EventRankingManager* Current();

  // ---- the check's working fields
  std::optional<EventInformation> eventInfoCheck;
  std::optional<EventRankingRecords::EventInfoDto> eventInfoDto;
  bool stageEventFlag = false;
  bool accumulationEventFlag = false;
  bool eventPlayLock = true;
  int eventStageNo = -1;
  int eventDataNo = 0;
  bool versionUpFlag = false;

  // ---- scene objects
  engine::Handle<engine::GameObject> eventButtonCollider;
  engine::Handle<engine::GameObject> eventButtonLockSprite;
  engine::Handle<engine::GameObject> eventButtonLevelLockSprite;
  engine::Handle<engine::GameObject> baloon;
  engine::Handle<engine::UILabel> baloonLabel;
  engine::Handle<engine::GameObject> playEventButtonLock;
  engine::Handle<engine::GameObject> playEventButtonBreathMove;
  engine::Handle<engine::GameObject> playEventButtonCollider;
  engine::Handle<engine::GameObject> rankingButton;
  engine::Handle<MessageWindow> eventWindow, rankingWindow, versionUpWindow;
  engine::Handle<engine::UILabel> updateText;
  engine::Handle<engine::UISprite> howToTabSprite, howToTabLabelSprite;
  engine::Handle<engine::UISprite> giftTabSprite, giftTabLabelSprite;
  engine::Handle<engine::UISprite> rankTabSprite, rankTabLabelSprite;
  engine::Handle<engine::GameObject> informationWindow;
  engine::Handle<engine::UILabel> informationLabel;
  engine::Handle<engine::GameObject> rewardWindow;
  engine::Handle<RewardIndex> rewardIndexOriginal;
  std::vector<engine::Handle<RewardIndex>> rewardIndexList;
  engine::Handle<engine::UIPanel> panel;
  engine::Handle<RankingIndex> indexOriginal;
  engine::Handle<engine::GameObject> indexSelf;
  std::vector<engine::Handle<RankingIndex>> indexList;
  engine::Handle<engine::GameObject> limitTop, limitBottom;
  engine::Handle<engine::UILabel> reloadLabel, selfRankLabel;
  engine::Handle<engine::GameObject> messageWindow;
  engine::Handle<engine::UILabel> messageText;
  engine::Handle<engine::GameObject> touchFillter;

  // ---- the window's working fields
  TabMode tabMode = TabMode::Max;
  bool touchFlag = false;
  int topIndex = 0;
  engine::Vector3 oldPnaelPosition;
  engine::Vector2 clipOffset;
  engine::Vector3 offset{0, -90, 0};
  int rankNum = 0;
  int selfRank = 0;

  void Start() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& table);

  // ---- the event check
  void CheckEvent();
  void CheckEventSuccess(JsonOperation& op);
  void CheckEventFailure(JsonOperation* op);
  // The check's reply handling on a record already read (tests and the request share it).
  void ApplyEventInformation(const EventInformation& info);
  void LoadWebDataRewardOldMapEvent();
  void LoadWebDataRewardSuccessOldMapEvent(JsonOperation& op);
  void ApplyOldMapEventReward(const EventReward& reward);
  // Whether a stage event's reward list fits this client.
  bool StageEventSupported(const EventReward& reward) const;
  void SendAppMarket();
  // The uploads after an event play (the stage flow calls them): a score event's new best or
  // an accumulation total, and a stage event's star sum and stages reached.
  static void SaveUserEventData(int score);
  static void SaveUserOldEventStarsNum();
  static std::string Now();  // "yyyy-MM-dd HH:mm:ss", local time
  void SetEventData();

  // ---- the window
  void SwitchTab(const std::string& tabName);
  void SetHowToLabel();
  static std::string HowToText(const EventRankingRecords::EventInfoDto& dto, bool japanese);
  void LoadWebDataInformation();
  void LoadWebDataReward();
  void SetGiftTab();
  void CreateRewardIndex(const EventReward& data);
  void SetGiftLabel();
  void SetGiftLabel(const EventReward& data);
  static std::string RewardConditionText(bool stageEvent,
                                         const EventRankingRecords::EventRewardDto& row,
                                         bool japanese);
  void SetRanking();
  void InitPanel();
  void LoadWebDataStar();
  void SetRankingData();
  static std::string SelfRankText(int rank, bool japanese);
  static std::string ReloadText(bool japanese);
  void CreateIndexList();
  void Switch();
  void OpenMessageWindow(const std::string& message, bool fillterFlag);
  void CloseMessageWindow();
  void StartMessageWindow();
  void CloseEventWindow();
  void OpenEventWindow();
  bool RankingShown();
  void CloseRanking();

 private:
  void SetPlayButton(bool locked);
  void SetEventButtonLocked(bool locked);
  void ShowHowToPage();
  void DestroyRewardRows();
  void DestroyRankRows();
  void hideOtherTab(TabMode main);
  void ShowRewardFailure();
  void UpdateMessageWindow();
  void UpdateEventButton();
  static void LabelRow(RankingIndex& row, const EventRankingRecords::RankEntry& entry, int index);
  const EventRankingRecords::RankEntry* Entry(int index) const;
};

inline engine::ResetForTests resetEventRankingManager{EventRankingManager::ResetState};
