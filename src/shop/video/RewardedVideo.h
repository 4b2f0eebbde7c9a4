#pragma once
// Rewarded videos. `AdmobVideoMediationManager` keeps one video loaded through the rewarded-video
// plug-in ("com.velmora.ad.RewardedVideo": "load", "isLoaded", "show"; it answers its manager
// by name with "OnRewarded" when a video was watched to the end and "OnClosed" when it went)
// and runs the reward action it was given, once, for a watched video only. The action is held
// with its owner's handle: an owner gone before the answer is never called. The owner hears
// "VideoPlay" (true) when its video starts and "VideoPlay" (false) when it has gone.
//
// The desktop plug-in shows an advert of the game's own in the window: a countdown popup with a
// skip button. Watching to the end rewards; a skip closes without a reward.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ResetForTests.h"

class AdmobVideoMediationManager : public engine::Behaviour<AdmobVideoMediationManager> {
 public:
  static constexpr const char* PluginClassName = "com.velmora.ad.RewardedVideo";
  // The countdown of the desktop advert, seconds.
  static inline float DesktopAdSeconds = 5;
  static inline engine::ResetForTests resetAdSeconds_{[] { DesktopAdSeconds = 5; }};

  std::string adUnitId = "fizzmelt-rewarded";
  bool firstLoad = false;
  // The action of the next reward, run once for a watched video (see SetAction).
  std::function<void()> rewardedAction;

  static void BindMethods(engine::MethodTable& t);
  void Load();
  void RequestLoadAd();
  // `owner` must still exist when the reward comes, or the action is dropped.
  void SetAction(engine::Handle<engine::GameObject> owner, std::function<void()> action);
  bool IsLoaded() const;
  // Shows the video when one is loaded; false (nothing shown) otherwise.
  bool Show();
  void OnRewarded(const std::string& unit);
  void OnAdClosed(const std::string& unit);
  // The object whose action waits for the next reward (none when no action is set).
  engine::GameObject* owner() const { return rewardedAction ? owner_.Get() : nullptr; }

  // The one manager of the run, made and kept on first use.
  static AdmobVideoMediationManager* Shared(engine::Engine& e);

 private:
  engine::Handle<engine::GameObject> owner_;
  // The owner of the video on screen, told when it has gone.
  engine::Handle<engine::GameObject> playing_;
  bool showing_ = false;
};

namespace shop {
void RegisterDesktopRewardedVideoPlugin();
}
