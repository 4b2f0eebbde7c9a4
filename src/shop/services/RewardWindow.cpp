#include "shop/services/RewardWindow.h"

#include <algorithm>
#include <charconv>

#include "data/FormPoster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Preferences.h"
#include "engine/Task.h"
#include "engine/Texture2D.h"
#include "engine/UIButton.h"
#include "engine/UITexture.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/UserData.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shop/services/Promotion.h"
#include "shopcore/BuyDiamondWindow.h"

FormPoster* SaveDataPoster();

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
constexpr const char* kPackage = "com.velmora.fizzmelt";

std::optional<size_t> Index(const std::string& text, size_t size) {
  size_t i = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), i);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || i >= size) return std::nullopt;
  return i;
}

bool InJapan() {
  return Global::country == "JP";
}

// The thank-you text of one reward, from the window's two tables.
std::string ThanksText(int diamonds, bool jp) {
  return jp ? "インストール\nありがとうございました\nダイヤモンドを" + std::to_string(diamonds) +
                  "つプレゼント"
            : "Thankyou Install\nPresents " + std::string(diamonds == 5 ? "five" : "three") +
                  " Diamond";
}

// The picture of one row, once it has arrived; a row gone by then is left alone.
engine::Task FetchIcon(std::string location, engine::Handle<engine::UITexture> target) {
  auto transfer = Velmora::SceneScript::More::Promotion::Get(location);
  while (!transfer->done()) co_await engine::NextFrame();
  auto picture = transfer->error().empty() ? engine::Texture2D::Decode(transfer->bytes()) : nullptr;
  if (!picture) {
    Debug::Log("アイコンの取得に失敗しました。");
    co_return;
  }
  if (engine::UITexture* t = target.Get()) t->mainTexture = picture;
}

}  // namespace

std::string RewardWindow::IconLocation(const std::string& iconPath) {
  const std::string& base = Velmora::SceneScript::More::Promotion::BaseLocation();
  if (iconPath.empty() || base.empty()) return "";
  std::string path = iconPath;
  if (path.rfind(base, 0) == 0) {
    path = path.substr(base.size());
  } else if (path.find("://") != std::string::npos || path.rfind("//", 0) == 0) {
    Debug::LogWarning("an app icon outside the promotion host is not fetched");
    return "";
  }
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  // Plain names below the base: no way up, no query, no other separator.
  if (path.empty() || path.find_first_of("\\?#%") != std::string::npos) return "";
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return "";
    at = end + 1;
  }
  return base + path;
}

void RewardWindow::Start() {
  for (auto& b : rewardButtonList)
    if (auto* o = b.Get()) o->SetActive(false);
  if (!InJapan()) {
    if (auto* l = title.Get()) l->setText("How to get");
    if (auto* l = description.Get())
      l->setText(
          "After starting application first time,\npress the Get button on this page\nto "
          "receive reward.\nIt takes few minutes to reflect reward in game.");
    if (auto* l = rewardZerotext.Get()) l->setText("Currently no application can use this.");
  }
  if (checkOnStart) InitNewFlg();
}

std::string RewardWindow::ServerUrl(const std::string& operation) {
  return ServerLocation::BaseUrl() + "/ZqvReward/rest/user/" + operation;
}

void RewardWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("InitReward", &RewardWindow::InitReward);
  t.Bind("InitNewFlg", &RewardWindow::InitNewFlg);
  t.Bind("GoMarket", &RewardWindow::GoMarket);
  t.Bind("GetReword", &RewardWindow::GetReword);
}

std::string RewardWindow::DeviceId() const {
  return Global::deviceId;
}

void RewardWindow::InitReward() {
  engine::Handle<RewardWindow> h(this);
  auto op =
      JsonManager::Create(ServerUrl("get_appli_list"),
                          [h](JsonOperation& o) {
                            auto* w = h.Get();
                            auto* list = o.GetJson<RewardList>();
                            if (w && list) w->ShowList(*list);
                          },
                          nullptr, nullptr, {"device_id", DeviceId(), "package_name", kPackage});
  if (op) op->Start();
}

