#pragma once
// One row of the install-reward window: a promoted app with its icon, name and description, and
// its one button: the store page while the app is not installed ("GoMarket"), "Get" once it is
// ("GetReword"). A claim the reward server confirms grants 3 or 5 diamonds through the central
// grant, opens the thank-you popup, is reported to the game server and counted in the
// preferences. The window's hidden template row also claims the rewards of a claim-all.
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}
class MessageWindow;
class RewardWindow;
class TouchMessage;

class RewardBox : public engine::Behaviour<RewardBox> {
 public:
  static constexpr const char* RewardCountKey = "RewardCount";
  static constexpr const char* GetRewordListURL = "/ZqvReward/rest/user/submit_reward";

  // The texts by reward kind (push type 1: 3 diamonds, 2: 5 diamonds).
  using Texts = std::array<const char*, 2>;
  static constexpr Texts RewardTitle_jp{"ダイヤモンド", "ダイヤモンド"};
  static constexpr Texts RewardLabel_jp{"3", "5"};
  static constexpr Texts RewardTitle_en{"Diamond", "Diamond"};
  static constexpr Texts RewardLabel_en{"3", "5"};
  static constexpr Texts MessageTitle_jp{"インストール\nありがとうございました",
                                         "インストール\nありがとうございました"};
  static constexpr Texts MessageLabel_jp{"ダイヤモンドを3つプレゼント",
                                         "ダイヤモンドを5つプレゼント"};
  static constexpr Texts MessageTitle_en{"Thankyou Install", "Thankyou Install"};
  static constexpr Texts MessageLabel_en{"Presents three Diamond", "Presents five Diamond"};
  static constexpr Texts MessageSpriteName{"diamond", "diamond"};

  engine::Handle<engine::UILabel> name, description, install_Data, buttonTitle, rewardNumLabel,
      rewardTitleLabel;
  // Shown in the button's place once the app's reward was received.
  engine::Handle<engine::UILabel> receivedLabel;
  std::string market_URL, package_name;
  int push_type = 1;
  int app_id = 0;
  // The row's tap: its first send object names the handler.
  engine::Handle<TouchMessage> touchMessage;
  // The app's icon.
  engine::Handle<engine::UITexture> renderer;
  engine::Handle<RewardWindow> rewardWindow;
  // Closed before the store opens.
  engine::Handle<MessageWindow> window;
  // The thank-you popup.
  engine::Handle<engine::UILabel> massageWindowTitle, massageWindowLabel;
  engine::Handle<engine::UISprite> massageWindowSprite;
  engine::Handle<MessageWindow> massageWindow;
  // A claim is out: a second tap waits for its answer.
  bool claiming = false;

  static void BindMethods(engine::MethodTable& t);
  void GoMarket();
  void GetReword();
  // One reward the server granted: the diamonds, the popup's texts (in the language setting's
  // words, or the device country's with `byCountry`), the report and the count. Answers the
  // popup's line, none when the grant failed.
  std::optional<std::string> RewordSuccess(int pushType, int appId, bool byCountry = false);
  // A failed claim gives nothing; the row may be tapped again.
  static void RewordFailed(Velmora::SceneScript::WebCall::Json::JsonOperation&) {}
  void SetRewardCount();

  // Diamonds of a reward kind; kinds outside 1..2 count as the nearest.
  static int Kind(int pushType);
  static int Diamonds(int pushType) { return Kind(pushType) == 2 ? 5 : 3; }

 private:
  void SendAction(const char* category, int appId);
};
