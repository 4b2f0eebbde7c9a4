// The event window: its tabs, the how-to page, the reward page, the message popup, the balloon
// and the buttons' locks.
#include "events/EventWindowBase.h"

#include "data/StageData.h"
#include "engine/Engine.h"
#include "engine/UIBoxCollider.h"
#include "foundation/BreathMove.h"
#include "foundation/Global.h"
#include "foundation/SceneNode.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/BackKeyLayers.h"
#include "shell/ExternalUrl.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/PageOpener.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

constexpr const char* kLoading = "Loading...";
constexpr const char* kNetworkError = "Network error";
constexpr engine::Color kTabOn = engine::Color::White();
constexpr engine::Color kTabOff{0.55f, 0.55f, 0.55f, 1};

// A Handle that is unset or whose object has gone gives null, so Show and Tint skip it and their
// callers need no checks.
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

template <class Widget>
void Tint(const engine::Handle<Widget>& h, bool on) {
  if (Widget* s = h.Get()) s->color = on ? kTabOn : kTabOff;
}

}  // namespace

bool EventWindowBase::Japanese() {
  return MainManager::GetLanguageIsJapanese(false);
}

bool EventWindowBase::HouseTutorialFinished() const {
  // A missing key reads as 0, so only a stored 1 counts as finished; without a live engine the
  // answer is false.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->preferences().GetInt("CatTutorialFlagKey", 0) == 1;
}

RewardIndex* RewardIndex::Build(engine::Engine& e, engine::Transform* parent,
                                const std::string& name, int depth) {
  // Depths are relative to the one passed in: with 10 the frame lies at 10, the icon, condition
  // and name at 11 and the count at 12, above the icon. The row keeps its depth because
  // CreateRewardIndex passes the template's on to the copies.
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* row = node->AddComponent<RewardIndex>();
  row->depth = depth;
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "reward_frame", .size = {460, 96}, .depth = depth});
  row->icon = ui.Sprite(
      t, {.name = "Icon", .sprite = "", .pos = {-180, 0, 0}, .size = {64, 64}, .depth = depth + 1});
  row->getCountLabel = ui.Label(t, {.name = "Count",
                                    .pos = {-130, -20, 0},
                                    .fontSize = 20,
                                    .width = 60,
                                    .depth = depth + 2,
                                    .color = engine::Color{0.1f, 0.1f, 0.1f, 1}});
  row->getRankLabel = ui.Label(t, {.name = "Condition",
                                   .pos = {40, 20, 0},
                                   .fontSize = 22,
                                   .width = 300,
                                   .depth = depth + 1,
                                   .color = engine::Color{0.8f, 0.2f, 0.1f, 1}});
  row->itemNameLabel = ui.Label(t, {.name = "Item Name",
                                    .pos = {40, -16, 0},
                                    .fontSize = 18,
                                    .width = 300,
                                    .depth = depth + 1,
                                    .color = engine::Color{0.2f, 0.2f, 0.2f, 1}});
  return row;
}

// The strings are the keys the methods are reached by, so renaming a C++ method must leave its
// string alone unless the places that use the name change too.
void EventWindowBase::BindWindowMethods(engine::MethodTable& t) {
  t.Bind("SwitchTab", &EventWindowBase::SwitchTab);
  t.Bind("SetRanking", &EventWindowBase::SetRanking);
  t.Bind("LoadWebDataInformation", &EventWindowBase::LoadWebDataInformation);
  t.Bind("StartMessageWindow", &EventWindowBase::StartMessageWindow);
  t.Bind("CloseEventWindow", &EventWindowBase::CloseEventWindow);
  t.Bind("SendAppMarket", &EventWindowBase::SendAppMarket);
  t.Bind("OpenEventWindow", &EventWindowBase::OpenEventWindow);
}

void EventWindowBase::Update() {
  UpdateMessageWindow();
  UpdateEventButton();
  Switch();
}

