/*
 * Lists promoted apps with the reward for installing each, and pays out the rewards that are
 * waiting. A press on the map's button sends InitReward; its reply reaches RewardSuccess, which
 * remakes the rows through MakeRow and opens the popup. Start can also run InitNewFlg, and a reply
 * that lists apps reveals the button and leads straight to a claim of everything waiting, paid by
 * RewardSuccess2 through the hidden template row. Both paths meet in rewardList, where MarkClaimed
 * notes what was received. Replies and pictures arrive later, so they hold handles and not raw
 * pointers.
 */
#include "shop/services/RewardWindow.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Task.h"
#include "engine/Texture2D.h"
#include "engine/UITexture.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/UserData.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"
#include "shop/services/Promotion.h"
#include "shop/services/RewardBox.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
constexpr const char* kPackage = "com.velmora.fizzmelt";

// Goes by the country, while the caption of the map's button goes by MainManager's language check.
bool InJapan() {
  return Global::country == "JP";
}

// The picture of one row, once it has arrived; a row gone by then is left alone.
engine::Task FetchIcon(std::string location, engine::Handle<engine::UITexture> target) {
  // The location is a by-value parameter, so the coroutine keeps its own copy after the string in
  // MakeRow has gone.
  auto transfer = Velmora::SceneScript::More::Promotion::Get(location);
  while (!transfer->done()) co_await engine::NextFrame();
  // A failed transfer is not decoded, so a bad download and bytes that do not decode both end as a
  // null picture and share the log line below.
  auto picture = transfer->error().empty() ? engine::Texture2D::Decode(transfer->bytes()) : nullptr;
  if (!picture) {
    Debug::Log("アイコンの取得に失敗しました。");
    co_return;
  }
  // The handle is resolved only after the last wait: RewardSuccess may have destroyed the row
  // meanwhile, and a pointer taken earlier would dangle.
  if (engine::UITexture* t = target.Get()) t->mainTexture = picture;
}

// Depths of a reward row inside the reward window: the frame, the icon's back and the icon, the
// words, the button and its caption.
constexpr int kRowDepth = 705;
// The icon's back and the icon take 706 and 707, so the words start clear of them; the button's
// caption ends the range at 712.
constexpr int kRowTextDepth = 710;
constexpr int kRowButtonDepth = 711;

// The row's frame and the app's icon (its picture arrives later).
engine::UITexture* AddRowIcon(const shell::UiBuilder& ui, engine::Transform* t,
                              engine::GameObject* node) {
  ui.Sprite(t,
            {.name = "Row Frame", .sprite = "reward_index", .size = {470, 90}, .depth = kRowDepth});
  ui.Sprite(t, {.name = "Icon Back",
                .sprite = "icon_app",
                .pos = {-190, 0, 0},
                .size = {64, 64},
                .depth = kRowDepth + 1});
  engine::GameObject* iconObject = ui.Node(t, {.name = "Icon", .pos = {-190, 0, 0}});
  iconObject->layer = node->layer;
  auto* icon = iconObject->AddComponent<engine::UITexture>();
  icon->SetDimensions(64, 64);
  // One above the icon's back, so the picture covers the back once FetchIcon sets it.
  icon->depth = kRowDepth + 2;
  return icon;
}

