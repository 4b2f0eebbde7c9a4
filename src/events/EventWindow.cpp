// The event window: its tabs, the how-to page, the reward page, the message popup and the
// balloon, and the state the manager keeps for the run.
#include "data/StageData.h"
#include "engine/Engine.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/SceneNode.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

constexpr const char* kLoading = "Loading...";
constexpr const char* kNetworkError = "Network error";
constexpr engine::Color kTabOn = engine::Color::White();
constexpr engine::Color kTabOff{0.55f, 0.55f, 0.55f, 1};

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

void Tint(const engine::Handle<engine::UISprite>& h, bool on) {
  if (engine::UISprite* s = h.Get()) s->color = on ? kTabOn : kTabOff;
}

bool Japanese() {
  return MainManager::GetLanguageIsJapanese(false);
}

}  // namespace

// Puts the run's shared state back to no event. The id -1 makes LoadWebDataReward refuse to ask
// the server. SaveSuccess starts true because no upload is pending; SaveUserEventData clears it
// until the server answers.
void EventRankingManager::ResetState() {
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
    // A null entry stays as an empty row so that positions match EventRewardBeanList: entries A,
    // null, B give three rows, with B still at index 2.
    if (!r) {
      rows.emplace_back(std::nullopt);
      continue;
    }
    rows.push_back(MapEventReward{r->ptNeededEnd, r->presentCatId, r->presentId, r->presentVolume});
  }
  return rows;
}

EventRankingManager* EventRankingManager::Current() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->FindObjectOfType<EventRankingManager>() : nullptr;
}

void EventRankingManager::BindMethods(engine::MethodTable& t) {
  t.Bind("SwitchTab", &EventRankingManager::SwitchTab);
  t.Bind("SetRanking", &EventRankingManager::SetRanking);
  t.Bind("LoadWebDataInformation", &EventRankingManager::LoadWebDataInformation);
  t.Bind("StartMessageWindow", &EventRankingManager::StartMessageWindow);
  t.Bind("CloseEventWindow", &EventRankingManager::CloseEventWindow);
  t.Bind("SendAppMarket", &EventRankingManager::SendAppMarket);
  t.Bind("SetEventData", &EventRankingManager::SetEventData);
  t.Bind("OpenEventWindow", &EventRankingManager::OpenEventWindow);
}

void EventRankingManager::Update() {
  UpdateMessageWindow();
  UpdateEventButton();
  Switch();
}

// Both texts are written again before the window opens, so a language changed since the last
// opening shows at once.
void EventRankingManager::OpenEventWindow() {
  SetHowToLabel();
  SetGiftLabel();
  if (MessageWindow* w = eventWindow.Get()) w->Open();
}

bool EventRankingManager::RankingShown() {
  MessageWindow* w = rankingWindow.Get();
  return w && w->openFlag();
}

void EventRankingManager::CloseRanking() {
  if (MessageWindow* w = rankingWindow.Get()) w->setOpenFlag(false);
}

// ---- tabs and the how-to page