void EventWindowBase::OpenEventWindow() {
  // Below the event's level a new player meets the lock the button shows: the header's
  // level-shortage popup says which level opens it, and the window stays shut.
  engine::GameObject* levelLock = eventButtonLevelLockSprite.Get();
  if (levelLock && levelLock->activeSelf()) {
    if (Header* h = engine().FindObjectOfType<Header>()) h->CheckLevel(EventLevelLock(), true);
    return;
  }
  // Both texts are written again before the window opens, so a language changed since the last
  // opening shows at once.
  SetHowToLabel();
  SetGiftLabel();
  // The window never opens on an empty page: without a page shown, the how-to page comes up.
  const bool pageShown = (informationWindow.Get() && informationWindow->activeSelf()) ||
                         (rewardWindow.Get() && rewardWindow->activeSelf());
  if (!pageShown && eventInfoDto) {
    // The mode is set here instead of through SwitchTab, which would return at once if it were
    // already HowTo and leave the window blank.
    tabMode = TabMode::HowTo;
    hideOtherTab(TabMode::HowTo);
    ShowHowToPage();
  }
  if (MessageWindow* w = eventWindow.Get()) w->Open();
}

bool EventWindowBase::RankingShown() {
  MessageWindow* w = rankingWindow.Get();
  return w && w->openFlag();
}

void EventWindowBase::CloseRanking() {
  if (MessageWindow* w = rankingWindow.Get()) w->setOpenFlag(false);
}

// Keeps sprite and collider opposite: locked shows the sprite and stops the button's taps. A part
// that is missing is skipped.
void EventWindowBase::SetEventButtonLocked(bool locked) {
  Show(eventButtonLockSprite, locked);
  if (engine::GameObject* o = eventButtonCollider.Get())
    if (auto* box = o->GetComponent<engine::UIBoxCollider>()) box->setEnabled(!locked);
}

// Works like SetEventButtonLocked, and a locked play button also stops its breathing motion.
void EventWindowBase::SetPlayButton(bool locked) {
  Show(playEventButtonLock, locked);
  if (engine::GameObject* o = playEventButtonBreathMove.Get())
    if (auto* breath = o->GetComponent<BreathMove>()) breath->setEnabled(!locked);
  if (engine::GameObject* o = playEventButtonCollider.Get())
    if (auto* box = o->GetComponent<engine::UIBoxCollider>()) box->setEnabled(!locked);
}

void EventWindowBase::SendAppMarket() {
  // The store page comes from the server; only an https address is handed on. Without one the
  // button still answers: the player hears there is no page to open.
  if (!shell::ExternalUrl::OpenSecure(MarketURL)) shell::PageOpener::SayNoLink();
}

// ---- tabs and the how-to page

void EventWindowBase::SwitchTab(const std::string& tabName) {
  // The mode changes before the page loads, so the SwitchTab("Gift") call in ShowRewardFailure
  // finds it set and returns. Star has no such check here, so each tap on it loads the ranking
  // anew.
  if (tabName == "HowTo") {
    if (tabMode == TabMode::HowTo) return;
    tabMode = TabMode::HowTo;
    hideOtherTab(TabMode::HowTo);
    ShowHowToPage();
  } else if (tabName == "Star") {
    InitPanel();
    LoadWebDataStar();
  } else if (tabName == "Gift") {
    if (tabMode == TabMode::Gift) return;
    tabMode = TabMode::Gift;
    hideOtherTab(TabMode::Gift);
    LoadWebDataReward();
  }
}

// Hides the how-to and reward pages even for the chosen tab, so it has to run before the caller
// shows its page. The ranking window closes unless Star is chosen.
void EventWindowBase::hideOtherTab(TabMode main) {
  Tint(howToTabSprite, main == TabMode::HowTo);
  Tint(howToTabLabelSprite, main == TabMode::HowTo);
  Show(informationWindow, false);
  if (main != TabMode::Star) CloseRanking();
  Tint(giftTabSprite, main == TabMode::Gift);
  Tint(giftTabLabelSprite, main == TabMode::Gift);
  Show(rewardWindow, false);
}

