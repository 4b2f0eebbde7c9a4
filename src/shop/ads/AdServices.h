#pragma once
// The adverts of the run as the shell, the title and the stage use them: the ad manager (kept
// across loads, with the older request layer's host its table request needs), the special
// interstitial the app manager shows on screen changes, the install-referrer interstitial and
// its flow, the result interstitial of a stage and the title's exit dialogs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shop/ads/AdController.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class AdControllTime;
class MainManager;

namespace shop {

// The reply of the referrer request: the referrer types that get the referrer advert.
struct AdReferrerType {
  struct ReferrerTypeList {
    int referrerType = 0;
    template <class V>
    void Fields(V& v) {
      v("referrerType", referrerType);
    }
  };
  std::optional<std::vector<std::optional<ReferrerTypeList>>> referrerTypeList;
  template <class V>
  void Fields(V& v) {
    v("referrerTypeList", referrerTypeList);
  }
};

class AdServices {
 public:
  using Done = std::function<void(bool)>;
  using AdController = Zorvan::Android::Ad::AdController;

  static constexpr const char* kManagerName = "AdManager";
  static constexpr const char* kSpecialAdName = "Special Ad";
  static constexpr const char* kReferrerAdName = "Referrer Interstitial";
  static constexpr const char* kResultAdName = "Result Interstitial";

  // Makes the kept objects once per engine: the manager, the two run-long slots and the
  // install referrer.
  static void EnsureRunObjects(engine::Engine& e);

  // The app manager's two slots: the special interstitial and the referrer's.
  static void FillAdSlots(MainManager& manager);
  static bool AdTableLoaded();

  // The app manager's install-referrer flow: ask the server at once when the receiver already
  // knows the type, else when it reports one; the first listed type that matches plays the
  // referrer interstitial.
  static void SetUpReferrerAd();
  static void LoadAdReffereType(int referrerType);
  static void ApplyReferrerTypes(const AdReferrerType* reply);

  // A stage's result interstitial: loaded when the stage starts, shown after the result.
  static void LoadResultAd();
  static void ShowResultAd(Done result);

  // The title's exit dialogs: the plain one (with its advert placement) and the one that
  // follows the referrer advert, whose middle button opens the advertised page.
  struct ExitDialogs {
    engine::GameObject* plain = nullptr;
    engine::GameObject* referrer = nullptr;
  };
  static ExitDialogs AddTitleExitDialogs(engine::Engine& e, engine::Transform* parent);
  // The title's opener of its own interstitial.
  static void AddTitleAdOpener(engine::Engine& e, engine::Transform* parent);
  // The title's banner: loaded with the screen, shown a while after it starts, closed on the
  // back key (`AdControllTime`).
  static AdControllTime* AddTitleBanner(engine::Engine& e, engine::Transform* parent);

  static AdController* Slot(const char* name);
};

}  // namespace shop
