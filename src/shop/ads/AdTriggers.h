#pragma once
// Scene components that start an ad slot with no other code taking part: one shows its slot a
// while after it starts running (and closes it on the back key), the title's opener plays its
// slot once ads are allowed for the player and a table exists. The others carry no behaviour;
// scenes may hold them.
#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "shop/ads/AdController.h"

class AdControllTime : public engine::Behaviour<AdControllTime> {
 public:
  engine::Handle<Zorvan::Android::Ad::AdController> ad;
  float time = 0;  // seconds running; -1 once shown
  float adOpenTime = 2;

  void Update() override;
  double StepDueIn() const override {
    return time >= 0 ? std::max(0.0f, adOpenTime - time) : kNever;
  }
  void StopAd();
  static void BindMethods(engine::MethodTable& t);
};

class TitleAdOpner : public engine::Behaviour<TitleAdOpner> {
 public:
  engine::Handle<Zorvan::Android::Ad::AdController> adController;
  bool play = false;

  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

class AdmobAdScript : public engine::Behaviour<AdmobAdScript> {
 public:
  // Two ad-unit ids (settings) that nothing reads.
  static inline std::string AdMobMediationID;
  static inline std::string AdMobInterstitialID;
  static inline engine::ResetForTests resetIds_{[] {
    AdMobMediationID.clear();
    AdMobInterstitialID.clear();
  }};
};

class AdmobShowInterstitial : public engine::Behaviour<AdmobShowInterstitial> {};
class GameFeatAd : public engine::Behaviour<GameFeatAd> {};
