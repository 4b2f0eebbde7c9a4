// The gift box window and its rows.
#include "events/GiftWinodw.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "events/GiftLedger.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/SceneNode.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::JsonOperation;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

constexpr engine::Color kInk{0.15f, 0.15f, 0.15f, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void SetLabel(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get()) l->setText(text);
}

bool ButtonJapanese() {
  return MainManager::GetLanguageIsJapanese(true);
}

}  // namespace

// ---- one row

void GiftIndex::BindMethods(engine::MethodTable& t) {
  // The name the row's own button sends; see Build.
  t.Bind("OnClick", &GiftIndex::OnClick);
}

// Makes a complete row in code, for the template as well as for each present. Texts and icon stay
// blank until CreateIndex fills them in.
GiftIndex* GiftIndex::Build(engine::Engine& e, engine::Transform* parent, const std::string& name) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* row = node->AddComponent<GiftIndex>();
  auto* t = &node->transform();
  row->background =
      ui.Sprite(t, {.name = "Background", .sprite = "gift_frame", .size = {460, 96}, .depth = 20});
  // The sprite name starts empty, and CreateIndex reads a name still empty after its lookup as a
  // reward that cannot be shown.
  row->icon = ui.Sprite(
      t, {.name = "Icon", .sprite = "", .pos = {-185, 6, 0}, .size = {60, 60}, .depth = 21});
  row->getCountLabel = ui.Label(t, {.name = "Count",
                                    .pos = {-185, -32, 0},
                                    .fontSize = 18,
                                    .width = 70,
                                    .depth = 22,
                                    .color = kInk});
  row->textLabel = ui.Label(t, {.name = "Message",
                                .pos = {-20, 18, 0},
                                .fontSize = 18,
                                .width = 250,
                                .depth = 21,
                                .color = kInk});
  row->insertTimeLabel = ui.Label(t, {.name = "Insert Time",
                                      .pos = {-20, -20, 0},
                                      .fontSize = 14,
                                      .width = 250,
                                      .depth = 21,
                                      .color = kGrey});
  row->getTimeLabel = ui.Label(t, {.name = "Get Time",
                                   .pos = {-20, -36, 0},
                                   .fontSize = 14,
                                   .width = 250,
                                   .depth = 21,
                                   .color = kGrey});
  // The target is the row's own node, so a tap reaches the row that holds this present's id.
  engine::GameObject* button = ui.Button(t, {.name = "Get Button",
                                             .sprite = "button_get",
                                             .pos = {170, 0, 0},
                                             .size = {100, 56},
                                             .depth = 22,
                                             .target = node,
                                             .method = "OnClick",
                                             .caption = ButtonJapanese() ? "受け取る" : "Get"});
  row->getButton = button;
  return row;
}

void GiftIndex::OnClick() {
  GetGift();
}

// Asks the server for this row's present. The present flag is raised at the first tap and turns
// later ones away, so one row does not send two requests; it is lowered once the grant is saved.
void GiftIndex::GetGift() {
  if (present) return;
  present = true;
  // Written down before the request leaves: a crash after the server's answer is settled later.
  if (!GiftLedger::Asked({id, presentType, elementId, elementVolume})) return;
  // Switching tabs destroys and rebuilds rows, so the callbacks hold a handle. If the row is gone
  // when the reply comes, the ledger still lists the present as asked, and ResumePendingGifts
  // settles it at a later start.
  auto h = engine::Handle<GiftIndex>(this);
  jsonOperation = JsonManager::Create(
      URL::Main() + "/user/requestPresentItem",
      [h](JsonOperation& o) {
        GiftIndex* row = h.Get();
        if (!row) return;
        row->ApplyReceived(o.GetJson<GiftRecords::Received>());
      },
      [h](JsonOperation& o) {
        GiftIndex* row = h.Get();
        // A reply that came whole but is no record (a page, a cut body):
        // the server has answered, so its history says what happened.
        // Without an answer the present stays asked for the next opening.
        if (row && o.webCall && o.webCall->done() && o.webCall->error().empty())
          row->ApplyReceived(nullptr);
      },
      nullptr, {Post::DeviceID, Global::deviceId, "present_id", std::to_string(id)});
  if (jsonOperation) jsonOperation->Start();
}