void EventRankingManager::SwitchTab(const std::string& tabName) {
  // The mode is set before the page loads: a failed reward load calls SwitchTab("Gift") again, and
  // the equality check then ends the loop. hideOtherTab also has to come first, since it hides
  // both pages and the page function shows one. Unknown names do nothing.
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

// Hides the how-to and reward pages even for the chosen tab; the caller shows its own page once
// the data is there. The ranking window stays only when Star is chosen.
void EventRankingManager::hideOtherTab(TabMode main) {
  Tint(howToTabSprite, main == TabMode::HowTo);
  Tint(howToTabLabelSprite, main == TabMode::HowTo);
  Show(informationWindow, false);
  if (main != TabMode::Star) CloseRanking();
  Tint(giftTabSprite, main == TabMode::Gift);
  Tint(giftTabLabelSprite, main == TabMode::Gift);
  Show(rewardWindow, false);
}

// Until eventInfoCheck is set nothing changes, an open popup included. With the check set but no
// eventInfoDto, the popup closes and no page appears.
void EventRankingManager::ShowHowToPage() {
  if (!eventInfoCheck) return;
  CloseMessageWindow();
  if (!eventInfoDto) return;
  SetHowToLabel();
  Show(informationWindow, true);
}

std::string EventRankingManager::HowToText(const EventRankingRecords::EventInfoDto& dto, bool jp) {
  std::string text = jp ? dto.eventName : dto.eventNameEn;
  text += jp ? "\n\n◆イベント期間:\n" : "\n\nEvent period:\n";
  text += dto.ttlStartDatetime + " ～ " + dto.ttlEndDatetime + "\n\n";
  auto block = [&](const char* headJp, const char* headEn, const std::optional<std::string>& j,
                   const std::optional<std::string>& e) {
    // A missing body drops its heading but still adds the blank line. In English, a
    // description02En of "Be kind" gives the Rule heading, the text and a blank line.
    const auto& body = jp ? j : e;
    if (body) text += std::string(jp ? headJp : headEn) + *body;
    text += "\n\n";
  };
  block("◆説明:\n", "◆Information:\n", dto.description01, dto.description01En);
  block("◆ルール:\n", "◆Rule:\n", dto.description02, dto.description02En);
  block("◆注意事項:\n", "◆Notes:\n", dto.description03, dto.description03En);
  return text;
}

void EventRankingManager::SetHowToLabel() {
  if (!eventInfoDto) return;
  if (engine::UILabel* l = informationLabel.Get()) l->setText(HowToText(*eventInfoDto, Japanese()));
}

void EventRankingManager::LoadWebDataInformation() {
  // The callbacks hold a Handle, not this, so a reply that arrives after the manager is destroyed
  // does nothing.
  auto h = engine::Handle<EventRankingManager>(this);
  auto op = JsonManager::Create(
      URL::Main() + "/battle/LoadCurrentEvent",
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
  if (!op) return;
  OpenMessageWindow(kLoading, true);
  op->Start();
}

// ---- the reward page

void EventRankingManager::ShowRewardFailure() {
  // Asked from the Gift tab, SwitchTab returns at once. From another tab it may come back here
  // through LoadWebDataReward, but by then tabMode is Gift, so it goes round only once.
  OpenMessageWindow(kNetworkError, false);
  SwitchTab("Gift");
}

void EventRankingManager::SetGiftTab() {
  CloseMessageWindow();
  Show(rewardWindow, true);
}

void EventRankingManager::LoadWebDataReward() {
  // ResetState's -1 means no event, so no request goes out; an id of 0 still counts as valid.
  if (EventId < 0) {
    ShowRewardFailure();
    return;
  }
  // The rewards are held for the class but the rows belong to one manager, so a new manager can
  // find rewards loaded and its row list empty. Only then are rows built from the cache.
  if (eventReward) {
    if (rewardIndexList.empty()) CreateRewardIndex(*eventReward);
    SetGiftTab();
    return;
  }
  DestroyRewardRows();
  auto h = engine::Handle<EventRankingManager>(this);
  auto op = JsonManager::Create(
      URL::Main() + "/battle/LoadEventRewards",
      [h](JsonOperation& o) {
        auto* s = h.Get();
        if (!s) return;
        auto* reward = o.GetJson<EventReward>();
        if (!reward) {
          // A reply without a list: the page stays empty and the loading message goes.
          s->CloseMessageWindow();
          return;
        }
        SetEventReward(*reward);
        // Cleared again because another reply may have built rows while this one was under way,
        // and CreateRewardIndex only appends.
        s->DestroyRewardRows();
        s->CreateRewardIndex(*eventReward);
        s->SetGiftTab();
      },
      [h](JsonOperation&) {
        if (auto* s = h.Get()) s->ShowRewardFailure();
      },
      nullptr, {Post::DeviceID, Global::deviceId, "event_id", std::to_string(EventId)});
  if (!op) return;
  OpenMessageWindow(kLoading, true);
  op->Start();
}

void EventRankingManager::DestroyRewardRows() {
  // A row destroyed elsewhere gives a null handle and is skipped. The list is emptied in either
  // case, because LoadWebDataReward takes an empty list as the sign to build rows.
  for (auto& row : rewardIndexList)
    if (RewardIndex* r = row.Get()) Velmora::Basic::SceneNode::Destroy(&r->gameObject());
  rewardIndexList.clear();
}

void EventRankingManager::CreateRewardIndex(const EventReward& data) {
  // The template gives each row its parent, name, scale and starting position, so without it no
  // rows are built.
  RewardIndex* original = rewardIndexOriginal.Get();
  if (!original) return;
  engine::Transform& t = original->gameObject().transform();
  int built = 0;
  for (const auto& entry : data.EventRewardBeanList) {
    if (!entry) continue;
    RewardIndex* row = RewardIndex::Build(engine(), t.parent(), original->gameObject().name);
    auto& rt = row->gameObject().transform();
    rt.localScale = t.localScale;
    // Counting built rows instead of list entries leaves no gap for a null. With the template at y
    // 50 and a height of 100, the third row sits at 50 - 200 = -150.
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
      if (icon->spriteName.empty()) BuyDiamondWindow::NotSupport(icon, row->itemNameLabel.Get());
      if (entry->rankingStatus01 == -1) icon->color = {0, 0, 0, icon->color.a};
    }
    rewardIndexList.emplace_back(row);
    ++built;
  }
  // Runs last because it walks rewardIndexList and would miss rows not yet added.
  SetGiftLabel(data);
}

std::string EventRankingManager::RewardConditionText(bool stageEvent,
                                                     const EventRankingRecords::EventRewardDto& row,
                                                     bool jp) {
  // A stage event reads only ptNeededEnd: 30 gives "Stage 30 Clear". Otherwise both ends are
  // ranks, so 1 and 10 give "Rank.1 ～ 10".
  if (stageEvent) {
    std::string n = std::to_string(row.ptNeededEnd);
    return jp ? "ステージ" + n + "クリア" : "Stage " + n + " Clear";
  }
  std::string start = std::to_string(row.ptNeededStart), end = std::to_string(row.ptNeededEnd);
  return jp ? start + "位" + " ～ " + end + "位" : "Rank." + start + " ～ " + end;
}

void EventRankingManager::SetGiftLabel() {
  if (eventReward) SetGiftLabel(*eventReward);
}

void EventRankingManager::SetGiftLabel(const EventReward& data) {
  bool jp = Japanese();
  // Rows were built from the non-null entries, in order.
  std::vector<const EventRankingRecords::EventRewardDto*> entries;
  for (const auto& e : data.EventRewardBeanList)
    if (e) entries.push_back(&*e);
  // Row k pairs with the k-th non-null entry, so for A, null, B row 1 gets B's text. The double
  // bound also covers rewards that are loaded while no rows exist yet.
  for (size_t k = 0; k < rewardIndexList.size() && k < entries.size(); ++k) {
    RewardIndex* row = rewardIndexList[k].Get();
    if (!row) continue;
    if (engine::UILabel* l = row->getRankLabel.Get())
      l->setText(RewardConditionText(stageEventFlag, *entries[k], jp));
    if (engine::UILabel* l = row->itemNameLabel.Get())
      l->setText(jp ? entries[k]->description : entries[k]->descriptionEn);
  }
}

// ---- the message popup and the balloon

void EventRankingManager::OpenMessageWindow(const std::string& message, bool fillterFlag) {
  // The filter is set on every opening, since CloseMessageWindow leaves it on: true for a loading
  // message, false for an error that a tap may close.
  Show(messageWindow, true);
  if (engine::UILabel* l = messageText.Get()) l->setText(message);
  Show(touchFillter, fillterFlag);
}

void EventRankingManager::CloseMessageWindow() {
  Show(messageWindow, false);
  Show(touchFillter, true);
}

void EventRankingManager::StartMessageWindow() {
  CloseMessageWindow();
}

void EventRankingManager::UpdateMessageWindow() {
  engine::GameObject* w = messageWindow.Get();
  engine::GameObject* filter = touchFillter.Get();
  if (!w || !w->activeSelf()) return;
  // An error goes at the next tap; the loading message (filter on) cannot be dismissed.
  bool filterOn = filter && filter->activeSelf();
  if (!filterOn && engine().input().GetMouseButtonUp()) CloseMessageWindow();
}

void EventRankingManager::UpdateEventButton() {
  if (engine::GameObject* b = baloon.Get(); b && b->activeInHierarchy()) {
    if (engine::UILabel* l = baloonLabel.Get()) {
      std::string text = Japanese() ? "開催中" : "Now";
      if (l->text() != text) l->setText(text);
    }
  }
  MessageWindow* w = eventWindow.Get();
  if (w && w->openFlag() && versionUpFlag) {
    // Cleared before the popup opens, so the notice comes up once and not on each frame the event
    // window stays open.
    versionUpFlag = false;
    if (MessageWindow* up = versionUpWindow.Get()) up->Open();
  }
}

void EventRankingManager::CloseEventWindow() {
  if (MessageWindow* w = eventWindow.Get()) w->Close();
  // Runs even when the window object is gone, so closing the event resets the endless flag in
  // every case.
  StageData::SetEndlessEventFlag(false);
}
