// The global rankings: the star and world tabs, the badge ranking, the cached lists per world
// and the star uploads.
#include "events/RankingManager.h"

#include <utility>

#include "data/DataNeeds.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/SceneFlow.h"
#include "stage/StageServices.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;
using Mode = WorldManager::Mode;

// An empty handle is passed over, so a scene that lacks one of the objects still runs the rest of
// the method.
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

void SetLabel(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get()) l->setText(text);
}

bool Japanese() {
  return MainManager::GetLanguageIsJapanese(false);
}

}  // namespace

// Puts the run-wide statics back to their starting values. The star flags go back to false too, so
// the next entry in the Normal or Difficult world uploads the totals again.
void RankingManager::ResetState() {
  stageSelectToRankingFlag = false;
  SetRankListNull();
  successTime.reset();
  NormalStarSave = false;
  DifficultStarSave = false;
  rankingToRecordFlag = false;
}

void RankingManager::SetRankListNull() {
  normalRankList.reset();
  difficultRankList.reset();
  eventRankList.reset();
  badgeRankList.reset();
}

bool RankingManager::SetScoreNewVersion(std::function<void()> settled) {
  // The mode is read once and `normal` is captured, so the answer marks and empties the world
  // whose stars were sent, even if the player has changed worlds by then.
  Mode mode = WorldManager::worldMode;
  if (mode != Mode::Normal && mode != Mode::Difficult) return false;
  bool normal = mode == Mode::Normal;
  auto answered = [normal, settled] {
    (normal ? NormalStarSave : DifficultStarSave) = true;
    (normal ? normalRankList : difficultRankList).reset();
    if (settled) settled();
  };
  // `answered` and `settled` are the two outcomes. A failure runs `settled` alone: the star flag
  // stays false, the cached list stays, and InitSetScoreNewVersion sends again next time. Category
  // "2" goes with Normal and "1" with Difficult, the same pairing LoadWebDataStar uses to read the
  // list back.
  stage::StageRecords::Post("/battle/updateUserScore2",
                            {"device_id", Global::deviceId, "category_id", normal ? "2" : "1",
                             "user_score", std::to_string(WorldManager::getStageStarsNum(mode)),
                             "user_score2", std::to_string(WorldManager::GetStageStarsCount(mode))},
                            answered, settled);
  return true;
}

bool RankingManager::InitSetScoreNewVersion(std::function<void()> settled) {
  Mode mode = WorldManager::worldMode;
  // Each world's total is uploaded until one upload has been answered in this run, then no more. A
  // false result means `settled` will not be called, so the caller has to carry on by itself, as
  // Start does.
  if ((mode == Mode::Normal && !NormalStarSave) || (mode == Mode::Difficult && !DifficultStarSave))
    return SetScoreNewVersion(std::move(settled));
  return false;
}

void RankingManager::BindMethods(engine::MethodTable& t) {
  // The quoted key is separate from the C++ name, so renaming a method here does not rename its
  // key. SwitchTab is the one bound method that takes an argument, the tab's name.
  t.Bind("StartTab", &RankingManager::StartTab);
  t.Bind("SwitchTab", &RankingManager::SwitchTab);
  t.Bind("SetRanking", &RankingManager::SetRanking);
  t.Bind("SetBadgeRanking", &RankingManager::SetBadgeRanking);
  t.Bind("SetPeriodAll", &RankingManager::SetPeriodAll);
  t.Bind("SetPeriodToday", &RankingManager::SetPeriodToday);
  t.Bind("SetPeriodYesterday", &RankingManager::SetPeriodYesterday);
  t.Bind("TouchBackButton", &RankingManager::TouchBackButton);
  t.Bind("TouchRecordButton", &RankingManager::TouchRecordButton);
}

void RankingManager::Start() {
  Show(indexListObject, false);
  rows.RememberClipOffset();
  CloseMessageWindow();
  // The flag is read and cleared in one step, so it counts for a single return from the records
  // and the next entry loads the list again.
  if (std::exchange(rankingToRecordFlag, false)) {
    // Back from the records, which were opened with the list closed: the list stays closed.
    InitSetScoreNewVersion();
    period = Period::Today;
    ShowFilters();
    return;
  }
  // The server ranks the stars it has: the list is read once the upload has been answered.
  auto h = engine::Handle<RankingManager>(this);
  // The callback runs after a failed upload as well, so the list is loaded either way. It holds a
  // handle instead of `this`, since the scene may be gone when the answer comes.
  bool uploading = InitSetScoreNewVersion([h] {
    if (auto* s = h.Get()) s->StartTab();
  });
  if (!uploading) {
    StartTab();
    return;
  }
  // Until the upload settles, touchFlag makes SetRanking, SetBadgeRanking and SetPeriod return at
  // once. SetRankingData or LoadWebDataFailure releases it.
  touchFlag = true;
  period = Period::Today;
  ShowFilters();
  OpenMessageWindow("Loading...", true);
}