// The app's name and description, and the reward an install earns.
void AddRowWords(const shell::UiBuilder& ui, engine::Transform* t, RewardBox* row,
                 const RewardWindow::Reward& a, bool jp, bool installed) {
  row->name = ui.Label(t, {.name = "Name",
                           .text = jp ? a.name_jp : a.name_en,
                           .pos = {-30, 22, 0},
                           .fontSize = 22,
                           .width = 240,
                           .depth = kRowTextDepth});
  row->description = ui.Label(t, {.name = "Description",
                                  .text = jp ? a.desc_jp : a.desc_en,
                                  .pos = {-30, -4, 0},
                                  .fontSize = 15,
                                  .width = 240,
                                  .depth = kRowTextDepth});
  // The install date is kept for the claim; the row does not print it.
  row->install_Data =
      ui.Label(t, {.name = "Install Date", .text = a.install_date, .depth = kRowTextDepth});
  row->install_Data->gameObject().SetActive(false);
  // Kind counts from 1 and the text tables from 0, so kind 1 reads entry 0 and kind 2 reads entry
  // 1. The row's push_type must be set before this call, as MakeRow does.
  const size_t kind = static_cast<size_t>(RewardBox::Kind(row->push_type) - 1);
  // Only an app still to be installed advertises what it earns; for an installed one the title and
  // the number are made with empty texts.
  row->rewardTitleLabel = ui.Label(t, {.name = "Reward Title",
                                       .text = installed ? ""
                                                         : (jp ? RewardBox::RewardTitle_jp[kind]
                                                               : RewardBox::RewardTitle_en[kind]),
                                       .pos = {-60, -28, 0},
                                       .fontSize = 16,
                                       .width = 180,
                                       .depth = kRowTextDepth});
  row->rewardNumLabel = ui.Label(t, {.name = "Reward Num",
                                     .text = installed ? ""
                                                       : (jp ? RewardBox::RewardLabel_jp[kind]
                                                             : RewardBox::RewardLabel_en[kind]),
                                     .pos = {60, -28, 0},
                                     .fontSize = 16,
                                     .width = 40,
                                     .depth = kRowTextDepth});
}

// The one button: "Get" for an installed app, the store (its own picture) for another. An app
// whose reward was received has no button: the row says it was received, as a reached and claimed
// achievement says so, in the button's place.
void AddRowButton(const shell::UiBuilder& ui, engine::Transform* t, engine::GameObject* node,
                  RewardBox* row, bool installed, bool claimed, bool jp) {
  // The press is addressed to the row's node as OnClick. The TouchMessage added to that node below
  // names the one message that follows, sent to the same node: GetReword for an installed app,
  // GoMarket for another.
  engine::GameObject* b =
      ui.Button(t, {.name = "Row Button",
                    .sprite = installed ? "button_small" : "reward_store_button",
                    .pos = {170, 0, 0},
                    .size = {110, 50},
                    .depth = kRowButtonDepth,
                    .target = node,
                    .method = "OnClick"});
  auto* touch = node->AddComponent<TouchMessage>();
  touch->sendObjects.emplace_back(node, installed ? "GetReword" : "GoMarket");
  row->touchMessage = touch;
  // The label is made even when it has no text, for a store button or a claimed row, so
  // buttonTitle is set on each row built here.
  row->buttonTitle = ui.Label(&b->transform(), {.name = "Row Button Label",
                                                .text = installed && !claimed ? "Get" : "",
                                                .fontSize = 24,
                                                .width = 100,
                                                .depth = kRowButtonDepth + 1});
  // A little left of the button's middle: the Japanese words are wider than the button.
  row->receivedLabel = ui.Label(t, {.name = "Received",
                                    .text = jp ? "受け取り済み" : "Received",
                                    .pos = {160, 0, 0},
                                    .fontSize = 20,
                                    .width = 130,
                                    .depth = kRowButtonDepth,
                                    .color = engine::Color{0.2f, 0.55f, 0.25f, 1}});
  // Both objects exist in each row and exactly one of the two is active. MakeRow passes claimed as
  // true only for an installed app, so a store button is not hidden here.
  b->SetActive(!claimed);
  row->receivedLabel->gameObject().SetActive(claimed);
}

}  // namespace

