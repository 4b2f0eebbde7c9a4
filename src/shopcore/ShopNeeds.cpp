/*
 * Plays the purchase sound through the app manager, or stays silent without one.
 */
#include "shopcore/ShopNeeds.h"

#include "shell/MainManager.h"

void ShopNeeds::PlayBuySoundOnAppManager() {
  if (auto* main = MainManager::instance()) main->PlaySound(MainManager::SoundType::BuyItem);
}