void RankingManager::Update() {
  MessageWindow* list = messageWindowPanel.Get();
  engine::GameObject* area = offsetObject.Get();
  // Read before the calls to Show below, so the back button's flag holds the state the list was
  // left in by the previous frame.
  AndroidBackButtonCustom::NormalRankingFlag = area && area->activeSelf();
  // The back key closes the open list through the window stack, as every window.
  if (!list || !list->openFlag()) {
    Show(offsetObject, false);
    return;
  }
  // The list area follows the window's open flag frame by frame. Rows are recycled only while it
  // is open, so a closed list costs no scrolling work.
  Show(offsetObject, true);
  rows.Switch();
}

// ---- the lists

std::optional<RankingManager::RankList>* RankingManager::GetRankList() {
  // The badge ranking comes before the world check because it has one slot for all worlds. A null
  // result means the mode has no cache, and callers must test the pointer before the optional
  // behind it.
  if (badgeFlag) return &badgeRankList;
  switch (WorldManager::worldMode) {
    case Mode::Normal:
      return &normalRankList;
    case Mode::Difficult:
      return &difficultRankList;
    case Mode::Event1:
      return &eventRankList;
    default:
      return nullptr;
  }
}

void RankingManager::SetRankList(RankList list) {
  // The copy in tempRankList is what gets drawn, and it is kept even where there is no slot. It is
  // made first because the next line moves `list` away.
  tempRankList = list;
  if (auto* slot = GetRankList()) *slot = std::move(list);
}

std::optional<RankingManager::RankList> RankingManager::SetRankListFromRankListEvent(
    const RankListEvent& list) {
  // No entries gives nullopt, which Request tells apart from an unreadable answer and turns into
  // an empty list.
  if (list.EventUserRankDtoList.empty()) return std::nullopt;
  RankList out;
  for (const auto& e : list.EventUserRankDtoList) {
    if (!e) {
      // An entry that was left out stays as an empty place here; CreateIndexList drops it later.
      out.rankList.emplace_back(std::nullopt);
      continue;
    }
    out.rankList.push_back(RankingRecords::Rank{e->userRank, e->userValue, e->userValue2,
                                                e->userName, e->countryCode, e->updateDatetime});
  }
  if (list.SelfUserRankDto) {
    out.selfRank = list.SelfUserRankDto->userRank;
    out.selfScore = list.SelfUserRankDto->userValue;
    out.selfScore2 = list.SelfUserRankDto->userValue2;
  } else {
    // Without an own entry the rank is -1, which SelfRankText words as out of range, as it does 0.
    out.selfRank = -1;
  }
  return out;
}

void RankingManager::SetRanking() {
  LoadRanking(false);
}

void RankingManager::SetBadgeRanking() {
  LoadRanking(true);
}

void RankingManager::LoadRanking(bool badge) {
  // One load at a time: a tap during a load is dropped, not queued. The flag must be released on
  // every way out, which SetRankingData and LoadWebDataFailure do as their first step.
  if (touchFlag) return;
  touchFlag = true;
  badgeFlag = badge;
  auto* slot = GetRankList();
  // One timestamp serves all the cached lists, so when it is too old they are dropped together.
  // With reloadTime 600, a list stamped at 1000 s is still used at 1600 s and fetched anew at 1601
  // s.
  if (slot && *slot && successTime && engine::Clock::Monotonic() - *successTime > reloadTime)
    SetRankListNull();
  rows.InitPanel();
  if (starRankingFlag)
    LoadWebDataStar();
  else
    LoadWebData();
}

void RankingManager::LoadWebDataStar() {
  auto* slot = GetRankList();
  // A filled slot is drawn without asking the server. LoadRanking has already dropped it if it was
  // too old.
  if (slot && *slot) {
    SetRankingData();
    return;
  }
  std::string device = Global::deviceId;
  if (badgeFlag) {
    Request("/battle/loadBadgeRankingList", {Post::DeviceID, device, "sort_type", "2"}, false);
    return;
  }
  switch (WorldManager::worldMode) {
    case Mode::Normal:
    case Mode::Difficult:
      Request("/battle/loadUserRank2",
              {Post::DeviceID, device, "category_id",
               WorldManager::worldMode == Mode::Normal ? "2" : "1"},
              false);
      return;
    case Mode::Event1:
      // A negative id means there is no event to ask about, so the load ends as a failure before a
      // request is made.
      if (EventRankingManager::EventId < 0) {
        LoadWebDataFailure();
        return;
      }
      Request("/battle/LoadEventUserRank",
              {Post::DeviceID, device, "event_id", std::to_string(EventRankingManager::EventId),
               "type_id", "12"},
              true);
      return;
    default:
      // A world without a ranking of its own: an empty list, and the buttons keep working.
      tempRankList = RankList{};
      // GetRankList has no slot for these modes, so SetRankingData draws the empty tempRankList
      // set just above.
      SetRankingData();
      return;
  }
}

