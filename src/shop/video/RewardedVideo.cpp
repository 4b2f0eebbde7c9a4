/*
 * Plays a rewarded video and runs the reward's action, with a countdown on screen standing in for
 * the video on the desktop. An owner calls SetAction and then Show; the manager reaches the plugin
 * by its class name, and the plugin answers to the manager's object name. A watched video answers
 * OnRewarded and then OnClosed, a skipped one OnClosed alone. Closing ends the showing state,
 * drops the action and asks for the next advert.
 */
#include "shop/video/RewardedVideo.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PluginBridge.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/WindowStack.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"

namespace {

constexpr const char* kManagerName = "Rewarded Video Manager";

// The desktop advert: counts down, then rewards; the skip closes it without a reward.
class VideoCountdown : public engine::Behaviour<VideoCountdown> {
 public:
  // The object name passed to "show", to which both answers are sent.
  std::string manager;
  float left = 5;
  engine::Handle<engine::UILabel> label;
  static void BindMethods(engine::MethodTable& t) { t.Bind("Skip", &VideoCountdown::Skip); }
  void Update() override {
    // Unscaled time lets the countdown run on while the game's own time is slowed or stopped.
    left -= engine().time().unscaledDeltaTime();
    bool jp = MainManager::GetLanguageIsJapanese(false);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is out. The max
    // keeps a last frame that overshoots from showing a negative number.
    int seconds = static_cast<int>(std::ceil(std::max(left, 0.0f)));
    if (auto* l = label.Get())
      l->setText(jp ? "ふぃずめると　おすすめ動画\nあと" + std::to_string(seconds) + "秒"
                    : "Fizzmelt video\n" + std::to_string(seconds) + " s left");
    if (left > 0) return;
    Finish(true);
  }
  void Skip() { Finish(false); }
  bool finished() const { return done_; }

 private:
  // OnRewarded has to go out before OnClosed: OnAdClosed drops the reward's action, so the other
  // order would lose the reward.
  void Finish(bool watched) {
    // Running out and skipping both end here, and only the first of them counts; a later call
    // sends no second answer.
    if (done_) return;
    done_ = true;
    if (watched) engine::PluginBridge::Answer(manager, "OnRewarded", "");
    engine::PluginBridge::Answer(manager, "OnClosed", "");
    engine().Destroy(&gameObject());
  }
  bool done_ = false;
};

class DesktopVideoClass : public engine::PluginClass {
 public:
  engine::PluginResult CallStatic(const std::string& method,
                                  const engine::PluginArgs& args) override {
    if (method == "load") return engine::PluginValue{true};
    // Ready whenever no advert is open, since there is nothing to download.
    if (method == "isLoaded") return engine::PluginValue{!open_.Get()};
    if (method != "show" || args.empty()) return std::nullopt;
    const auto* manager = std::get_if<std::string>(&args[0]);
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!manager || !e || open_.Get()) return engine::PluginValue{false};
    // Over the whole app as a phone's video would be: above the app's touch filter, which
    // holds the game's touches while the video plays.
    engine::GameObject* overlay = e->FindIncludingInactive("Shell Overlay");
    // Any other root is searched for only when there is no overlay; an overlay without a root
    // component makes the call answer false.
    engine::UIRoot* root =
        overlay ? overlay->GetComponent<engine::UIRoot>() : e->FindObjectOfType<engine::UIRoot>();
    if (!root) return engine::PluginValue{false};
    const int depth = overlay ? 970 : 900;
    const shell::UiBuilder ui{*e};
    engine::GameObject* popup =
        ui.Blocker(&root->transform(), {.name = "Video Advert", .depth = depth, .alpha = 0.85f});
    popup->SetActive(true);
    auto* c = popup->AddComponent<VideoCountdown>();
    c->manager = *manager;
    c->left = AdmobVideoMediationManager::DesktopAdSeconds;
    c->label = ui.Label(&popup->transform(), {.name = "Video Advert Text",
                                              .pos = {0, 60, 0},
                                              .fontSize = 30,
                                              .width = 520,
                                              .depth = depth + 1,
                                              .color = engine::Color{1, 1, 1, 1}});
    ui.Button(&popup->transform(),
              {.name = "Video Advert Skip",
               .sprite = "button_small",
               .pos = {0, -120, 0},
               .size = {160, 56},
               .depth = depth + 2,
               .target = popup,
               .method = "Skip",
               .caption = MainManager::GetLanguageIsJapanese(false) ? "スキップ" : "Skip"});
    // The handle goes empty once Finish has had the popup destroyed, which makes the next advert
    // possible without a reset.
    open_ = popup;
    // The top window while it plays: drawn above the window that started it, the only one
    // that takes a touch, and the back key skips it.
    engine::Handle<VideoCountdown> countdown(c);
    engine::WindowStack::Window window;
    window.owner = popup;
    // Asking finished() as well closes the entry from the moment Finish runs, whether or not the
    // object is already gone.
    window.isOpen = [countdown] { return countdown.Get() && !countdown.Get()->finished(); };
    // Closing goes through Skip, so the manager still gets its OnClosed and lets go of the owner.
    window.close = [countdown] {
      if (VideoCountdown* v = countdown.Get()) v->Skip();
    };
    e->Service<engine::WindowStack>().Push(std::move(window));
    return engine::PluginValue{true};
  }
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs&) override { return nullptr; }

 private:
  engine::Handle<engine::GameObject> open_;
};

}  // namespace

