#pragma once
// What the score event's manager and its weekly twin share: the event window with its how-to
// and reward pages, the play button and its lock, the ranking popup over recycled rows, the
// message popup, the update popup and the balloon over the header's button. Each twin keeps its
// event state in statics of its own and talks to its own operations; the hooks below are where
// they differ.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/EventState.h"
#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "events/EventRankingRecords.h"
#include "events/EventRows.h"
#include "events/RankingRows.h"
#include "shell/MessageWindow.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

class EventWindowBase : public engine::Component, public RankingRows {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  using EventInformation = EventRankingRecords::EventInformation;
  using EventReward = EventRankingRecords::EventReward;
  using RankListEvent = EventRankingRecords::RankListEvent;
  using EventInfoDto = EventRankingRecords::EventInfoDto;
  enum class TabMode { HowTo = 0, Star = 1, Gift = 2, Max = 3 };
  using Kind = EventKind;

  static constexpr float rewardIndexHeight = 105;
  static constexpr float reloadTime = 600;
  // The app's store page from the score event's check; both update buttons open it.
  static inline std::string MarketURL;

  // ---- the check's working fields
  std::optional<EventInfoDto> eventInfoDto;
  bool eventInfoHeld = false;   // a check reply is held
  Kind eventKind = Kind::None;  // of the event the last check reply announced
  bool stageEventFlag() const { return eventKind == Kind::Stage; }
  bool accumulationEventFlag() const { return eventKind == Kind::Accumulation; }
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
  // Each tab's word is drawn as a label over the tab's sprite.
  engine::Handle<engine::UISprite> howToTabSprite, giftTabSprite, rankTabSprite;
  engine::Handle<engine::UILabel> howToTabLabelSprite, giftTabLabelSprite, rankTabLabelSprite;
  engine::Handle<engine::GameObject> informationWindow;
  engine::Handle<engine::UILabel> informationLabel;
  engine::Handle<engine::GameObject> rewardWindow;
  engine::Handle<RewardIndex> rewardIndexOriginal;
  std::vector<engine::Handle<RewardIndex>> rewardIndexList;
  engine::Handle<engine::GameObject> indexSelf;
  engine::Handle<engine::UILabel> reloadLabel, selfRankLabel;
  engine::Handle<engine::GameObject> rankEmptyLine;  // shown over a ranking with no one in it
  engine::Handle<engine::GameObject> messageWindow;
  engine::Handle<engine::UILabel> messageText;
  engine::Handle<engine::GameObject> touchFillter;

  // ---- the window's working fields
  TabMode tabMode = TabMode::Max;
  bool touchFlag = false;
  int selfRank = 0;

  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindWindowMethods(engine::MethodTable& table);

  // ---- the window
  void SwitchTab(const std::string& tabName);
  void SetHowToLabel();
  static std::string HowToText(const EventInfoDto& dto, bool japanese, bool weekly = false);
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
  void LoadWebDataStar();
  void SetRankingData();
  static std::string SelfRankText(int rank, bool japanese);
  static std::string ReloadText(bool japanese);
  void CreateIndexList();
  void OpenMessageWindow(const std::string& message, bool fillterFlag);
  void CloseMessageWindow();
  void StartMessageWindow();
  void CloseEventWindow();
  void OpenEventWindow();
  bool RankingShown();
  void CloseRanking();
  void SendAppMarket();

 protected:
  // ---- where the twins differ
  virtual int& EventIdRef() const = 0;
  virtual std::optional<EventReward>& RewardCache() const = 0;
  // The ranking chosen (the weekly event's week) and the time its cache arrived.
  virtual std::optional<RankListEvent>& RankCache() const = 0;
  virtual std::optional<double>& RankTime() const = 0;
  // Everything the ranking button's ten minutes have made stale.
  virtual void DropRankCache() = 0;
  virtual std::string InfoPath() const = 0;
  virtual std::string RewardPath() const = 0;
  virtual std::string RankPath() const = 0;
  virtual std::string RankTypeId() const = 0;
  virtual bool ReadReward(JsonOperation& op, EventReward& out) const = 0;
  virtual bool ReadRankList(JsonOperation& op, RankListEvent& out) const = 0;
  virtual std::string SelfRankLabel(int rank, bool japanese) const {
    return SelfRankText(rank, japanese);
  }
  virtual std::string BalloonText(bool japanese) const { return japanese ? "開催中" : "Now"; }
  virtual bool Weekly() const { return false; }
  // The player level that opens the event for a new player.
  virtual int EventLevelLock() const { return 10; }

  void SetPlayButton(bool locked);
  void SetEventButtonLocked(bool locked);
  void ShowHowToPage();
  void DestroyRewardRows();
  void hideOtherTab(TabMode main);
  void ShowRewardFailure();
  void UpdateMessageWindow();
  void UpdateEventButton();
  bool HouseTutorialFinished() const;
  static bool Japanese();
};