void RewardWindow::ShowList(const RewardList& list) {
  rewardList = list;
  for (auto& r : rows)
    if (auto* g = r.Get()) engine().Destroy(g);
  rows.clear();
  const shell::UiBuilder ui{engine()};
  engine::GameObject* parent = rowParent.Get();
  const bool jp = InJapan();
  if (auto* zero = rewardBoxZero.Get()) zero->SetActive(list.app_list.empty());
  for (size_t j = 0; parent && j < list.app_list.size(); ++j) {
    const Reward& a = list.app_list[j];
    const bool installed = !a.install_date.empty();
    const int push = std::clamp(a.push_type, 1, 2);
    engine::GameObject* row =
        ui.Node(&parent->transform(), {.name = "Reward Row " + std::to_string(j),
                                       .pos = {0, -100.0f * static_cast<float>(j), 0}});
    ui.Sprite(&row->transform(),
              {.name = "Row Frame", .sprite = "reward_index", .size = {470, 90}, .depth = 705});
    ui.Sprite(&row->transform(), {.name = "Icon Back",
                                  .sprite = "icon_app",
                                  .pos = {-190, 0, 0},
                                  .size = {64, 64},
                                  .depth = 706});
    engine::GameObject* iconObject =
        ui.Node(&row->transform(), {.name = "Icon", .pos = {-190, 0, 0}});
    iconObject->layer = row->layer;
    auto* icon = iconObject->AddComponent<engine::UITexture>();
    icon->SetDimensions(64, 64);
    icon->depth = 707;
    if (std::string at = IconLocation(a.icon_path); !at.empty())
      StartTask(FetchIcon(at, engine::Handle<engine::UITexture>(icon)));
    ui.Label(&row->transform(), {.name = "Name",
                                 .text = jp ? a.name_jp : a.name_en,
                                 .pos = {-30, 22, 0},
                                 .fontSize = 22,
                                 .width = 240,
                                 .depth = 710});
    ui.Label(&row->transform(), {.name = "Description",
                                 .text = jp ? a.desc_jp : a.desc_en,
                                 .pos = {-30, -4, 0},
                                 .fontSize = 15,
                                 .width = 240,
                                 .depth = 710});
    ui.Label(&row->transform(), {.name = "Reward",
                                 .text = installed ? ""
                                                   : (jp ? "ダイヤモンド " : "Diamond ") +
                                                         std::to_string(Diamonds(push)),
                                 .pos = {-30, -28, 0},
                                 .fontSize = 16,
                                 .width = 240,
                                 .depth = 710});
    engine::GameObject* b =
        ui.Button(&row->transform(), {.name = "Row Button",
                                      .sprite = "button_small",
                                      .pos = {170, 0, 0},
                                      .size = {110, 50},
                                      .depth = 711,
                                      .target = &gameObject(),
                                      .method = installed ? "GetReword" : "GoMarket",
                                      .caption = installed ? "Get" : (jp ? "ストア" : "Store")});
    if (auto* button = b->GetComponent<engine::UIButton>(); button && !button->onClick.empty())
      button->onClick.back().arg = std::to_string(j);
    rows.push_back(row);
  }
  if (auto* w = rewardWindow.Get()) w->Open();
}

void RewardWindow::GoMarket(const std::string& index) {
  auto i = Index(index, rewardList.app_list.size());
  if (!i) return;
  const Reward& a = rewardList.app_list[*i];
  shell::ExternalUrl::OpenSecure(a.market_url);
  SendAction("10000", a.app_id);
}

void RewardWindow::GetReword(const std::string& index) {
  auto i = Index(index, rewardList.app_list.size());
  if (!i) return;
  const Reward& a = rewardList.app_list[*i];
  engine::Handle<RewardWindow> h(this);
  auto op =
      JsonManager::Create(ServerUrl("submit_reward"),
                          [h](JsonOperation& o) {
                            auto* w = h.Get();
                            auto* c = o.GetJson<Claimed>();
                            // Only a confirmed claim rewards; "already claimed" or an unreadable
                            // reply do not.
                            if (!w || !c || !c->claimed) return;
                            if (auto text = w->RewordSuccess(c->push_type, c->app_id))
                              w->ShowThanks(*text);
                            w->ShowList(w->rewardList);
                          },
                          nullptr, nullptr, {"device_id", DeviceId(), "package_name", a.pckg_name});
  if (op) op->Start();
}