void EventWindowBase::ShowHowToPage() {
  // Until eventInfoHeld is true nothing changes, an open popup included. When it is true without
  // an eventInfoDto, the popup closes and no page appears.
  if (!eventInfoHeld) return;
  CloseMessageWindow();
  if (!eventInfoDto) return;
  SetHowToLabel();
  Show(informationWindow, true);
}

std::string EventWindowBase::HowToText(const EventInfoDto& dto, bool jp, bool weekly) {
  std::string text = jp ? dto.eventName : dto.eventNameEn;
  text += jp ? "\n\n◆イベント期間:\n" : "\n\nEvent period:\n";
  // Only a weekly event's English text takes the En dates; English text for another event uses the
  // same dates as the Japanese.
  if (weekly && !jp)
    text += dto.ttlStartDatetimeEn + " ～ " + dto.ttlEndDatetimeEn + "\n\n";
  else
    text += dto.ttlStartDatetime + " ～ " + dto.ttlEndDatetime + "\n\n";
  auto block = [&](const char* headJp, const char* headEn, const std::optional<std::string>& j,
                   const std::optional<std::string>& e) {
    const auto& body = jp ? j : e;
    // A body missing in the chosen language drops its heading too, but the blank line is still
    // added; the other language is not used in its place.
    if (body) text += std::string(jp ? headJp : headEn) + *body;
    text += "\n\n";
  };
  block("◆説明:\n", "◆Information:\n", dto.description01, dto.description01En);
  block("◆ルール:\n", "◆Rule:\n", dto.description02, dto.description02En);
  block("◆注意事項:\n", "◆Notes:\n", dto.description03, dto.description03En);
  return text;
}

void EventWindowBase::SetHowToLabel() {
  if (!eventInfoDto) return;
  if (engine::UILabel* l = informationLabel.Get())
    l->setText(HowToText(*eventInfoDto, Japanese(), Weekly()));
}

void EventWindowBase::LoadWebDataInformation() {
  // The callbacks hold a Handle, not this, so a reply that arrives after the manager is destroyed
  // does nothing.
  auto h = engine::Handle<EventWindowBase>(this);
  auto op = JsonManager::Create(
      URL::Main() + InfoPath(),
      [h](JsonOperation&) {
        if (auto* s = h.Get()) s->ShowHowToPage();
      },
      [h](JsonOperation&) {
        if (auto* s = h.Get()) {
          s->OpenMessageWindow(kNetworkError, false);
          s->SwitchTab("HowTo");
        }
      },
      nullptr, {Post::DeviceID, Global::deviceId});
  // Without a request no popup opens, so no loading message is left that a tap cannot close. With
  // one, the popup opens before Start, so the reply's handler is the one to close or replace it.
  if (!op) return;
  OpenMessageWindow(kLoading, true);
  op->Start();
}

// ---- the reward page

void EventWindowBase::ShowRewardFailure() {
  // Asked from the Gift tab, SwitchTab returns at once. From another tab it runs
  // LoadWebDataReward, which may fail and come back here, but tabMode is Gift by then, so the
  // second call ends it.
  OpenMessageWindow(kNetworkError, false);
  SwitchTab("Gift");
}

void EventWindowBase::SetGiftTab() {
  CloseMessageWindow();
  // A reply that comes after the player chose another tab does not cover that tab's page.
  if (tabMode == TabMode::Gift) Show(rewardWindow, true);
}