void RankingManager::LoadWebData() {
  auto* slot = GetRankList();
  if (slot && *slot) {
    SetRankingData();
    return;
  }
  // The period goes out as the number behind the enum, for example Today as "1", so the values of
  // Period are part of the request and must not be renumbered.
  Request("/battle/loadRankingList",
          {Post::DeviceID, Global::deviceId, "country_code", Global::country, "period",
           std::to_string(static_cast<int>(period)), "sort_type", "2"},
          false);
}

void RankingManager::Request(const std::string& operation, std::vector<std::string> fields,
                             bool eventList) {
  // Both callbacks reach the manager through this handle, and an answer that comes after the scene
  // has closed does nothing.
  auto h = engine::Handle<RankingManager>(this);
  auto op = JsonManager::Create(
      URL::Main() + operation,
      [h, eventList](JsonOperation& o) {
        auto* s = h.Get();
        if (!s) return;
        std::optional<RankList> list;
        if (eventList) {
          // An event reply has its own record type and is converted to a RankList, so storing and
          // drawing are the same for both kinds.
          if (auto* e = o.GetJson<RankListEvent>()) list = SetRankListFromRankListEvent(*e);
          // A stage event nobody has played yet: an empty list, not an error.
          if (!list && o.GetJson<RankListEvent>()) list = RankList{};
        } else if (auto* r = o.GetJson<RankList>()) {
          list = *r;
        }
        // Only an answer that could not be read as the expected record gets here empty. The cache
        // and its timestamp are left as they were.
        if (!list) {
          s->LoadWebDataFailure();
          return;
        }
        // The list is stored before SetRankingData, which reads it back from its slot.
        s->SetRankList(*list);
        successTime = engine::Clock::Monotonic();
        s->SetRankingData();
      },
      [h](JsonOperation&) {
        if (auto* s = h.Get()) s->LoadWebDataFailure();
      },
      nullptr, JsonManager::Fields(fields.begin(), fields.end()));
  if (!op) {
    LoadWebDataFailure();
    return;
  }
  // The message is opened before the start, so the answer's own message or closing comes after it
  // and is not covered by "Loading...".
  OpenMessageWindow("Loading...", true);
  op->Start();
}

void RankingManager::LoadWebDataFailure() {
  // Released first so that the player can try again from the buttons. The list window is opened as
  // well, and the message is shown with touchFillter off.
  touchFlag = false;
  if (MessageWindow* w = messageWindowPanel.Get()) w->setOpenFlag(true);
  OpenMessageWindow("Network error", false);
}

int RankingManager::WorldStars() const {
  return WorldManager::getStageStarsNum(WorldManager::worldMode);
}

std::string RankingManager::SelfRankText(int rank, bool jp) {
  if (rank <= 0) return jp ? "現在の順位 : [2222FF]圏外" : "Your rank : [2222FF]out of range";
  return jp ? "現在の順位 : [2222FF]" + std::to_string(rank) + "位"
            : "Your rank : [2222FF]" + std::to_string(rank);
}

void RankingManager::SetRankingData() {
  touchFlag = false;
  auto* slot = GetRankList();
  // The slot wins over tempRankList when it is filled, which is how a cached list gets drawn.
  // `list` below refers to the copy, so changes to it do not reach the cache by themselves.
  if (slot && *slot) tempRankList = **slot;
  if (!tempRankList) return;
  RankList& list = *tempRankList;
  selfRank = list.selfRank;
  bool jp = Japanese();
  // 600 seconds gives "10".
  std::string minutes = std::to_string(static_cast<int>(reloadTime / 60));
  SetLabel(reloadLabel, jp ? "※ランキングは" + minutes + "分毎に更新されます。"
                           : "Updated every " + minutes + " minutes.");
  if (starRankingFlag) {
    // In the star ranking a player with no stars in this world is shown as out of range even if
    // the server sent a rank. The badge ranking goes by the rank alone.
    int shown = selfRank <= 0 || (!badgeFlag && WorldStars() <= 0) ? 0 : selfRank;
    SetLabel(selfRankLabel, SelfRankText(shown, jp));
    Show(selfRankSceneNode, true);
  }
  int64_t own = 0;
  if (badgeFlag) {
    // A negative badge score becomes 0, and is written to the copy and to the cached list so that
    // both agree with the label.
    own = std::max<int64_t>(0, list.selfScore);
    list.selfScore = own;
    if (slot && *slot) (*slot)->selfScore = own;
    // The saved badge count is only ever raised: a server score of 12 lifts a saved 9 to 12 but
    // leaves a saved 15 alone. The score is 64-bit and the saved count is an int, hence the cap at
    // INT32_MAX.
    if (SaveData* save = SaveData::instance; save && own > 0 && own > save->data.badgeNum)
      save->data.badgeNum = static_cast<int>(std::min<int64_t>(own, INT32_MAX));
  } else {
    // Outside the badge ranking the number comes from the local star count, not from the list's
    // selfScore.
    own = std::max(0, WorldStars());
  }
  SetLabel(selfScoreLabel, std::to_string(own));
  CreateIndexList();
  CloseMessageWindow();
  // Update shows the list area once this flag is set.
  if (MessageWindow* w = messageWindowPanel.Get()) w->setOpenFlag(true);
}

