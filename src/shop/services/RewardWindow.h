#pragma once
// The install-reward window: the maker's promoted apps from the reward server, one `RewardBox`
// row each (a store link for an app not installed yet, "Get" for an installed one, a received
// mark once its reward was had), and the claim of every waiting reward at once. Diamonds are
// granted (through the central grant) only for a reply in which the server confirms the claim,
// which it marks claimed in the same transaction: a second claim of one app grants nothing. Each
// reward is counted in the preferences ("RewardCount") and reported to the game server.
//
// The map checks for waiting rewards when it starts: the window's button is shown only while
// the reward server lists apps, and rewards waiting for this device are claimed at once. The
// window's texts are English outside Japan; the app icons come from the promotion host (the
// settings' base location) and from nowhere else.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"

class MessageWindow;
class RewardBox;
namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

class RewardWindow : public engine::Behaviour<RewardWindow> {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  static constexpr const char* GetRewardListURL = "/ZqvReward/rest/user/get_appli_list";
  static constexpr const char* GetNewFlgURL = "/ZqvReward/rest/user/check_new_status";
  static constexpr const char* SubmitRewardAll = "/ZqvReward/rest/user/submit_reward_all";

  struct Reward {
    int app_id = 0;
    std::string name_jp, name_en, desc_jp, desc_en, icon_path, market_url;
    int push_type = 1;
    std::string install_date, pckg_name;
    // The reward of this install was received on this device.
    bool claimed = false;
    template <class V>
    void Fields(V& v) {
      v("app_id", app_id), v("name_jp", name_jp), v("name_en", name_en), v("desc_jp", desc_jp);
      v("desc_en", desc_en), v("icon_path", icon_path), v("market_url", market_url);
      v("push_type", push_type), v("install_date", install_date), v("pckg_name", pckg_name);
      v("claimed", claimed);
    }
  };
  struct RewardList {
    std::vector<Reward> app_list;
    template <class V>
    void Fields(V& v) {
      v("app_list", app_list);
    }
  };
  struct NewFlg {
    bool status = false;
    int list_size = 0;
    template <class V>
    void Fields(V& v) {
      v("status", status), v("list_size", list_size);
    }
  };
  struct Granted {
    int app_id = 0;
    int push_type = 1;
    template <class V>
    void Fields(V& v) {
      v("app_id", app_id), v("push_type", push_type);
    }
  };
  struct RewardFlg {
    bool status = false;
    std::vector<Granted> reward_list;
    template <class V>
    void Fields(V& v) {
      v("status", status), v("reward_list", reward_list);
    }
  };
  struct Claimed {
    bool claimed = false;
    int app_id = 0;
    int push_type = 1;
    template <class V>
    void Fields(V& v) {
      v("claimed", claimed), v("app_id", app_id), v("push_type", push_type);
    }
  };

  // ---- scene references
  engine::Handle<MessageWindow> rewardWindow, messageWindow;
  engine::Handle<engine::UILabel> title, description, rewardZerotext;
  // The hidden template row: every row is a copy of its look, and it claims a claim-all's
  // rewards (its popup is the thank-you popup).
  engine::Handle<RewardBox> rewardBox;
  // Shown when no app is listed.
  engine::Handle<engine::GameObject> rewardBoxZero;
  // Shown only once the reward server lists apps (the map's button to the window).
  std::vector<engine::Handle<engine::GameObject>> rewardButtonList;
  // Marks of new rewards, shown when the check says there are some.
  std::vector<engine::Handle<engine::GameObject>> newLogoList;
  // The rows are made under this node.
  engine::Handle<engine::GameObject> rowParent;
  // Asks for waiting rewards as soon as the window starts (the map's window does).
  bool checkOnStart = false;

  // ---- run-time values
  RewardList rewardList;
  std::vector<engine::Handle<RewardBox>> rewardBoxList;

  void Start() override;
  static void BindMethods(engine::MethodTable& t);
  void InitReward();
  void InitNewFlg();
  // The app list: the old rows go, one row per app is made and the window opens.
  void RewardSuccess(const RewardList& list);
  // A claim-all's rewards, each granted once by the template row; one popup names them all.
  void RewardSuccess2(const RewardFlg& granted);
  // Marks an app's reward received in the list the rows are rebuilt from.
  void MarkClaimed(int appId);
  // The requests' failures change nothing: the list or the claim is asked again next time.
  static void RewardFailed(JsonOperation&) {}
  static void NewFlgFailed(JsonOperation&) {}
  static void RewardFailed2(JsonOperation&) {}
  static std::string ServerUrl(const std::string& location);
  // Where an app's icon is fetched: below the promotion host's base location only (a path
  // relative to it, or a location that begins with it); "" for anything else.
  static std::string IconLocation(const std::string& iconPath);

 private:
  RewardBox* MakeRow(size_t j, const Reward& app);
  void NewFlgSuccess(const NewFlg& flag);
  std::string DeviceId() const;
};

namespace shop {
RewardWindow* AddRewardWindow(engine::Engine& e, engine::Transform* parent, int depth);
// The button at `at` that opens the window, shown once the reward server lists apps, with its
// mark of new rewards; the window checks for waiting rewards when it starts.
engine::GameObject* AddRewardWindowButton(engine::Engine& e, engine::Transform* parent,
                                          RewardWindow* window, engine::Vector3 at);
}  // namespace shop
