/*
 * Both components poll in Update and start their slot once: AdControllTime after a delay,
 * TitleAdOpner when the table and the player's progress allow it.
 */
#include "shop/ads/AdTriggers.h"

#include "engine/Engine.h"
#include "shell/PlayerStore.h"
#include "shop/ads/AdManager.h"
#include "shopcore/DiamondShop.h"

using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdManager;

void AdControllTime::BindMethods(engine::MethodTable& t) {
  t.Bind("StopAd", &AdControllTime::StopAd);
}

void AdControllTime::Update() {
  AdController* slot = ad.Get();
  if (time >= 0) {
    time += engine().time().deltaTime();
    if (time > adOpenTime) {
      if (slot) slot->Show();
      // Ends the count even if there was no slot to show.
      time = -1;
    }
  }
  if (slot && engine().input().GetKeyDown(engine::Key::Escape)) slot->Close();
}

void AdControllTime::StopAd() {
  if (AdController* slot = ad.Get()) slot->Close();
}

void TitleAdOpner::Update() {
  AdController* slot = adController.Get();
  if (!slot || play || !AdManager::IsLoaded()) return;
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  // A missing player record counts as no stages reached.
  int reached = data ? static_cast<int>(data->stageStars.size()) : 0;
  if (!DiamondShop::AdsAllowed(reached)) return;
  play = true;
  slot->Play();
}