// Sorts an answer into three cases: a clear hand-over is granted, a clear refusal is forgotten,
// and the rest, null included, is checked against the history. A hand-over must be complete, name
// this row's id and carry a positive amount. For row 7, a reply about present 8 or with an amount
// of 0 is therefore not granted from here.
void GiftIndex::ApplyReceived(const GiftRecords::Received* reply) {
  // The server's explicit hand-over of this very present, with what it handed over.
  if (reply && reply->result == 1 && reply->eof && reply->present && reply->present->id == id &&
      reply->present->elementVolume > 0) {
    const auto& p = *reply->present;
    // Kind and amount come from the reply, not from the row. When the ledger refuses or cannot
    // save, the row keeps its look, so it never shows as received without a saved grant.
    if (!GiftLedger::Grant({id, p.presentType, p.elementId, p.elementVolume})) return;
    Hide();
    present = false;
    return;
  }
  // The server's plain refusal (received already, not this player's): nothing to grant.
  if (reply && reply->IsRefusal()) {
    GiftLedger::Forget(id);
    return;
  }
  // A reply garbled on its way may hide a present the server has already marked received.
  Debug::LogWarning("the answer for present " + std::to_string(id) +
                    " is unclear; it is checked against the gift history");
  SettleAgainstHistory();
}

// Fetches the history to decide this one present, after an answer that was neither yes nor no. The
// ledger entry stays as asked until the history has been read.
void GiftIndex::SettleAgainstHistory() {
  auto h = engine::Handle<GiftIndex>(this);
  // Copied, because the row may be destroyed before the reply arrives and the present must be
  // settled all the same.
  int presentId = id;
  jsonOperation =
      JsonManager::Create(URL::Main() + "/user/requestPresentHistory",
                          [h, presentId](JsonOperation& o) {
                            auto* history = o.GetJson<GiftRecords::Data>();
                            if (!history)
                              return;  // still asked: the next opening of the box settles it
                            // Runs before the row is looked up: settling needs only the ledger and
                            // the id.
                            GiftWinodw::SettleFromHistory(*history, presentId);
                            GiftIndex* row = h.Get();
                            // The ledger is asked for the outcome, as settling returns none. A
                            // present that was forgotten or is still undecided leaves the row
                            // unchanged.
                            if (row && GiftLedger::Granted(presentId)) {
                              row->Hide();
                              row->present = false;
                            }
                          },
                          {Post::DeviceID, Global::deviceId});
  if (jsonOperation) jsonOperation->Start();
}

// Turns the row into a received one: greyed, without its button, and with getFlag set so that
// Update no longer counts it as waiting. History rows get the same look from here. The handle is
// emptied after the destroy, so a second call does no harm.
void GiftIndex::Hide() {
  if (engine::UISprite* s = icon.Get()) s->color = kGrey;
  if (engine::UISprite* s = background.Get()) s->color = kGrey;
  if (engine::GameObject* b = getButton.Get()) Velmora::Basic::SceneNode::Destroy(b);
  getButton = {};
  getFlag = true;
}

// ---- the window

void GiftWinodw::BindMethods(engine::MethodTable& t) {
  // These names are used as button targets in AddGiftBox: the header's button and the two tabs.
  t.Bind("ClickOpenButton", &GiftWinodw::ClickOpenButton);
  t.Bind("GetList", &GiftWinodw::GetList);
  t.Bind("GetHistory", &GiftWinodw::GetHistory);
}

// Runs once the scene is wired. Presents left open by an earlier run are taken up first, then the
// gift list is fetched.
void GiftWinodw::Start() {
  if (GiftIndex* t = indexOriginal.Get(); t && t->gameObject().activeSelf())
    t->gameObject().SetActive(false);
  // Recorded before any scrolling, as the place ResetPanel returns to whenever the tab changes.
  if (engine::UIPanel* p = draggablePanel.Get()) {
    draggablePanelDefaultPosition = p->gameObject().transform().localPosition;
    draggablePanelDefaultClipOffset = p->clipOffset;
  }
  ResumePendingGifts();
  GetList();
}

// Keeps the header's mark lit while at least one listed present has not been received. With three
// rows and two received it stays on; the third turns it off.
void GiftWinodw::Update() {
  // An empty list says nothing about waiting presents, since it is also empty while a request is
  // under way, so the mark is left as GetListSuccess set it.
  if (indexList.empty()) return;
  bool waiting = std::any_of(indexList.begin(), indexList.end(),
                             [](auto& h) { return h.Get() && !h->getFlag; });
  if (engine::GameObject* n = newLabel.Get(); n && n->activeSelf() != waiting)
    n->SetActive(waiting);
}

void GiftWinodw::SetTabLabels() {
  bool jp = ButtonJapanese();
  SetLabel(giftTabLabel, jp ? "プレゼント" : "GIFT");
  SetLabel(recordTabLabel, jp ? "りれき" : "RECORD");
}

// The tab words are set at each opening, so they follow the language of the moment. GetList
// returns at once if the gift tab is already chosen; from the record tab it switches back and
// fetches anew.
void GiftWinodw::ClickOpenButton() {
  SetTabLabels();
  if (MessageWindow* w = messageWindow.Get()) w->setOpenFlag(true);
  GetList();
}