void AdmobVideoMediationManager::BindMethods(engine::MethodTable& t) {
  // These are the names the plugin answers with; note that "OnClosed" leads to OnAdClosed.
  t.Bind("OnRewarded", &AdmobVideoMediationManager::OnRewarded);
  t.Bind("OnClosed", &AdmobVideoMediationManager::OnAdClosed);
}

// Gives the existing manager or makes one that survives scene loads and asks for its first advert
// at once.
AdmobVideoMediationManager* AdmobVideoMediationManager::Shared(engine::Engine& e) {
  if (auto* m = e.FindObjectOfType<AdmobVideoMediationManager>(true)) return m;
  engine::GameObject* o = e.CreateObject(kManagerName);
  e.KeepAcrossLoads(o);
  auto* m = o->AddComponent<AdmobVideoMediationManager>();
  m->Load();
  return m;
}

void AdmobVideoMediationManager::Load() {
  if (firstLoad) return;
  firstLoad = true;
  RequestLoadAd();
}

void AdmobVideoMediationManager::RequestLoadAd() {
  if (auto plugin = engine::PluginBridge::GetClass(PluginClassName))
    engine::PluginBridge::CallStatic(plugin.get(), "load", {adUnitId});
}

// The action lasts for one video: OnAdClosed clears it, so it has to be set again before each
// Show.
void AdmobVideoMediationManager::SetAction(engine::Handle<engine::GameObject> owner,
                                           std::function<void()> action) {
  owner_ = owner;
  rewardedAction = std::move(action);
}

// A missing plugin or a call without an answer counts as not loaded.
bool AdmobVideoMediationManager::IsLoaded() const {
  auto plugin = engine::PluginBridge::GetClass(PluginClassName);
  return plugin && engine::PluginBridge::CallStaticAs<bool>(plugin.get(), "isLoaded", {adUnitId})
                       .value_or(false);
}

bool AdmobVideoMediationManager::Show() {
  if (showing_ || !IsLoaded()) return false;
  auto plugin = engine::PluginBridge::GetClass(PluginClassName);
  // The owner holds the touches first, so the video comes on top of that hold.
  engine::Handle<engine::GameObject> owner = owner_;
  if (engine::GameObject* o = owner.Get()) o->SendMessage("VideoPlay", true);
  // Passes this object's own name, so that the plugin's answers come back here.
  showing_ = engine::PluginBridge::CallStaticAs<bool>(plugin.get(), "show", {gameObject().name})
                 .value_or(false);
  // The owner is remembered only for a video that really started; after a refusal the hold sent
  // above is taken back at once.
  if (showing_)
    playing_ = owner;
  else if (engine::GameObject* o = owner.Get())
    o->SendMessage("VideoPlay", false);
  return showing_;
}

void AdmobVideoMediationManager::OnRewarded(const std::string&) {
  if (!showing_) return;
  // The action is taken out before it runs, so a second OnRewarded for the same video finds
  // nothing to run.
  auto action = std::move(rewardedAction);
  rewardedAction = nullptr;
  // One reward per shown video, and only to an owner that is still there.
  if (action && owner_.Get()) action();
}

void AdmobVideoMediationManager::OnAdClosed(const std::string&) {
  showing_ = false;
  rewardedAction = nullptr;
  // Uses playing_ and not owner_, because SetAction may have named another owner while the video
  // ran, and the hold must be released on the object that received it.
  engine::Handle<engine::GameObject> played = playing_;
  playing_ = {};
  if (engine::GameObject* o = played.Get()) o->SendMessage("VideoPlay", false);
  RequestLoadAd();
}

namespace shop {
void RegisterDesktopRewardedVideoPlugin() {
  engine::PluginBridge::Register(AdmobVideoMediationManager::PluginClassName,
                                 std::make_shared<DesktopVideoClass>());
}
}  // namespace shop