void EventWindowBase::LoadWebDataReward() {
  // A negative id means no event is known, so no request goes out. EventIdRef, RewardCache,
  // RewardPath and ReadReward supply what differs between events; the steps here are shared.
  if (EventIdRef() < 0) {
    ShowRewardFailure();
    return;
  }
  // Loaded rewards are not asked for again. The rows are built from them only if this window has
  // none yet; otherwise the existing rows are shown as they are.
  if (RewardCache()) {
    if (rewardIndexList.empty()) CreateRewardIndex(*RewardCache());
    SetGiftTab();
    return;
  }
  DestroyRewardRows();
  auto h = engine::Handle<EventWindowBase>(this);
  auto op = JsonManager::Create(
      URL::Main() + RewardPath(),
      [h](JsonOperation& o) {
        auto* s = h.Get();
        if (!s) return;
        // Read into a local first, so a reply that ReadReward turns down leaves the cache as it
        // was.
        EventReward reward;
        if (!s->ReadReward(o, reward)) {
          // A reply without a list: the page stays empty and the loading message goes.
          s->CloseMessageWindow();
          return;
        }
        s->RewardCache() = std::move(reward);
        s->DestroyRewardRows();
        // Reads from the cache because reward has been moved from. The rows were cleared just
        // before, since CreateRewardIndex only appends.
        s->CreateRewardIndex(*s->RewardCache());
        s->SetGiftTab();
      },
      [h](JsonOperation&) {
        if (auto* s = h.Get()) s->ShowRewardFailure();
      },
      nullptr, {Post::DeviceID, Global::deviceId, "event_id", std::to_string(EventIdRef())});
  if (!op) return;
  OpenMessageWindow(kLoading, true);
  op->Start();
}

void EventWindowBase::DestroyRewardRows() {
  // Rows already destroyed are skipped, but their handles are dropped with the rest: an empty list
  // is what tells LoadWebDataReward to build rows.
  for (auto& row : rewardIndexList)
    if (RewardIndex* r = row.Get()) Velmora::Basic::SceneNode::Destroy(&r->gameObject());
  rewardIndexList.clear();
}

void EventWindowBase::CreateRewardIndex(const EventReward& data) {
  // The template gives each row its parent, name, scale, depth and starting position, so without
  // it no rows are built.
  RewardIndex* original = rewardIndexOriginal.Get();
  if (!original) return;
  engine::Transform& t = original->gameObject().transform();
  int built = 0;
  for (const auto& entry : data.EventRewardBeanList) {
    // A null entry takes neither a row nor a place: for A, null, B the second row is B's, one
    // rewardIndexHeight below the first. SetGiftLabel relies on this same skipping to match texts
    // to rows.
    if (!entry) continue;
    RewardIndex* row =
        RewardIndex::Build(engine(), t.parent(), original->gameObject().name, original->depth);
    auto& rt = row->gameObject().transform();
    rt.localScale = t.localScale;
    rt.localPosition =
        t.localPosition + engine::Vector3{0, -rewardIndexHeight, 0} * static_cast<float>(built);
    row->gameObject().SetActive(true);
    row->id = entry->id;
    row->presentType = entry->presentCatId;
    row->presentId = entry->presentId;
    row->elementVolume = entry->presentVolume;
    if (engine::UILabel* l = row->getCountLabel.Get())
      l->setText(std::to_string(entry->presentVolume));
    if (engine::UISprite* icon = row->icon.Get()) {
      auto category = static_cast<BuyDiamondWindow::Category>(entry->presentCatId);
      BuyDiamondWindow::SetSpriteName(icon, category, entry->presentId);
      // A sprite name still empty after SetSpriteName marks an item without a picture, and
      // NotSupport takes over the icon and the name label.
      if (icon->spriteName.empty()) BuyDiamondWindow::NotSupport(icon, row->itemNameLabel.Get());
      // Turns the icon black but keeps its alpha, so its transparency does not change.
      if (entry->rankingStatus01 == -1) icon->color = {0, 0, 0, icon->color.a};
    }
    rewardIndexList.emplace_back(row);
    ++built;
  }
  SetGiftLabel(data);
}