// Reduces the path to the part below the base, checks that part and puts the base back in front.
// With a base of "B/", both "icons/a.png" and "B/icons/a.png" give "B/icons/a.png", while
// "icons/../a.png" gives "". The base has to end with a slash, as LocationsFor makes it: the two
// are joined with nothing between them, and without the slash a sibling whose name merely starts
// like the base would pass the prefix test.
std::string RewardWindow::IconLocation(const std::string& iconPath) {
  const std::string& base = Velmora::SceneScript::More::Promotion::BaseLocation();
  // An empty base has to stop here, because it would count as a prefix of any path and the test
  // for other hosts below would never run.
  if (iconPath.empty() || base.empty()) return "";
  std::string path = iconPath;
  // A search backwards from position 0 can match only at the very start, so this asks whether the
  // path begins with the base. The rest then passes the same checks as a relative path.
  if (path.rfind(base, 0) == 0) {
    path = path.substr(base.size());
  } else if (path.find("://") != std::string::npos || path.rfind("//", 0) == 0) {
    // Reached by "://" anywhere or by a leading "//", either of which can name another host. A
    // single leading slash is accepted and stripped below.
    Debug::LogWarning("an app icon outside the promotion host is not fetched");
    return "";
  }
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  // Plain names below the base: no way up, no query, no other separator.
  if (path.empty() || path.find_first_of("\\?#%") != std::string::npos) return "";
  // The loop runs while at <= size, so that a trailing slash yields a last, empty part. For "a/"
  // the first part ends at 1, at becomes 2, which equals the size, and the empty part found there
  // refuses the path. For "a.png" end is 5, at becomes 6 and the loop ends.
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(at, end - at);
    // An empty part means a doubled or trailing slash. The dots are refused only as whole parts,
    // so a name such as "a..b.png" passes.
    if (part.empty() || part == "." || part == "..") return "";
    at = end + 1;
  }
  return base + path;
}

// Puts the window into its waiting state. The template row is hidden here because AddRewardWindow
// does not do it, and the map's button stays hidden until NewFlgSuccess shows it.
void RewardWindow::Start() {
  for (auto& b : rewardButtonList)
    if (auto* o = b.Get()) o->SetActive(false);
  if (auto* t = rewardBox.Get()) t->gameObject().SetActive(false);
  if (!InJapan()) {
    if (auto* l = title.Get()) l->setText("How to get");
    if (auto* l = description.Get())
      l->setText(
          "After starting application first time,\npress the Get button on this page\nto "
          "receive reward.\nIt takes few minutes to reflect reward in game.");
    if (auto* l = rewardZerotext.Get()) l->setText("Currently no application can use this.");
  }
  // The flag must be set before Start runs. AddRewardWindowButton sets it, so a window built
  // without that button makes no check here unless someone else sets the flag.
  if (checkOnStart) InitNewFlg();
}

// Nothing is put between the two parts, so a location brings its own leading slash, as the route
// constants do.
std::string RewardWindow::ServerUrl(const std::string& location) {
  return ServerLocation::BaseUrl() + location;
}

// InitReward is reached by its name: the map's button carries it as a string, so a rename has to
// change both places.
void RewardWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("InitReward", &RewardWindow::InitReward);
  t.Bind("InitNewFlg", &RewardWindow::InitNewFlg);
}

std::string RewardWindow::DeviceId() const {
  return Global::deviceId;
}

// Only asks for the list. The window opens in RewardSuccess, so a request that fails leaves it
// closed.
void RewardWindow::InitReward() {
  engine::Handle<RewardWindow> h(this);
  auto op = JsonManager::Create(ServerUrl(GetRewardListURL),
                                [h](JsonOperation& o) {
                                  // The window may be destroyed while the request is out, hence
                                  // the handle. A reply that yields no list is dropped by the same
                                  // test and leaves the old rows standing.
                                  auto* w = h.Get();
                                  auto* list = o.GetJson<RewardList>();
                                  if (w && list) w->RewardSuccess(*list);
                                },
                                RewardFailed, nullptr,
                                {"device_id", DeviceId(), "package_name", kPackage});
  if (op) op->Start();
}