void RankingManager::CreateIndexList() {
  std::vector<RankRowText> shown;
  if (tempRankList) {
    for (const auto& r : tempRankList->rankList) {
      // Empty places and negative scores go before the rows are built. Rows are numbered by their
      // position in `shown`, not by rankNo, so if the second of three entries is dropped, the
      // third is labelled 2nd.
      if (!r || r->point < 0) continue;
      std::string point = (starRankingFlag && !badgeFlag ? "★" : "") + std::to_string(r->point);
      // The stage count shows from 1 up and never in the badge ranking. The text is filled in
      // regardless, and LabelRow makes it invisible.
      bool stage = !badgeFlag && r->point2 >= 1;
      shown.push_back({r->userName, r->insertTime, point, std::to_string(r->point2) + " STAGE",
                       r->countryCode, stage});
    }
  }
  // This has to come before BuildRows, which takes the contents of `shown`.
  Show(emptyLine, shown.empty());
  rows.BuildRows(engine(), std::move(shown));
  Show(indexListObject, true);
}

// ---- tabs, periods, the back button

void RankingManager::SwitchTab(const std::string& tabName) {
  // Choosing the tab that is already open does nothing. Any other name, such as the "" from
  // StartTab and SetPeriod, keeps the tab and loads its list again.
  if (tabName == "Star") {
    if (starRankingFlag) return;
    starRankingFlag = true;
  } else if (tabName == "World") {
    if (!starRankingFlag) return;
    starRankingFlag = false;
  }
  ShowFilters();
  rows.InitPanel();
  if (starRankingFlag)
    LoadWebDataStar();
  else
    LoadWebData();
}

void RankingManager::ShowFilters() {
  // A filter object is on for the choices that are not selected: on the star tab worldFilter is on
  // and starFilter is off.
  Show(starFilter, !starRankingFlag);
  Show(worldFilter, starRankingFlag);
  Show(periodScenenode, !starRankingFlag);
  // The own-rank line is only hidden here. SetRankingData shows it on the star tab once there is a
  // rank to put in it.
  if (!starRankingFlag) Show(selfRankSceneNode, false);
  bool world = !starRankingFlag;
  Show(todayFilter, !(world && period == Period::Today));
  Show(yesterdayFilter, !(world && period == Period::Yesterday));
  Show(allFillter, !(world && period == Period::All));
}

void RankingManager::StartTab() {
  period = Period::Today;
  SwitchTab("");
}

void RankingManager::SetPeriod(Period p) {
  // Ignored during a load, and for the period already chosen, so a repeated tap does not throw
  // away a good list.
  if (touchFlag || period == p) return;
  period = p;
  // The world ranking of another period is another list.
  if (auto* slot = GetRankList()) slot->reset();
  SwitchTab("");
}

void RankingManager::TouchRecordButton() {
  // Set before the scene changes, so that the next Start finds it and leaves the list closed.
  rankingToRecordFlag = true;
  DataNeeds::Get().loadScene("Record");
}

void RankingManager::TouchBackButton() {
  DataNeeds::Get().loadScene(stageSelectToRankingFlag ? "StageSelect000" : "ModeSelect");
}

// ---- the message popup

void RankingManager::OpenMessageWindow(const std::string& message, bool fillterFlag) {
  Show(messageWindow, true);
  Show(touchFillter, fillterFlag);
  SetLabel(messageText, message);
  // Over the list when it is open: the loading message holds its taps.
  shell::BackKeyLayers::PushMessage(messageWindow.Get(), fillterFlag);
}

void RankingManager::CloseMessageWindow() {
  Show(messageWindow, false);
  // A message opened with the filter off leaves touchFillter inactive, so closing turns it back on
  // and the closed state is the same after every message.
  Show(touchFillter, true);
}
