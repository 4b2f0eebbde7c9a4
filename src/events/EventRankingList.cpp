// The event ranking: the cached list, its popup, and at most twenty row objects that are moved
// and relabelled as the list scrolls.
#include <algorithm>
#include <cctype>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/SceneNode.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

void SetLabel(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get()) l->setText(text);
}

}  // namespace

// Creates one row under parent and keeps handles to its labels and flag in the component, so that
// LabelRow can refill the same objects while the list scrolls. The frame has the lowest depth, 20,
// and the contents 21, which puts them over it.
RankingIndex* RankingIndex::Build(engine::Engine& e, engine::Transform* parent,
                                  const std::string& name) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* row = node->AddComponent<RankingIndex>();
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "ranking_index", .size = {460, 84}, .depth = 20});
  row->rank = ui.Label(t, {.name = "Rank",
                           .pos = {-190, 0, 0},
                           .fontSize = 24,
                           .width = 70,
                           .depth = 21,
                           .color = engine::Color{0.2f, 0.2f, 0.2f, 1}});
  row->countrySprite = ui.Sprite(
      t, {.name = "Flag", .sprite = "", .pos = {-130, 0, 0}, .size = {36, 24}, .depth = 21});
  row->country = ui.Label(t, {.name = "Country",
                              .pos = {-130, -22, 0},
                              .fontSize = 14,
                              .width = 50,
                              .depth = 21,
                              .color = engine::Color{0.3f, 0.3f, 0.3f, 1}});
  row->playerName = ui.Label(t, {.name = "Name",
                                 .pos = {0, 12, 0},
                                 .fontSize = 22,
                                 .width = 200,
                                 .depth = 21,
                                 .color = engine::Color{0.1f, 0.1f, 0.1f, 1}});
  row->date = ui.Label(t, {.name = "Date",
                           .pos = {0, -18, 0},
                           .fontSize = 14,
                           .width = 200,
                           .depth = 21,
                           .color = engine::Color{0.4f, 0.4f, 0.4f, 1}});
  row->point = ui.Label(t, {.name = "Point",
                            .pos = {170, 0, 0},
                            .fontSize = 24,
                            .width = 110,
                            .depth = 21,
                            .color = engine::Color{0.8f, 0.2f, 0.1f, 1}});
  row->stage = ui.Label(t, {.name = "Stage",
                            .pos = {170, -22, 0},
                            .fontSize = 14,
                            .width = 110,
                            .depth = 21,
                            .color = engine::Color{0.3f, 0.3f, 0.3f, 1}});
  return row;
}

// Builds a reward row in the same way as a ranking row. The count gets depth 22, one above the
// icon, because it sits close to the icon's lower right corner.
RewardIndex* RewardIndex::Build(engine::Engine& e, engine::Transform* parent,
                                const std::string& name) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* row = node->AddComponent<RewardIndex>();
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "reward_index", .size = {460, 96}, .depth = 20});
  row->icon = ui.Sprite(
      t, {.name = "Icon", .sprite = "", .pos = {-180, 0, 0}, .size = {64, 64}, .depth = 21});
  row->getCountLabel = ui.Label(t, {.name = "Count",
                                    .pos = {-130, -20, 0},
                                    .fontSize = 20,
                                    .width = 60,
                                    .depth = 22,
                                    .color = engine::Color{0.1f, 0.1f, 0.1f, 1}});
  row->getRankLabel = ui.Label(t, {.name = "Condition",
                                   .pos = {40, 20, 0},
                                   .fontSize = 22,
                                   .width = 300,
                                   .depth = 21,
                                   .color = engine::Color{0.8f, 0.2f, 0.1f, 1}});
  row->itemNameLabel = ui.Label(t, {.name = "Item Name",
                                    .pos = {40, -16, 0},
                                    .fontSize = 18,
                                    .width = 300,
                                    .depth = 21,
                                    .color = engine::Color{0.2f, 0.2f, 0.2f, 1}});
  return row;
}

// Opens the ranking. touchFlag swallows further taps while a load runs; every way out of
// LoadWebDataStar has to clear it again, or the ranking could not be opened any more.
void EventRankingManager::SetRanking() {
  if (touchFlag) return;
  touchFlag = true;
  // The list is kept between openings and dropped only when older than reloadTime: with 600, a
  // list aged exactly 600 is still shown and one aged 601 is loaded anew.
  if (successTime && engine::Clock::Monotonic() - *successTime > reloadTime) {
    eventRankList.reset();
    successTime.reset();
  }
  InitPanel();
  LoadWebDataStar();
}

// Scrolls back to the first entry. topIndex, the remembered position and the panel's own position
// must be reset together: Switch works on the difference between the last two, and a stale value
// would look like a scroll and move rows.
void EventRankingManager::InitPanel() {
  topIndex = 0;
  oldPnaelPosition = {};
  if (engine::UIPanel* p = panel.Get()) {
    p->gameObject().transform().localPosition = {};
    p->clipOffset = clipOffset;
  }
}

