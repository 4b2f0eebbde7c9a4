// The weekly event's check at every start of the map, its state for the run, the play button's
// hand-off and the weekly upload.
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/FirstActive.h"
#include "events/EventRankingManager.h"
#include "events/EventsNeeds.h"
#include "events/RankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/Header.h"
#include "stage/StageModeManager.h"
#include "stage/StageSelectManager.h"
#include "stage/StageServices.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  // A handle with no live object is skipped, so callers need not test their scene pieces first.
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

}  // namespace

// An id of -1 stands for no event. With EventIdTemp at -1 too, the next accepted event counts as
// new and starts with empty caches.
void WeeklyEventRankingManager::ResetState() {
  EventId = -1;
  EventIdTemp = -1;
  CurrentScore = 0;
  eventRankList.reset();
  eventRankListLastWeek.reset();
  successTime.reset();
  eventReward.reset();
  SaveSuccess = true;
}

// The badge list is held by RankingManager but is dropped together with the two weekly lists, so
// the three never mix old and new ranks.
void WeeklyEventRankingManager::SetRankListNull() {
  eventRankList.reset();
  eventRankListLastWeek.reset();
  RankingManager::badgeRankList.reset();
}

WeeklyEventRankingManager* WeeklyEventRankingManager::Current() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? engine::FirstActive<WeeklyEventRankingManager>(*e) : nullptr;
}

void WeeklyEventRankingManager::BindMethods(engine::MethodTable& t) {
  BindWindowMethods(t);
  t.Bind("SetEventData", &WeeklyEventRankingManager::SetEventData);
  t.Bind("SetRankingThisWeek", &WeeklyEventRankingManager::SetRankingThisWeek);
  t.Bind("SetRankingLastWeek", &WeeklyEventRankingManager::SetRankingLastWeek);
  t.Bind("SetRankingWeek", &WeeklyEventRankingManager::SetRankingWeek);
}

// On an unreadable answer this returns false and leaves `out` untouched.
bool WeeklyEventRankingManager::ReadReward(JsonOperation& op, EventReward& out) const {
  auto* r = op.GetJson<EventRankingRecords::WeeklyEventReward>();
  if (r) out.EventRewardBeanList = r->eventRewardList;
  return r != nullptr;
}

bool WeeklyEventRankingManager::ReadRankList(JsonOperation& op, RankListEvent& out) const {
  auto* r = op.GetJson<EventRankingRecords::WeeklyRankListEvent>();
  if (!r) return false;
  out.SelfUserRankDto = r->selfRankDto;
  out.EventUserRankDtoList = r->eventRankList;
  return true;
}

// The preference keeps the id of the last event whose play was started, so a different id brings
// the balloon back: with 7 stored, event 7 gives false and event 8 gives true. Without an engine
// the answer is true.
bool WeeklyEventRankingManager::EventBaloonFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return !e || e->preferences().GetInt(EventBaloonFlagKey, -1) != EventId;
}

// Passing false does nothing; it does not erase a stored id.
void WeeklyEventRankingManager::SetEventBaloonFlag(bool on) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull(); e && on)
    e->preferences().SetInt(EventBaloonFlagKey, EventId);
}

void WeeklyEventRankingManager::Start() {
  if (engine().activeSceneName() == "Cage" || WorldManager::worldMode == WorldManager::Mode::Event1)
    return;
  RememberClipOffset();
  // The locked, eventless state is set before the request goes out, so the button cannot start a
  // play while the answer is pending. Null means that no request has failed.
  CheckEventFailure(nullptr);
  CheckEvent();
  if (RewardIndex* row = rewardIndexOriginal.Get()) row->gameObject().SetActive(false);
  CloseMessageWindow();
  auto* save = SaveData::instance;
  // ApplyEventInformation reads this sprite's visibility back as the level lock, so hiding it for
  // another reason would also let the balloon appear.
  Show(eventButtonLevelLockSprite, save && save->data.newUser == 1 && save->data.level < LevelLock);
}

void WeeklyEventRankingManager::CheckEvent() {
  // The answer can arrive after this component is gone. The callbacks therefore hold a handle and
  // do nothing once it resolves to null.
  auto h = engine::Handle<WeeklyEventRankingManager>(this);
  auto op = JsonManager::Create(
      URL::Main() + InfoPath(),
      [h](JsonOperation& o) {
        auto* s = h.Get();
        if (!s) return;
        if (auto* info = o.GetJson<WeeklyEventInformation>())
          s->ApplyEventInformation(*info);
        else
          s->CheckEventFailure(nullptr);
      },
      [h](JsonOperation& o) {
        if (auto* s = h.Get()) s->CheckEventFailure(&o);
      },
      nullptr, {Post::DeviceID, Global::deviceId});
  if (op) op->Start();
}

void WeeklyEventRankingManager::CheckEventFailure(JsonOperation* op) {
  // Only a failed request passes an operation. An unreadable answer or an unsuitable event passes
  // null and leaves the header's flag as it was.
  if (op) Header::WeeklyEventWindowStartOpen = false;
  EventId = -1;
  CurrentScore = 0;
  eventPlayLock = true;
  SetPlayButton(true);
  SetEventButtonLocked(true);
  Show(baloon, false);
}

