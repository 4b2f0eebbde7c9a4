// The event check at every start of the map: which event runs, of which kind, whether it may be
// played, and whether this client can play a stage event's map.
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shopcore/ShopVocabulary.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

// Wraps a reply method for a web call. The handle is resolved when the reply arrives, so a reply
// for an object destroyed meanwhile is dropped instead of reaching a dangling pointer.
template <class Self, class Reply>
auto Bound(Self* self, void (Self::*method)(Reply&)) {
  return [h = engine::Handle<Self>(self), method](Reply& op) {
    if (Self* s = h.Get()) (s->*method)(op);
  };
}

}  // namespace

void EventRankingManager::Start() {
  if (engine().activeSceneName() == "Cage" || WorldManager::worldMode == WorldManager::Mode::Event1)
    return;
  RememberClipOffset();
  // Puts everything into the no-event state first, so nothing can be played until the reply to
  // CheckEvent has been applied.
  CheckEventFailure(nullptr);
  CheckEvent();
  if (RewardIndex* row = rewardIndexOriginal.Get()) row->gameObject().SetActive(false);
  CloseMessageWindow();
  auto* save = SaveData::instance;
  // ApplyEventInformation reads whether this sprite is active to decide about the balloon, so the
  // level lock is decided here, at the start.
  Show(eventButtonLevelLockSprite,
       save && save->data.newUser == 1 && save->data.level < EventLevelLock());
}

void EventRankingManager::CheckEvent() {
  auto op = JsonManager::Create(URL::Main() + "/battle/LoadCurrentEvent",
                                Bound(this, &EventRankingManager::CheckEventSuccess),
                                [h = engine::Handle<EventRankingManager>(this)](JsonOperation& o) {
                                  if (auto* s = h.Get()) s->CheckEventFailure(&o);
                                },
                                nullptr, {Post::DeviceID, Global::deviceId});
  if (op) op->Start();
}

void EventRankingManager::CheckEventSuccess(JsonOperation& op) {
  auto* info = op.GetJson<EventInformation>();
  // A reply that cannot be read counts as no event. The null argument leaves Header's flag alone,
  // which only a failed request clears.
  if (!info) {
    CheckEventFailure(nullptr);
    return;
  }
  ApplyEventInformation(*info);
}

// Takes over a check's result: picks the event, drops what belonged to another one, then sets up
// the window by the event's kind. The kind is reset first, so an early return leaves no kind of a
// former event behind.
void EventRankingManager::ApplyEventInformation(const EventInformation& info) {
  eventInfoCheck = info;
  eventInfoHeld = true;
  // EventInfoBean wins when both records are present; EventInfoBean2 is used only without it.
  eventInfoDto.reset();
  eventKind = Kind::None;
  if (info.EventInfoBean)
    eventInfoDto = info.EventInfoBean;
  else if (info.EventInfoBean2)
    eventInfoDto = info.EventInfoBean2;
  // rankingType02 is cast to Kind further down, so values outside 0 to 2 are turned away here
  // together with inactive events.
  if (!eventInfoDto || eventInfoDto->activeFlag <= 0 || eventInfoDto->rankingType02 < 0 ||
      eventInfoDto->rankingType02 > 2) {
    CheckEventFailure(nullptr);
    return;
  }
  const auto& dto = *eventInfoDto;
  // Rewards, ranking list and the time it was loaded belong to one event; kept over a change of
  // id, the old ranking would be shown for the new event until it expired.
  if (dto.eventId != EventIdTemp) {
    SetEventReward(std::nullopt);
    eventRankList.reset();
    successTime.reset();
    EventIdTemp = dto.eventId;
  }
  EventId = dto.eventId;
  SetEventButtonLocked(false);
  MarketURL = info.marketURL;
  eventPlayLock = info.isTtlStart == 0;
  SetPlayButton(eventPlayLock);
  bool levelLock = eventButtonLevelLockSprite.Get() && eventButtonLevelLockSprite->activeSelf();
  if (HouseTutorialFinished() && !eventPlayLock && !levelLock) Show(baloon, true);

  auto* save = SaveData::instance;
  eventKind = static_cast<Kind>(dto.rankingType02);
  if (eventKind == Kind::Score || eventKind == Kind::Accumulation) {
    CurrentScore = info.eventUserValue01;
    Show(rankingButton, true);
    if (eventKind == Kind::Accumulation) {
      // The save still carries another event's id, so the accumulated score restarts at 0 before
      // it is sent below.
      if (save && save->data.eventId != EventId) {
        save->data.eventId = EventId;
        save->data.eventScore = 0;
      }
      if (!SaveSuccess && save) SaveUserEventData(save->data.eventScore);
    }
  } else {
    eventStageNo = dto.rankingType03;
    eventDataNo = dto.eventState01;
    // A stage event stays locked until its rewards have arrived: ApplyOldMapEventReward opens the
    // button once it finds that this client supports the event. The request needs EventId, which
    // was set above.
    SetPlayButton(true);
    LoadWebDataRewardOldMapEvent();
    Show(rankingButton, false);
    if (save && save->data.eventId != EventId) {
      // A new stage event starts from an empty map.
      save->data.eventId = EventId;
      if (save->oRMAccess)
        save->oRMAccess->DeleteStageType(static_cast<int>(WorldManager::Mode::Event1));
      save->stageStarsData.eventStage1.clear();
    }
    if (!SaveSuccessOldMap) SaveUserOldEventStarsNum();
  }
  SwitchTab("Gift");
}