// Shows the cached list at once if there is one, otherwise asks the server and continues in
// SetRankingData when the reply is in. Without an event there is nothing to ask for, so the touch
// lock is released and the message closed.
void EventRankingManager::LoadWebDataStar() {
  if (EventId < 0) {
    touchFlag = false;
    CloseMessageWindow();
    return;
  }
  if (eventRankList) {
    SetRankingData();
    return;
  }
  auto h = engine::Handle<EventRankingManager>(this);
  // Shared by a failed request and an unreadable reply: both release the touch lock and take away
  // the loading message, leaving the cache empty so that the next tap asks again.
  auto fail = [h](JsonOperation&) {
    if (auto* s = h.Get()) {
      s->touchFlag = false;
      s->CloseMessageWindow();
    }
  };
  auto op = JsonManager::Create(
      URL::Main() + "/battle/LoadEventUserRank",
      [h, fail](JsonOperation& o) {
        auto* s = h.Get();
        // With the manager gone the reply is dropped before the cache is touched.
        if (!s) return;
        auto* list = o.GetJson<RankListEvent>();
        if (!list) {
          fail(o);
          return;
        }
        // The list and its time are static members, written here without the instance, so they are
        // not tied to one manager object. They are set together because SetRanking judges the
        // list's age by that time.
        eventRankList = *list;
        successTime = engine::Clock::Monotonic();
        s->SetRankingData();
      },
      fail, nullptr,
      {Post::DeviceID, Global::deviceId, "event_id", std::to_string(EventId), "type_id", "1"});
  // No request was made, so no reply will come to release the touch lock; the loading message has
  // not been opened yet.
  if (!op) {
    touchFlag = false;
    return;
  }
  // Opened before Start, so that the message is already up whenever a reply closes it.
  OpenMessageWindow("Loading...", true);
  op->Start();
}

// Whole minutes, rounded down: a reloadTime of 600 reads as 10, one of 90 as 1.
std::string EventRankingManager::ReloadText(bool jp) {
  std::string minutes = std::to_string(static_cast<int>(reloadTime / 60));
  return jp ? "※ランキングは" + minutes + "分毎に更新されます。"
            : "Updated every " + minutes + " minutes.";
}

std::string EventRankingManager::SelfRankText(int rank, bool jp) {
  if (rank <= 0) return jp ? "現在の順位 : [2222FF]圏外" : "Your rank : [2222FF]out of range";
  return jp ? "現在の順位 : [2222FF]" + std::to_string(rank) + "位"
            : "Your rank : [2222FF]" + std::to_string(rank);
}

// Fills and opens the popup from the cached list, whether that was just loaded or already there. A
// list without the player's own record gives rank 0, which SelfRankText words as out of range.
void EventRankingManager::SetRankingData() {
  touchFlag = false;
  selfRank = eventRankList && eventRankList->SelfUserRankDto
                 ? eventRankList->SelfUserRankDto->userRank
                 : 0;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  SetLabel(reloadLabel, ReloadText(jp));
  SetLabel(selfRankLabel, SelfRankText(selfRank, jp));
  if (MessageWindow* w = rankingWindow.Get()) w->setOpenFlag(true);
  CreateIndexList();
  CloseMessageWindow();
}

// The entry at a zero-based place in the cached list, or null when there is no list, the index
// lies outside it or the record is empty. The pointer leads into the cache, so it must not be kept
// beyond a reload or reset.
const EventRankingRecords::RankEntry* EventRankingManager::Entry(int index) const {
  if (!eventRankList || index < 0) return nullptr;
  const auto& list = eventRankList->EventUserRankDtoList;
  if (static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)])
    return nullptr;
  return &*list[static_cast<size_t>(index)];
}

void EventRankingManager::LabelRow(RankingIndex& row, const EventRankingRecords::RankEntry& entry,
                                   int index) {
  SetLabel(row.playerName, entry.userName);
  SetLabel(row.rank, std::to_string(index + 1) + "th");
  SetLabel(row.date, entry.updateDatetime);
  SetLabel(row.point, std::to_string(entry.userValue));
  SetLabel(row.country, entry.countryCode);
  if (engine::UISprite* flag = row.countrySprite.Get()) {
    // The flag sprites are looked up by the country code in capitals, so "jp" becomes "JP". The
    // lambda takes an unsigned char because toupper is undefined for negative values.
    std::string upper = entry.countryCode;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    flag->spriteName = upper;
  }
}

void EventRankingManager::DestroyRankRows() {
  for (auto& row : indexList)
    if (RankingIndex* r = row.Get()) Velmora::Basic::SceneNode::Destroy(&r->gameObject());
  indexList.clear();
}