std::string EventWindowBase::RewardConditionText(bool stageEvent,
                                                 const EventRankingRecords::EventRewardDto& row,
                                                 bool jp) {
  // A stage event uses only ptNeededEnd, so 12 reads "Stage 12 Clear". A ranking event uses both
  // ends: 4 and 10 read "4位 ～ 10位" in Japanese and "Rank.4 ～ 10" in English.
  if (stageEvent) {
    std::string n = std::to_string(row.ptNeededEnd);
    return jp ? "ステージ" + n + "クリア" : "Stage " + n + " Clear";
  }
  std::string start = std::to_string(row.ptNeededStart), end = std::to_string(row.ptNeededEnd);
  return jp ? start + "位" + " ～ " + end + "位" : "Rank." + start + " ～ " + end;
}

void EventWindowBase::SetGiftLabel() {
  if (RewardCache()) SetGiftLabel(*RewardCache());
}

void EventWindowBase::SetGiftLabel(const EventReward& data) {
  bool jp = Japanese();
  // Rows were built from the non-null entries, in order.
  std::vector<const EventRankingRecords::EventRewardDto*> entries;
  for (const auto& e : data.EventRewardBeanList)
    if (e) entries.push_back(&*e);
  // Stops at the shorter list, so rewards loaded before any row is built do no harm. This also
  // lets OpenEventWindow call it at each opening to refresh the language.
  for (size_t k = 0; k < rewardIndexList.size() && k < entries.size(); ++k) {
    RewardIndex* row = rewardIndexList[k].Get();
    if (!row) continue;
    if (engine::UILabel* l = row->getRankLabel.Get())
      l->setText(RewardConditionText(stageEventFlag(), *entries[k], jp));
    if (engine::UILabel* l = row->itemNameLabel.Get())
      l->setText(jp ? entries[k]->description : entries[k]->descriptionEn);
  }
}

// ---- the message popup and the balloon

void EventWindowBase::OpenMessageWindow(const std::string& message, bool fillterFlag) {
  // The filter is set on every opening because CloseMessageWindow leaves it on: true holds a
  // loading message, false lets a tap close an error.
  Show(messageWindow, true);
  if (engine::UILabel* l = messageText.Get()) l->setText(message);
  Show(touchFillter, fillterFlag);
  // Over the window that asked, whichever is open: the loading message holds its taps.
  shell::BackKeyLayers::PushMessage(messageWindow.Get(), fillterFlag);
}

void EventWindowBase::CloseMessageWindow() {
  Show(messageWindow, false);
  Show(touchFillter, true);
}

void EventWindowBase::StartMessageWindow() {
  CloseMessageWindow();
}

void EventWindowBase::UpdateMessageWindow() {
  engine::GameObject* w = messageWindow.Get();
  engine::GameObject* filter = touchFillter.Get();
  if (!w || !w->activeSelf()) return;
  // An error goes at the next tap; the loading message (filter on) cannot be dismissed.
  bool filterOn = filter && filter->activeSelf();
  // A popup without a filter object counts as an error and closes at a tap. The test is for the
  // button's release, not its press.
  if (!filterOn && engine().input().GetMouseButtonUp()) CloseMessageWindow();
}

void EventWindowBase::UpdateEventButton() {
  if (engine::GameObject* b = baloon.Get(); b && b->activeInHierarchy()) {
    if (engine::UILabel* l = baloonLabel.Get()) {
      std::string text = BalloonText(Japanese());
      // This runs every frame, so the label is touched only when the text differs, as after a
      // language change.
      if (l->text() != text) l->setText(text);
    }
  }
  MessageWindow* w = eventWindow.Get();
  if (w && w->openFlag() && versionUpFlag) {
    // Cleared before the popup opens, so the notice comes up once and not on each frame the window
    // stays open. Without a versionUpWindow the flag is still used up.
    versionUpFlag = false;
    if (MessageWindow* up = versionUpWindow.Get()) up->Open();
  }
}

void EventWindowBase::CloseEventWindow() {
  if (MessageWindow* w = eventWindow.Get()) w->Close();
  // Runs even when the window object is gone, so closing the event resets the endless flag in
  // every case.
  StageData::SetEndlessEventFlag(false);
}