void RewardWindow::RewardSuccess(const RewardList& list) {
  // A copy first: a row's claim rebuilds from the window's own list.
  RewardList apps = list;
  // The window keeps the list after the reply has gone, because MarkClaimed writes its marks
  // there.
  rewardList = apps;
  for (auto& r : rewardBoxList)
    if (RewardBox* b = r.Get()) engine().Destroy(&b->gameObject());
  // The template row is not in this list, so it outlives each rebuild and can serve as the model
  // for the new rows.
  rewardBoxList.clear();
  if (auto* zero = rewardBoxZero.Get()) zero->SetActive(apps.app_list.empty());
  for (size_t j = 0; j < apps.app_list.size(); ++j)
    if (RewardBox* row = MakeRow(j, apps.app_list[j])) rewardBoxList.push_back(row);
  if (auto* w = rewardWindow.Get()) w->Open();
}

// Builds one row from an app's data, the template supplying its height and the shared popup. Gives
// null, and so no row, when the template or the parent node is gone. The row's own fields are
// filled before the Add helpers run, since AddRowWords reads push_type from the row.
RewardBox* RewardWindow::MakeRow(size_t j, const Reward& a) {
  RewardBox* model = rewardBox.Get();
  engine::GameObject* parent = rowParent.Get();
  if (!model || !parent) return nullptr;
  const bool jp = InJapan();
  // The install date is the only sign of an install used here: a date gives the "Get" row, an
  // empty one the store row.
  const bool installed = !a.install_date.empty();
  const shell::UiBuilder ui{engine()};
  const engine::Vector3 at = model->transform().localPosition;
  // Each row sits 100 below the one before it. The frame is 90 high, which leaves a gap of 10.
  engine::GameObject* node =
      ui.Node(&parent->transform(), {.name = "Reward Row " + std::to_string(j),
                                     .pos = {0, at.y - 100.0f * static_cast<float>(j), 0}});
  auto* row = node->AddComponent<RewardBox>();
  row->rewardWindow = this;
  // The popup, its title, label and sprite are shared with the template and not made anew, so what
  // one row writes there replaces what another wrote.
  row->window = model->window;
  row->massageWindow = model->massageWindow;
  row->massageWindowTitle = model->massageWindowTitle;
  row->massageWindowLabel = model->massageWindowLabel;
  row->massageWindowSprite = model->massageWindowSprite;
  row->package_name = a.pckg_name;
  row->market_URL = a.market_url;
  row->app_id = a.app_id;
  // Larger types from the server are treated as 2: a 5 becomes 2, while 1 and 2 stay as they are.
  row->push_type = std::min(a.push_type, 2);
  engine::Transform* t = &node->transform();
  engine::UITexture* icon = AddRowIcon(ui, t, node);
  row->renderer = icon;
  // An empty location starts no download, and the icon's back is then all that shows.
  if (std::string where = IconLocation(a.icon_path); !where.empty())
    StartTask(FetchIcon(where, engine::Handle<engine::UITexture>(icon)));
  AddRowWords(ui, t, row, a, jp, installed);
  AddRowButton(ui, t, node, row, installed, installed && a.claimed, jp);
  return row;
}

// The first of two chained requests. This one only asks what is there; the claim goes out from
// NewFlgSuccess once the reply has come.
void RewardWindow::InitNewFlg() {
  engine::Handle<RewardWindow> h(this);
  auto op = JsonManager::Create(ServerUrl(GetNewFlgURL),
                                [h](JsonOperation& o) {
                                  auto* w = h.Get();
                                  auto* f = o.GetJson<NewFlg>();
                                  if (w && f) w->NewFlgSuccess(*f);
                                },
                                NewFlgFailed, nullptr,
                                {"device_id", DeviceId(), "package_name", kPackage});
  if (op) op->Start();
}

// The two fields decide different things: list_size whether the button appears and a claim is
// sent, status only whether the marks of new rewards show.
void RewardWindow::NewFlgSuccess(const NewFlg& flag) {
  // Nothing listed: the window has nothing to offer and stays out of sight.
  if (flag.list_size <= 0) return;
  for (auto& b : rewardButtonList)
    if (auto* o = b.Get()) o->SetActive(true);
  for (auto& l : newLogoList)
    if (auto* o = l.Get()) o->SetActive(flag.status);
  engine::Handle<RewardWindow> h(this);
  // The claim is sent whatever flag.status says, as the reply carries a status of its own.
  auto claim = JsonManager::Create(ServerUrl(SubmitRewardAll),
                                   [h](JsonOperation& c) {
                                     auto* w = h.Get();
                                     auto* r = c.GetJson<RewardFlg>();
                                     // A reply with a false status grants nothing, even if its
                                     // reward_list has entries.
                                     if (w && r && r->status) w->RewardSuccess2(*r);
                                   },
                                   RewardFailed2, nullptr,
                                   {"device_id", DeviceId(), "package_name", kPackage});
  if (claim) claim->Start();
}

