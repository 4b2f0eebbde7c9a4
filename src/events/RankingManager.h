#pragma once
// The global rankings, the scene "Ranking": the star ranking of the world the player is in
// (Normal and Difficult star totals, the stage event's progress in the Event1 world), the badge
// ranking and the world ranking of time-attack scores by period, over the recycled rows of the
// event windows. It also uploads the player's star totals of the Normal and Difficult worlds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "events/EventRankingRecords.h"
#include "events/RankRowsRead.h"
#include "events/RankingRows.h"
#include "shell/MessageWindow.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

struct RankingRecords {
  struct Rank {
    int rankNo = 0;
    int64_t point = 0;  // an accumulation total may pass 2^31
    int point2 = 0;
    std::string userName, countryCode, insertTime;
    template <class V>
    void Fields(V& v) {
      v("rankNo", rankNo), v("point", point), v("point2", point2), v("userName", userName);
      v("countryCode", countryCode), v("insertTime", insertTime);
    }
  };
  struct RankList {
    std::vector<std::optional<Rank>> rankList;
    int selfRank = 0;
    int64_t selfScore = 0;
    int selfScore2 = 0;
    template <class V>
    void Fields(V& v) {
      events::RankRows(v, "rankList", rankList);
      events::RankOwn(v, std::tie(selfRank, selfScore, selfScore2),
                      {"selfRank", "selfScore", "selfScore2"});
    }
  };
};

class RankingManager : public engine::Behaviour<RankingManager> {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  using RankList = RankingRecords::RankList;
  using RankListEvent = EventRankingRecords::RankListEvent;
  enum class Period { All = 0, Today = 1, Yesterday = 2 };
  static constexpr float reloadTime = 600;

  // ---- kept for the run
  static inline bool stageSelectToRankingFlag = false;
  static inline std::optional<RankList> normalRankList, difficultRankList, eventRankList,
      badgeRankList;
  static inline std::optional<double> successTime;
  static inline bool NormalStarSave = false;
  static inline bool DifficultStarSave = false;
  // The records scene was opened from here: coming back, the list stays as it was left, closed.
  static inline bool rankingToRecordFlag = false;
  static void ResetState();
  // The star upload of the Normal or Difficult world (nothing in the other worlds); its flag is
  // set when the server answers, so a lost upload is sent at the next entry. The answer empties
  // that world's cached list, which no longer holds the player's stars. `settled` runs once the
  // upload is answered or failed; the result tells whether an upload was sent at all.
  static bool SetScoreNewVersion(std::function<void()> settled = nullptr);
  static bool InitSetScoreNewVersion(std::function<void()> settled = nullptr);
  static void SetRankListNull();

  // ---- scene objects
  engine::Handle<MessageWindow> messageWindowPanel;
  engine::Handle<engine::GameObject> offsetObject, indexListObject;
  engine::Handle<engine::UILabel> reloadLabel, selfRankLabel, selfScoreLabel;
  engine::Handle<engine::GameObject> selfRankSceneNode, periodScenenode;
  // Said in the list's place when the list has nobody in it.
  engine::Handle<engine::GameObject> emptyLine;
  engine::Handle<engine::GameObject> starFilter, worldFilter, todayFilter, yesterdayFilter,
      allFillter;
  engine::Handle<engine::GameObject> messageWindow, touchFillter;
  engine::Handle<engine::UILabel> messageText;
  // The rows and their recycling.
  RankingRows rows;

  // ---- working fields
  bool starRankingFlag = true;
  bool badgeFlag = false;
  Period period = Period::All;
  bool touchFlag = false;
  std::optional<RankList> tempRankList;
  int selfRank = -1;

  void Start() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& table);

  void StartTab();
  void SwitchTab(const std::string& tabName);
  void SetRanking();
  void SetBadgeRanking();
  // The period buttons of the world tab.
  void SetPeriodAll() { SetPeriod(Period::All); }
  void SetPeriodToday() { SetPeriod(Period::Today); }
  void SetPeriodYesterday() { SetPeriod(Period::Yesterday); }
  void SetPeriod(Period p);
  void TouchBackButton();
  void TouchRecordButton();

  // The slot of the choice (none in the worlds without one) and storing into it.
  std::optional<RankList>* GetRankList();
  void SetRankList(RankList list);
  static std::optional<RankList> SetRankListFromRankListEvent(const RankListEvent& list);
  void SetRankingData();
  void CreateIndexList();
  void OpenMessageWindow(const std::string& message, bool fillterFlag);
  void CloseMessageWindow();
  static std::string SelfRankText(int rank, bool japanese);

 private:
  void LoadRanking(bool badge);
  void LoadWebDataStar();
  void LoadWebData();
  void Request(const std::string& operation, std::vector<std::string> fields, bool eventList);
  void LoadWebDataFailure();
  void ShowFilters();
  int WorldStars() const;
};

inline engine::ResetForTests resetRankingManager([] { RankingManager::ResetState(); });