// Builds the rows anew for the top of the list. The hidden original only lends its parent, scale
// and position. Old rows are destroyed first, even when the original is missing, so a second
// opening does not stack rows on the first.
void EventRankingManager::CreateIndexList() {
  if (!eventRankList) return;
  RankingIndex* original = indexOriginal.Get();
  DestroyRankRows();
  if (!original) return;
  engine::GameObject& templ = original->gameObject();
  templ.SetActive(true);
  // Only this many row objects are made however long the list is; Switch reuses them for the later
  // entries.
  rankNum = std::min(static_cast<int>(eventRankList->EventUserRankDtoList.size()), RankMax);
  for (int i = 0; i < rankNum; ++i) {
    const auto* entry = Entry(i);
    // Empty records and scores of 0 get no row, so indexList can be shorter than rankNum; Switch
    // therefore counts the rows themselves.
    if (!entry || entry->userValue == 0) continue;
    RankingIndex* row =
        RankingIndex::Build(engine(), templ.transform().parent(), "Index_" + std::to_string(i));
    auto& t = row->gameObject().transform();
    t.localScale = templ.transform().localScale;
    t.localPosition = templ.transform().localPosition;
    // Switch treats the highest row as the first, so indexHeight has to be negative for entry 0 to
    // be on top: with -90, entry 2 lies 180 below the original.
    t.localPosition.y += static_cast<float>(i) * indexHeight;
    LabelRow(*row, *entry, i);
    indexList.emplace_back(row);
  }
  templ.SetActive(false);
  if (engine::GameObject* self = indexSelf.Get()) self->SetActive(false);
}

// Makes the few rows pass for the whole list. It compares the panel's position with that of the
// last call, moves rows that left one end of the view to the other end, and relabels all of them
// from topIndex, the entry the highest row shows.
void EventRankingManager::Switch() {
  engine::UIPanel* p = panel.Get();
  engine::GameObject* top = limitTop.Get();
  engine::GameObject* bottom = limitBottom.Get();
  if (!eventRankList || eventRankList->EventUserRankDtoList.empty() || indexList.empty() || !p ||
      !top || !bottom)
    return;
  engine::Vector3 now = p->gameObject().transform().localPosition;
  float dy = now.y - oldPnaelPosition.y;
  oldPnaelPosition = now;
  if (dy == 0) return;
  std::vector<RankingIndex*> rows;
  for (auto& h : indexList) {
    RankingIndex* r = h.Get();
    // The steps below need the complete set of rows, so one that is gone or inactive stops the
    // whole update.
    if (!r || !r->gameObject().activeSelf()) return;
    rows.push_back(r);
  }
  int entries = static_cast<int>(eventRankList->EventUserRankDtoList.size());
  int count = static_cast<int>(rows.size());
  // Rows share one parent, so their local heights put them in order; against the limits, which may
  // hang elsewhere, world positions are compared.
  auto height = [](RankingIndex* r) { return r->gameObject().transform().localPosition.y; };
  // One pass moves at most one row, so as many passes as rows let a fast scroll move each of them
  // once. Highest and lowest are searched again every time because the last move changed them.
  for (int n = 0; n < count; ++n) {
    auto [lo, hi] = std::minmax_element(rows.begin(), rows.end(),
                                        [&](auto* a, auto* b) { return height(a) < height(b); });
    RankingIndex* highest = *hi;
    RankingIndex* lowest = *lo;
    // The panel went up, so rows leave at the top and go below the lowest. This stops once the
    // last entry has a row: with 20 rows and 50 entries topIndex ends at 30, showing entries 30 to
    // 49.
    if (dy > 0 && topIndex + count < entries) {
      if (highest->gameObject().transform().position().y > top->transform().position().y) {
        highest->gameObject().transform().localPosition =
            lowest->gameObject().transform().localPosition + offset;
        ++topIndex;
      }
    } else if (dy < 0 && topIndex > 0) {
      // The reverse for a panel going down: the lowest row goes above the highest, until topIndex
      // is back at 0. Subtracting the offset that the other branch adds keeps the spacing the same
      // both ways.
      if (lowest->gameObject().transform().position().y < bottom->transform().position().y) {
        lowest->gameObject().transform().localPosition =
            highest->gameObject().transform().localPosition - offset;
        --topIndex;
      }
    }
  }
  // Moving rows changed their order on screen but not in the vector, so they are sorted from the
  // top down before labelling: with topIndex 3 the highest row gets entry 3, the next one entry 4.
  std::sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return height(a) > height(b); });
  for (int k = 0; k < count; ++k) {
    const auto* entry = Entry(topIndex + k);
    if (!entry) break;
    LabelRow(*rows[static_cast<size_t>(k)], *entry, topIndex + k);
  }
}