// Marks each entry with this id, not just the first; an unknown id changes nothing. Before a first
// RewardSuccess has filled the list there is nothing to mark, and rows built later take the
// claimed value the server sends.
void RewardWindow::MarkClaimed(int appId) {
  for (auto& app : rewardList.app_list)
    if (app.app_id == appId) app.claimed = true;
}

void RewardWindow::RewardSuccess2(const RewardFlg& granted) {
  // The template does the granting and holds the popup's label, so it has to stay alive although
  // it is never shown as a row.
  RewardBox* box = rewardBox.Get();
  if (!box) return;
  std::string lines;
  for (const auto& g : granted.reward_list) {
    // Claimed on the server whatever the grant did: a row built later offers no second claim.
    MarkClaimed(g.app_id);
    // A grant that gives back no text adds no line. The line break goes in front of each line but
    // the first, so "A" and "B" become "A", a break and "B", with none at the end.
    if (auto line = box->RewordSuccess(g.push_type, g.app_id, true))
      lines += (lines.empty() ? "" : "\n") + *line;
  }
  // One popup names every reward of the claim.
  if (auto* l = box->massageWindowLabel.Get(); l && !lines.empty()) l->setText(lines);
}

namespace shop {

// Builds the list popup and, beside it under the same node, the thank-you popup. With a depth of
// 700 the list's own parts end at 703, the rows take their fixed 705 to 712 and the thank-you
// popup starts at 720, above both. The rows do not follow the depth passed in, so another value
// shifts the popups around them.
RewardWindow* AddRewardWindow(engine::Engine& e, engine::Transform* parent, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Reward Window"});
  auto* w = node->AddComponent<RewardWindow>();
  MessageWindow* list = ui.Popup(&node->transform(), {.name = "Reward List", .depth = depth});
  w->rewardWindow = list;
  engine::Transform* content = shell::PopupContent(list);
  ui.Sprite(
      content,
      {.name = "Reward Frame", .sprite = "dialog_frame", .size = {520, 560}, .depth = depth + 1});
  // The Japanese texts; Start puts the English ones outside Japan.
  w->title = ui.Label(content, {.name = "Reward Title",
                                .text = "ダイヤのもらいかた",
                                .pos = {0, 238, 0},
                                .fontSize = 28,
                                .width = 470,
                                .depth = depth + 2});
  // Three or four lines: the box grows to them, so the words keep their size.
  w->description = ui.Label(content, {.name = "Reward Description",
                                      .pos = {0, 170, 0},
                                      .fontSize = 17,
                                      .width = 480,
                                      .depth = depth + 2});
  w->description.Get()->overflow = engine::UILabel::Overflow::ResizeHeight;
  w->description.Get()->setText(
      "アプリをはじめて起動したあと、\nこのページの「Get」ボタンを"
      "おすとダイヤがもらえます。\nゲームに反映されるまで"
      "数分かかることがあります。");
  // With the template left at this node's origin, the first row is centred at a height of 60 in
  // the content and the second at -40.
  w->rowParent = ui.Node(content, {.name = "Reward Rows", .pos = {0, 60, 0}});
  engine::GameObject* zero = ui.Node(content, {.name = "Reward Zero"});
  w->rewardBoxZero = zero;
  w->rewardZerotext =
      ui.Label(&zero->transform(), {.name = "Reward Zero Text",
                                    .text = "現在ごりようできるアプリはありません。",
                                    .pos = {0, 0, 0},
                                    .fontSize = 20,
                                    .width = 480,
                                    .depth = depth + 2});
  // Hidden until RewardSuccess gets a list with no apps; each later list sets it again.
  zero->SetActive(false);
  ui.Button(content, {.name = "Reward Close",
                      .sprite = "button_close",
                      .pos = {0, -228, 0},
                      .size = {140, 56},
                      .depth = depth + 3,
                      .target = &list->gameObject(),
                      .method = "Close",
                      .caption = "OK",
                      .captionJp = shell::kOkJp});
  // The template row (hidden) and the thank-you popup it and every row open.
  engine::GameObject* model =
      ui.Node(w->rowParent.Get() ? &w->rowParent->transform() : content, {.name = "Reward Box"});
  auto* box = model->AddComponent<RewardBox>();
  // The template is given what a working row needs, because RewardSuccess2 grants through it and
  // MakeRow copies its popup fields. A popup field left unset here would be unset in each row too.
  box->rewardWindow = w;
  box->window = list;
  w->rewardBox = box;
  MessageWindow* thanks = ui.TextPopup(
      &node->transform(), {.name = "Reward Thanks", .size = {420, 300}, .depth = depth + 20});
  w->messageWindow = thanks;
  box->massageWindow = thanks;
  // The popup's own text serves as the title. The names of the rewards go to the separate label
  // made below, which RewardSuccess2 fills.
  box->massageWindowTitle = thanks->textMesh;
  engine::Transform* tt = &thanks->gameObject().transform();
  box->massageWindowSprite = ui.Sprite(tt, {.name = "Reward Thanks Sprite",
                                            .sprite = "diamond",
                                            .pos = {0, 10, 0},
                                            .size = {48, 48},
                                            .depth = depth + 21});
  box->massageWindowLabel = ui.Label(tt, {.name = "Reward Thanks Label",
                                          .pos = {0, -40, 0},
                                          .fontSize = 20,
                                          .width = 380,
                                          .depth = depth + 21});
  ui.Button(tt, {.name = "Reward Thanks OK",
                 .sprite = "button_ok",
                 .pos = {0, -105, 0},
                 .size = {140, 56},
                 .depth = depth + 22,
                 .target = &thanks->gameObject(),
                 .method = "Close",
                 .caption = "OK",
                 .captionJp = shell::kOkJp});
  return w;
}

// Call it before the window's Start runs, so that Start sees checkOnStart. The window is used at
// once and must not be null.
engine::GameObject* AddRewardWindowButton(engine::Engine& e, engine::Transform* parent,
                                          RewardWindow* window, engine::Vector3 at) {
  const shell::UiBuilder ui{e};
  const bool jp = MainManager::GetLanguageIsJapanese(true);
  engine::GameObject* b = ui.Button(parent, {.name = "Reward Window Button",
                                             .sprite = "button_small",
                                             .pos = at,
                                             .size = {110, 56},
                                             .depth = 60,
                                             .target = &window->gameObject(),
                                             .method = "InitReward",
                                             .caption = jp ? "無料ダイヤ" : "Free gems"});
  // The mark is a child of the button, so it can be seen only while the button is shown, whatever
  // its own state.
  engine::GameObject* mark = &ui.Sprite(&b->transform(), {.name = "New",
                                                          .sprite = "badge_disc",
                                                          .pos = {48, 22, 0},
                                                          .size = {26, 26},
                                                          .depth = 62})
                                  ->gameObject();
  ui.Label(&mark->transform(), {.name = "New Label",
                                .text = "!",
                                .fontSize = 18,
                                .width = 26,
                                .depth = 63,
                                .color = engine::Color{1, 1, 1, 1}});
  mark->SetActive(false);
  // NewFlgSuccess walks these two lists to show the button and set the mark; without the entries
  // both would stay hidden.
  window->rewardButtonList.push_back(b);
  window->newLogoList.push_back(mark);
  window->checkOnStart = true;
  b->SetActive(false);
  return b;
}

}  // namespace shop