// Position and clip offset together make up the scroll state. Restoring only one would leave the
// rows shifted against the visible area.
void GiftWinodw::ResetPanel() {
  if (engine::UIPanel* p = draggablePanel.Get()) {
    p->gameObject().transform().localPosition = draggablePanelDefaultPosition;
    p->clipOffset = draggablePanelDefaultClipOffset;
  }
}

// The list must end up empty as well: CreateIndex places each new row by the list's size, so
// leftover handles would push the new rows down.
void GiftWinodw::DestroyRows(std::vector<engine::Handle<GiftIndex>>& list) {
  for (auto& h : list)
    if (GiftIndex* r = h.Get()) Velmora::Basic::SceneNode::Destroy(&r->gameObject());
  list.clear();
}

// Only hides the other tab's rows. They are destroyed when their own tab is fetched again.
void GiftWinodw::HideIndexList(std::vector<engine::Handle<GiftIndex>>& list) {
  for (auto& h : list)
    if (GiftIndex* r = h.Get()) r->gameObject().SetActive(false);
}

// Takes the wanted state of both lines at once, so showing one cannot leave the other on.
void GiftWinodw::ShowEmptyLines(bool gift, bool history) {
  for (auto [line, on] : {std::pair{emptyGiftLine.Get(), gift}, {emptyHistoryLine.Get(), history}})
    if (line && line->activeSelf() != on) line->SetActive(on);
}

// Switches to the gift tab and fetches its list. historyFlag is true while the record tab is
// chosen, so a tap on the tab already shown does nothing. The flag changes first because
// ChangeTabColor reads it.
void GiftWinodw::GetList() {
  if (!historyFlag) return;
  historyFlag = false;
  ChangeTabColor();
  // Neither line shows while loading; only a reply can tell that a list is empty.
  ShowEmptyLines(false, false);
  DestroyRows(indexList);
  ResetPanel();
  HideIndexList(indexHistoryList);
  auto h = engine::Handle<GiftWinodw>(this);
  jsonOperation = JsonManager::Create(URL::Main() + "/user/requestPresentList",
                                      [h](JsonOperation& o) {
                                        if (GiftWinodw* w = h.Get()) w->GetListSuccess(o);
                                      },
                                      {Post::DeviceID, Global::deviceId});
  if (jsonOperation) jsonOperation->Start();
}

void GiftWinodw::GetListSuccess(JsonOperation& op) {
  auto* reply = op.GetJson<GiftRecords::Data>();
  if (!reply) return;
  const GiftRecords::Data& data = *reply;
  CreateIndex(data, indexList);
  // The reply may come after a switch to the record tab, so the flag is read again before the
  // empty line is shown.
  ShowEmptyLines(!historyFlag && indexList.empty(), false);
  // A present not yet received has no time of receipt to show, so that label is cleared.
  for (auto& h : indexList)
    if (GiftIndex* r = h.Get()) SetLabel(r->getTimeLabel, "");
  // Set here because Update skips an empty list and would leave an old mark lit.
  if (engine::GameObject* n = newLabel.Get()) n->SetActive(!indexList.empty());
  if (!indexList.empty()) engine().preferences().SetInt(PresentIconActiveKey, 1);
}

// The mirror of GetList: same order of steps, with the flag and the two row lists swapped.
void GiftWinodw::GetHistory() {
  if (historyFlag) return;
  historyFlag = true;
  ChangeTabColor();
  ShowEmptyLines(false, false);
  DestroyRows(indexHistoryList);
  ResetPanel();
  HideIndexList(indexList);
  auto h = engine::Handle<GiftWinodw>(this);
  jsonOperation = JsonManager::Create(URL::Main() + "/user/requestPresentHistory",
                                      [h](JsonOperation& o) {
                                        if (GiftWinodw* w = h.Get()) w->GetHistorySuccess(o);
                                      },
                                      {Post::DeviceID, Global::deviceId});
  if (jsonOperation) jsonOperation->Start();
}

void GiftWinodw::GetHistorySuccess(JsonOperation& op) {
  auto* reply = op.GetJson<GiftRecords::Data>();
  if (!reply) return;
  const GiftRecords::Data& data = *reply;
  CreateIndex(data, indexHistoryList);
  ShowEmptyLines(false, historyFlag && indexHistoryList.empty());
  // Everything in the history has been received, so each row loses its button and keeps the time
  // of receipt instead of the time it was sent.
  for (auto& h : indexHistoryList) {
    if (GiftIndex* r = h.Get()) {
      r->Hide();
      SetLabel(r->insertTimeLabel, "");
    }
  }
}

