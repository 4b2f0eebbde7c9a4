#pragma once
// What the shop core needs of the parts around it: the purchase sound of the app manager and
// the house tutorial's shop step. Alone, the sound goes to the app manager when there is one
// and the house (built later) answers that no tutorial runs.
#include <functional>

#include "engine/Needs.h"

struct ShopNeeds : engine::Needs<ShopNeeds> {
  static void PlayBuySoundOnAppManager();

  std::function<void()> playBuySound = PlayBuySoundOnAppManager;
  // CageManager::tutorialshopNum while the house is shown; 0 otherwise.
  std::function<int()> houseTutorialShopStep = [] { return 0; };
};
