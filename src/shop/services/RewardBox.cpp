/*
 * Carries out the two taps of a reward row: GoMarket opens the store page, and GetReword sends a
 * claim to the reward server. A confirmed claim goes through RewordSuccess, which grants the
 * diamonds first and only then shows the popup, reports the action and raises the count. The
 * claiming flag allows one request at a time and is lowered by the callbacks, which hold the row
 * by handle because it may be gone when the answer comes.
 */
#include "shop/services/RewardBox.h"

#include <algorithm>

#include "data/FormPoster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/services/RewardWindow.h"
#include "shopcore/BuyDiamondWindow.h"

// Both users skip their report when this answers null; the reward itself does not depend on it.
FormPoster* SaveDataPoster();

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::JsonOperation;

}  // namespace

void RewardBox::BindMethods(engine::MethodTable& t) {
  t.Bind("GoMarket", &RewardBox::GoMarket);
  t.Bind("GetReword", &RewardBox::GetReword);
}

// The result less one indexes the two-entry text arrays, so it has to stay within 1 and 2: type 0
// counts as 1, type 7 as 2.
int RewardBox::Kind(int pushType) {
  return std::clamp(pushType, 1, 2);
}

void RewardBox::GoMarket() {
  shell::ExternalUrl::OpenSecure(market_URL);
  if (MessageWindow* w = window.Get()) w->Close();
  SendAction("10000", app_id);
}

void RewardBox::GetReword() {
  if (claiming) return;
  engine::Handle<RewardBox> self(this);
  auto done = [self](JsonOperation& o) {
    RewardBox* b = self.Get();
    if (!b) return;
    // Lowered before any of the early returns, so that a refused or unreadable answer leaves the
    // row ready for another tap.
    b->claiming = false;
    auto* c = o.GetJson<RewardWindow::Claimed>();
    RewardWindow* w = b->rewardWindow.Get();
    // Only a confirmed claim rewards; "already claimed" or an unreadable reply do not.
    if (!c) return;
    if (!c->claimed) {
      // Refused: the list is asked again, so the row shows what the server holds (received,
      // most often, by the claim of every waiting reward) rather than a Get that does nothing.
      if (w) w->InitReward();
      return;
    }
    // Copied while the row still exists; after the rebuild below, neither b nor its fields may be
    // used.
    const int appId = b->app_id;
    b->RewordSuccess(c->push_type, c->app_id);
    // The rows are rebuilt from the list the window holds; this row goes with them.
    if (w) {
      // The entry is marked first, because RewardSuccess rebuilds the rows from that same list and
      // would otherwise offer the reward again.
      w->MarkClaimed(appId);
      w->RewardSuccess(w->rewardList);
    }
  };
  // RewordFailed does nothing, so after a failed claim it is left to this callback to lower the
  // flag.
  auto ended = [self](JsonOperation&) {
    if (RewardBox* b = self.Get()) b->claiming = false;
  };
  auto op =
      JsonManager::Create(ServerLocation::BaseUrl() + GetRewordListURL, done, RewordFailed, ended,
                          {"device_id", Global::deviceId, "package_name", package_name});
  if (!op) return;
  // Set only once the operation exists, and before Start: an answer arriving during Start would
  // otherwise lower the flag first and leave it raised for good.
  claiming = true;
  op->Start();
}

std::optional<std::string> RewardBox::RewordSuccess(int pushType, int appId, bool byCountry) {
  const int kind = Kind(pushType);
  // A failed grant ends here, without popup, report or count. Push type 2 grants 5 diamonds and
  // uses the texts at index 1.
  if (!BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, Diamonds(kind), 0, false))
    return std::nullopt;
  const bool jp = byCountry ? Global::country == "JP" : MainManager::GetLanguageIsJapanese(false);
  const size_t i = static_cast<size_t>(kind - 1);
  const std::string line = jp ? MessageLabel_jp[i] : MessageLabel_en[i];
  if (auto* l = massageWindowTitle.Get()) l->setText(jp ? MessageTitle_jp[i] : MessageTitle_en[i]);
  if (auto* l = massageWindowLabel.Get()) l->setText(line);
  if (auto* s = massageWindowSprite.Get()) s->spriteName = MessageSpriteName[i];
  if (MessageWindow* w = massageWindow.Get()) w->Open();
  SendAction("10001", appId);
  SetRewardCount();
  return line;
}

void RewardBox::SetRewardCount() {
  auto& prefs = engine().preferences();
  const int count = prefs.GetInt(RewardCountKey, 0) + 1;
  // The new total is saved on the device first and then sent as a whole, not as a step of one, so
  // a lost report is made up for by the next one that arrives.
  prefs.SetInt(RewardCountKey, count);
  prefs.Save();
  if (auto* poster = SaveDataPoster())
    poster->PostForm("/user/updateUserStatus",
                     {"country_code", Global::country, "device_id", Global::deviceId,
                      "user_state06", std::to_string(count)},
                     nullptr, nullptr);
}

// GoMarket reports "10000" and RewordSuccess "10001". Both callbacks are null, so the outcome of
// the post is not followed.
void RewardBox::SendAction(const char* category, int appId) {
  if (auto* poster = SaveDataPoster())
    poster->PostForm("/history/insertUserAction",
                     {"device_id", Global::deviceId, "action_state01", std::to_string(appId),
                      "action_category", category, "app_ver", "1"},
                     nullptr, nullptr);
}