void RewardWindow::InitNewFlg() {
  engine::Handle<RewardWindow> h(this);
  auto op =
      JsonManager::Create(ServerUrl("check_new_status"),
                          [h](JsonOperation& o) {
                            auto* w = h.Get();
                            auto* f = o.GetJson<NewFlg>();
                            if (w && f) w->NewFlgSuccess(*f);
                          },
                          nullptr, nullptr, {"device_id", DeviceId(), "package_name", kPackage});
  if (op) op->Start();
}

void RewardWindow::NewFlgSuccess(const NewFlg& flag) {
  // Nothing listed: the window has nothing to offer and stays out of sight.
  if (flag.list_size <= 0) return;
  for (auto& b : rewardButtonList)
    if (auto* o = b.Get()) o->SetActive(true);
  for (auto& l : newLogoList)
    if (auto* o = l.Get()) o->SetActive(flag.status);
  engine::Handle<RewardWindow> h(this);
  auto claim =
      JsonManager::Create(ServerUrl("submit_reward_all"),
                          [h](JsonOperation& c) {
                            auto* w = h.Get();
                            auto* r = c.GetJson<RewardFlg>();
                            if (!w || !r || !r->status) return;
                            // One popup names every reward of the claim.
                            std::string text;
                            for (const auto& g : r->reward_list)
                              if (auto t = w->RewordSuccess(g.push_type, g.app_id, true))
                                text += (text.empty() ? "" : "\n\n") + *t;
                            if (!text.empty()) w->ShowThanks(text);
                          },
                          nullptr, nullptr, {"device_id", DeviceId(), "package_name", kPackage});
  if (claim) claim->Start();
}

std::optional<std::string> RewardWindow::RewordSuccess(int pushType, int appId, bool byCountry) {
  const int diamonds = Diamonds(std::clamp(pushType, 1, 2));
  if (!BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, diamonds, 0, false))
    return std::nullopt;
  SendAction("10001", appId);
  SetRewardCount();
  return ThanksText(diamonds, byCountry ? InJapan() : MainManager::GetLanguageIsJapanese(false));
}

void RewardWindow::ShowThanks(const std::string& text) {
  if (auto* l = messageLabel.Get()) l->setText(text);
  if (auto* w = messageWindow.Get()) w->Open();
}

void RewardWindow::SendAction(const char* category, int appId) {
  if (auto* poster = SaveDataPoster())
    poster->PostForm("/history/insertUserAction",
                     {"device_id", Global::deviceId, "action_state01", std::to_string(appId),
                      "action_category", category, "app_ver", "1"},
                     nullptr, nullptr);
}

void RewardWindow::SetRewardCount() {
  auto& prefs = engine().preferences();
  int count = prefs.GetInt(RewardCountKey, 0) + 1;
  prefs.SetInt(RewardCountKey, count);
  prefs.Save();
  if (auto* poster = SaveDataPoster())
    poster->PostForm("/user/updateUserStatus",
                     {"country_code", Global::country, "device_id", Global::deviceId,
                      "user_state06", std::to_string(count)},
                     nullptr, nullptr);
}

namespace shop {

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
                                .pos = {0, 245, 0},
                                .fontSize = 28,
                                .width = 480,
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
  zero->SetActive(false);
  ui.Button(content, {.name = "Reward Close",
                      .sprite = "button_close",
                      .pos = {0, -240, 0},
                      .size = {140, 56},
                      .depth = depth + 3,
                      .target = &list->gameObject(),
                      .method = "Close",
                      .caption = "OK"});
  MessageWindow* thanks = ui.TextPopup(
      &node->transform(), {.name = "Reward Thanks", .size = {420, 260}, .depth = depth + 20});
  w->messageWindow = thanks;
  w->messageLabel = thanks->textMesh;
  ui.Sprite(&thanks->gameObject().transform(), {.name = "Reward Thanks Diamond",
                                                .sprite = "diamond",
                                                .pos = {0, -10, 0},
                                                .size = {48, 48},
                                                .depth = depth + 21});
  ui.Button(&thanks->gameObject().transform(), {.name = "Reward Thanks OK",
                                                .sprite = "button_ok",
                                                .pos = {0, -80, 0},
                                                .size = {140, 56},
                                                .depth = depth + 22,
                                                .target = &thanks->gameObject(),
                                                .method = "Close",
                                                .caption = "OK"});
  return w;
}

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
  window->rewardButtonList.push_back(b);
  window->newLogoList.push_back(mark);
  window->checkOnStart = true;
  b->SetActive(false);
  return b;
}

}  // namespace shop