// Appends one row per present to the given list, each built under the template's parent. Without a
// template or a list in the reply nothing is added, and the caller then sees an empty list.
void GiftWinodw::CreateIndex(const GiftRecords::Data& data,
                             std::vector<engine::Handle<GiftIndex>>& list) {
  GiftIndex* original = indexOriginal.Get();
  if (!original || !data.present_list) return;
  engine::Transform& t = original->gameObject().transform();
  for (const auto& p : *data.present_list) {
    // A skipped entry leaves no gap, because the offset below counts the rows made and not the
    // entries read. With a null between two presents, the second still sits one step under the
    // first.
    if (!p) continue;
    GiftIndex* row = GiftIndex::Build(engine(), t.parent(), original->gameObject().name);
    auto& rt = row->gameObject().transform();
    rt.localScale = t.localScale;
    rt.localPosition = t.localPosition;
    rt.localPosition.y -= rowStep * static_cast<float>(list.size());
    row->gameObject().SetActive(true);
    SetLabel(row->textLabel, p->userMessage);
    SetLabel(row->insertTimeLabel, p->insertDatetime);
    SetLabel(row->getTimeLabel, p->presentGetTime);
    // GetGift writes these four values to the ledger and sends the id, so they must describe the
    // same present as the texts above.
    row->id = p->id;
    row->presentType = p->presentType;
    row->elementId = p->elementId;
    row->elementVolume = p->elementVolume;
    SetLabel(row->getCountLabel, std::to_string(p->elementVolume));
    if (engine::UISprite* icon = row->icon.Get()) {
      // The server's type number is used directly as the shop's category, here as in the grant, so
      // picture and reward follow the same numbering.
      auto category = static_cast<BuyDiamondWindow::Category>(p->presentType);
      BuyDiamondWindow::SetSpriteName(icon, category, p->elementId);
      if (icon->spriteName.empty()) {
        // A reward this client cannot show cannot be received either.
        BuyDiamondWindow::NotSupport(icon, row->textLabel.Get());
        // Without the button OnClick cannot be sent from this row. The handle is cleared so that
        // Hide finds nothing left to destroy.
        if (engine::GameObject* b = row->getButton.Get()) Velmora::Basic::SceneNode::Destroy(b);
        row->getButton = {};
      }
    }
    list.emplace_back(row);
  }
}

// White for the chosen tab, grey for the other. The lambda is generic because it takes handles to
// sprites and to labels.
void GiftWinodw::ChangeTabColor() {
  bool gift = !historyFlag;
  auto tint = [](auto& h, bool on) {
    if (auto* w = h.Get()) w->color = on ? engine::Color::White() : kGrey;
  };
  tint(giftTabSprite, gift);
  tint(giftTabLabel, gift);
  tint(recordTabSprite, !gift);
  tint(recordTabLabel, !gift);
}

// Settles presents that were asked for but never decided, for example because the game closed
// before the answer came. With none pending no request is sent.
void GiftWinodw::ResumePendingGifts() {
  // Without the device id the server's history is not this player's: it waits for a later start.
  if (Global::deviceId.empty() || GiftLedger::Pending().empty()) return;
  auto h = engine::Handle<GiftWinodw>(this);
  auto op = JsonManager::Create(URL::Main() + "/user/requestPresentHistory",
                                [h](JsonOperation& o) {
                                  if (GiftWinodw* w = h.Get())
                                    if (auto* data = o.GetJson<GiftRecords::Data>())
                                      w->ApplyPendingHistory(*data);
                                },
                                {Post::DeviceID, Global::deviceId});
  if (op) op->Start();
}

void GiftWinodw::ApplyPendingHistory(const GiftRecords::Data& history) {
  // Without an id, every pending present is settled.
  SettleFromHistory(history, std::nullopt);
}

// Decides pending presents by the server's history, granting what the history says was handed
// over. With 4, 5 and 6 pending and a history holding 4 with an amount of 20 and 5 with 0, present
// 4 is granted as 20, 5 stays asked, and 6 is forgotten because the server never handed it over.
void GiftWinodw::SettleFromHistory(const GiftRecords::Data& history, std::optional<int> onlyId) {
  // A reply without a list proves nothing. Read as an empty history, it would have the pending
  // presents forgotten.
  if (!history.present_list) return;
  // Pending returns a list of its own, so the grants and deletions below can change the table
  // during the loop.
  for (const GiftReward& pending : GiftLedger::Pending()) {
    if (onlyId && pending.presentId != *onlyId) continue;
    const GiftRecords::Present* handedOver = nullptr;
    // The loop does not stop at a match, so if an id appears twice the later entry counts.
    for (const auto& p : *history.present_list)
      if (p && p->id == pending.presentId) handedOver = &*p;
    if (handedOver && handedOver->elementVolume > 0)
      GiftLedger::Grant({pending.presentId, handedOver->presentType, handedOver->elementId,
                         handedOver->elementVolume});
    else if (!handedOver)
      GiftLedger::Forget(pending.presentId);
  }
}
