#include "shop/services/RewardWindow.h"

#include <charconv>

#include "data/FormPoster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/UIButton.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/UserData.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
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

}  // namespace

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
  bool jp = Global::country == "JP";
  for (size_t j = 0; parent && j < list.app_list.size(); ++j) {
    const Reward& a = list.app_list[j];
    const bool installed = !a.install_date.empty();
    const int push = std::clamp(a.push_type, 1, 2);
    engine::GameObject* row =
        ui.Node(&parent->transform(), {.name = "Reward Row " + std::to_string(j),
                                       .pos = {0, -100.0f * static_cast<float>(j), 0}});
    ui.Label(&row->transform(), {.name = "Name",
                                 .text = jp ? a.name_jp : a.name_en,
                                 .pos = {-60, 20, 0},
                                 .fontSize = 22,
                                 .width = 300,
                                 .depth = 710});
    ui.Label(&row->transform(), {.name = "Reward",
                                 .text = installed ? ""
                                                   : (jp ? "ダイヤモンド " : "Diamond ") +
                                                         std::to_string(Diamonds(push)),
                                 .pos = {-60, -15, 0},
                                 .fontSize = 18,
                                 .width = 300,
                                 .depth = 710});
    engine::GameObject* b =
        ui.Button(&row->transform(), {.name = "Row Button",
                                      .sprite = "button_small",
                                      .pos = {170, 0, 0},
                                      .size = {110, 50},
                                      .depth = 711,
                                      .target = &gameObject(),
                                      .method = installed ? "GetReword" : "GoMarket",
                                      .caption = installed ? "Get" : "Store"});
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
                            w->RewordSuccess(c->push_type, c->app_id);
                            w->ShowList(w->rewardList);
                          },
                          nullptr, nullptr, {"device_id", DeviceId(), "package_name", a.pckg_name});
  if (op) op->Start();
}

void RewardWindow::InitNewFlg() {
  engine::Handle<RewardWindow> h(this);
  auto op = JsonManager::Create(
      ServerUrl("check_new_status"),
      [h](JsonOperation& o) {
        auto* w = h.Get();
        auto* f = o.GetJson<NewFlg>();
        if (!w || !f) return;
        if (f->list_size <= 0 || !f->status) return;
        auto claim = JsonManager::Create(ServerUrl("submit_reward_all"),
                                         [h](JsonOperation& c) {
                                           auto* w2 = h.Get();
                                           auto* r = c.GetJson<RewardFlg>();
                                           if (!w2 || !r || !r->status) return;
                                           for (const auto& g : r->reward_list)
                                             w2->RewordSuccess(g.push_type, g.app_id);
                                         },
                                         nullptr, nullptr,
                                         {"device_id", w->DeviceId(), "package_name", kPackage});
        if (claim) claim->Start();
      },
      nullptr, nullptr, {"device_id", DeviceId(), "package_name", kPackage});
  if (op) op->Start();
}

void RewardWindow::RewordSuccess(int pushType, int appId) {
  const int diamonds = Diamonds(std::clamp(pushType, 1, 2));
  if (!BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, diamonds, 0, false)) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = messageLabel.Get())
    l->setText(jp ? "インストール\nありがとうございました\nダイヤモンドを" +
                        std::to_string(diamonds) + "つプレゼント"
                  : "Thankyou Install\nPresents " + std::string(diamonds == 5 ? "five" : "three") +
                        " Diamond");
  if (auto* w = messageWindow.Get()) w->Open();
  SendAction("10001", appId);
  SetRewardCount();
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
  w->rowParent = ui.Node(content, {.name = "Reward Rows", .pos = {0, 200, 0}});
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

}  // namespace shop