// Serves as the starting state, as the answer to unusable event data and as the handler of a
// failed request; only the last passes an op. The EventId of -1 also makes the reward and ranking
// loads stop before asking the server.
void EventRankingManager::CheckEventFailure(JsonOperation* op) {
  if (op) Header::EventWindowStartOpen = false;
  EventId = -1;
  CurrentScore = 0;
  eventKind = Kind::None;
  eventPlayLock = true;
  SetPlayButton(true);
  SetEventButtonLocked(true);
  Show(baloon, false);
}

void EventRankingManager::LoadWebDataRewardOldMapEvent() {
  if (EventId < 0) {
    ShowRewardFailure();
    return;
  }
  // The old rows go before the request, so they do not stand there as this event's rewards while
  // it runs.
  DestroyRewardRows();
  auto op = JsonManager::Create(
      URL::Main() + "/battle/LoadEventRewards",
      Bound(this, &EventRankingManager::LoadWebDataRewardSuccessOldMapEvent),
      Bound(this, &EventRankingManager::LoadWebDataRewardFailureOldMapEvent), nullptr,
      {Post::DeviceID, Global::deviceId, "event_id", std::to_string(EventId)});
  if (op) op->Start();
}

void EventRankingManager::LoadWebDataRewardSuccessOldMapEvent(JsonOperation& op) {
  if (auto* reward = op.GetJson<EventReward>()) ApplyOldMapEventReward(*reward);
}

// The version check is asked again at the next event check; a failure changes nothing.
void EventRankingManager::LoadWebDataRewardFailureOldMapEvent(JsonOperation&) {}

// Whether this client knows all that the event hands out and has its map. Null rows are skipped,
// and a list without a single real row counts as unsupported. Both limits are inclusive: a cat
// numbered CatKindMax and stage StageEventMapMax still pass.
bool EventRankingManager::StageEventSupported(const EventReward& reward) const {
  bool any = false;
  for (const auto& row : reward.EventRewardBeanList) {
    if (!row) continue;
    any = true;
    if (row->presentId < 1) return false;
    if (row->presentCatId == static_cast<int>(ShopCategory::Cat) && row->presentId > CatKindMax)
      return false;
  }
  return any && eventStageNo <= StageEventMapMax;
}

void EventRankingManager::ApplyOldMapEventReward(const EventReward& reward) {
  SetEventReward(reward);
  if (StageEventSupported(reward)) {
    // Replaces the provisional lock by the event's own, so an event that has not begun stays
    // locked.
    SetPlayButton(eventPlayLock);
    return;
  }
  // An event that cannot be played yet asks for no update. Past this point the button keeps the
  // lock set by ApplyEventInformation, and the update window is given its texts.
  if (eventPlayLock) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (MessageWindow* w = versionUpWindow.Get())
    w->setText(jp ? "アプリのバージョンが\n古いので参加できません。"
                  : "Please update \nto the latest version.");
  if (engine::UILabel* l = updateText.Get()) l->setText(jp ? "更新する" : "Update");
  versionUpFlag = true;
}