void WeeklyEventRankingManager::ApplyEventInformation(const WeeklyEventInformation& info) {
  eventInfoCheck = info;
  eventInfoHeld = true;
  eventInfoDto.reset();
  eventKind = Kind::None;
  if (info.eventInfoBean)
    eventInfoDto = info.eventInfoBean;
  else if (info.eventInfoBean2)
    eventInfoDto = info.eventInfoBean2;
  // A weekly event is a time-attack event; a stage event is no weekly event.
  if (!eventInfoDto || eventInfoDto->activeFlag <= 0 ||
      (eventInfoDto->rankingType02 != static_cast<int>(Kind::Score) &&
       eventInfoDto->rankingType02 != static_cast<int>(Kind::Accumulation))) {
    CheckEventFailure(nullptr);
    return;
  }
  const auto& dto = *eventInfoDto;
  // EventIdTemp outlives CheckEventFailure, which resets only EventId. If event 7 is followed by a
  // failed check and then 7 again, the caches stay; event 8 clears them.
  if (dto.eventId != EventIdTemp) {
    eventReward.reset();
    SetRankListNull();
    EventIdTemp = dto.eventId;
  }
  EventId = dto.eventId;
  SetEventButtonLocked(false);
  eventPlayLock = info.isTtlStart == 0;
  SetPlayButton(eventPlayLock);
  bool levelLock = eventButtonLevelLockSprite.Get() && eventButtonLevelLockSprite->activeSelf();
  if (HouseTutorialFinished() && !eventPlayLock && !levelLock && info.isSunday == 1)
    Show(baloon, true);
  CurrentScore = info.maxScore;
  Show(rankingButton, true);
  // The test above let only Score and Accumulation through, so the cast yields one of those two.
  eventKind = static_cast<Kind>(dto.rankingType02);
  if (eventKind == Kind::Accumulation) {
    auto* save = SaveData::instance;
    // The saved total belongs to one event, so a new id restarts it at 0. This must come before
    // the retry below, or the old event's total would be sent for the new one.
    if (save && save->data.weeklyEventId != EventId) {
      save->data.weeklyEventId = EventId;
      save->data.weeklyEventScore = 0;
    }
    // SaveSuccess is still false when an earlier upload in this run was never confirmed; the saved
    // total is then offered for upload again.
    if (!SaveSuccess && save) SaveUserEventData(save->data.weeklyEventScore);
  }
  SwitchTab("Gift");
}

void WeeklyEventRankingManager::SetRanking(bool week) {
  if (touchFlag) return;
  lastWeek = week;
  SetRanking();
}

// Reads `lastWeek`, so the week must be chosen first. Rank 5 of the current week gives "Your rank
// this week : [2222FF]5"; zero or a negative rank reads as out of range.
std::string WeeklyEventRankingManager::SelfRankLabel(int rank, bool jp) const {
  std::string week = jp ? (lastWeek ? "先週" : "今週") : (lastWeek ? "last week" : "this week");
  if (rank <= 0)
    return jp ? week + "の順位 : [2222FF]圏外" : "Your rank " + week + " : [2222FF]out of range";
  return jp ? week + "の順位 : [2222FF]" + std::to_string(rank) + "位"
            : "Your rank " + week + " : [2222FF]" + std::to_string(rank);
}

void WeeklyEventRankingManager::SetEventData() {
  SetEventBaloonFlag(true);
  EventState::PlayKind = eventKind;  // a weekly event is never a stage event
  StageModeManager::WeeklyEvent() = true;
  // The window gives way to the play (its ready window or the event map).
  CloseEventWindow();
  // This comes last because the play kind and the weekly mark must already be set when the play
  // begins.
  EventsNeeds::Get().startEventPlay();
}

// Outside accumulation events only a new best is sent: with CurrentScore at 500, a score of 500
// returns here and 501 is posted. Accumulation totals are posted whatever CurrentScore holds.
void WeeklyEventRankingManager::SaveUserEventData(int score) {
  if (!StageModeManager::AccumulationEventFlag() && CurrentScore >= score) return;
  // Cleared before the post, so it stays false unless the success callback runs.
  SaveSuccess = false;
  stage::StageRecords::Post("/battle_w/insertUserScore",
                            {"device_id", Global::deviceId, "user_value01", std::to_string(score),
                             "user_value02", "0", "user_value03", "0", "user_value04", "0",
                             "user_value05", "0", "login_datetime", EventRankingManager::Now()},
                            SaveUserEventDataSuccess);
  // The cached ranks predate this score, so they are dropped at once without waiting for the
  // answer.
  SetRankListNull();
}

// Touches only shared state and needs no instance, so it works even if the map's component is gone
// by then.
void WeeklyEventRankingManager::SaveUserEventDataSuccess() {
  SaveSuccess = true;
}
