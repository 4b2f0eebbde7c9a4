// The event window's ranking: the cached list of the event (or the week chosen), its popup and
// the rows over the entries with a score.
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "events/EventWindowBase.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

void SetLabel(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get()) l->setText(text);
}

}  // namespace

// Opens the ranking for one tap. touchFlag turns away further taps until the load ends:
// SetRankingData, the failure callback and the early exits of LoadWebDataStar each lower it again.
void EventWindowBase::SetRanking() {
  if (touchFlag) return;
  touchFlag = true;
  // A cached list serves for 600 seconds by the monotonic clock, which a change of the wall clock
  // does not move. One stored at 1000 is still used at 1600 and dropped at 1601.
  if (RankCache() && RankTime() && engine::Clock::Monotonic() - *RankTime() > reloadTime)
    DropRankCache();
  InitPanel();
  LoadWebDataStar();
}

// Ends in one of three ways: no event id, so there is nothing to ask for; a cached list, shown at
// once without the loading message; or a request whose callbacks finish the work.
void EventWindowBase::LoadWebDataStar() {
  if (EventIdRef() < 0) {
    touchFlag = false;
    CloseMessageWindow();
    return;
  }
  if (RankCache()) {
    SetRankingData();
    return;
  }
  // The window may be gone when the reply comes, so the callbacks hold a handle and look it up
  // again.
  auto h = engine::Handle<EventWindowBase>(this);
  auto fail = [h](JsonOperation&) {
    if (auto* s = h.Get()) {
      s->touchFlag = false;
      s->CloseMessageWindow();
    }
  };
  auto op = JsonManager::Create(URL::Main() + RankPath(),
                                [h, fail](JsonOperation& o) {
                                  auto* s = h.Get();
                                  if (!s) return;
                                  RankListEvent list;
                                  // A reply that cannot be read ends like a failed request, and
                                  // the cache keeps its old state.
                                  if (!s->ReadRankList(o, list)) {
                                    fail(o);
                                    return;
                                  }
                                  // Stored before SetRankingData, which takes its rows and rank
                                  // from the cache. The time is set along with the list because
                                  // SetRanking judges staleness only when both are there.
                                  s->RankCache() = std::move(list);
                                  s->RankTime() = engine::Clock::Monotonic();
                                  s->SetRankingData();
                                },
                                fail, nullptr,
                                {Post::DeviceID, Global::deviceId, "event_id",
                                 std::to_string(EventIdRef()), "type_id", RankTypeId()});
  // The loading message is not open yet, so only the tap lock has to be undone.
  if (!op) {
    touchFlag = false;
    return;
  }
  OpenMessageWindow("Loading...", true);
  op->Start();
}

std::string EventWindowBase::ReloadText(bool jp) {
  std::string minutes = std::to_string(static_cast<int>(reloadTime / 60));
  return jp ? "※ランキングは" + minutes + "分毎に更新されます。"
            : "Updated every " + minutes + " minutes.";
}

std::string EventWindowBase::SelfRankText(int rank, bool jp) {
  if (rank <= 0) return jp ? "現在の順位 : [2222FF]圏外" : "Your rank : [2222FF]out of range";
  return jp ? "現在の順位 : [2222FF]" + std::to_string(rank) + "位"
            : "Your rank : [2222FF]" + std::to_string(rank);
}

void EventWindowBase::SetRankingData() {
  touchFlag = false;
  const auto& list = RankCache();
  // A player without a rank record gets 0, which SelfRankText words as out of range.
  selfRank = list && list->SelfUserRankDto ? list->SelfUserRankDto->userRank : 0;
  bool jp = Japanese();
  SetLabel(reloadLabel, ReloadText(jp));
  SetLabel(selfRankLabel, SelfRankLabel(selfRank, jp));
  if (MessageWindow* w = rankingWindow.Get()) w->setOpenFlag(true);
  CreateIndexList();
  CloseMessageWindow();
}

void EventWindowBase::CreateIndexList() {
  if (!RankCache()) return;
  std::vector<RankRowText> rows;
  for (const auto& entry : RankCache()->EventUserRankDtoList) {
    // Empty entries and those with a value of zero get no row, so a list made up only of these
    // counts as empty.
    if (!entry || entry->userValue == 0) continue;
    rows.push_back({entry->userName, entry->updateDatetime, std::to_string(entry->userValue), "",
                    entry->countryCode, false});
  }
  // Asked before the rows are moved into BuildRows; after the move, empty() would no longer tell
  // whether there were entries.
  if (engine::GameObject* empty = rankEmptyLine.Get()) empty->SetActive(rows.empty());
  BuildRows(engine(), std::move(rows));
  if (engine::GameObject* self = indexSelf.Get()) self->SetActive(false);
}
