/*
 * Answers from a hook when one is set, otherwise from the app manager.
 */
#include "shop/ShopNeighbours.h"

#include "shell/MainManager.h"

bool ShopNeighbours::IsJapanese(bool buttonCheckFlag) {
  if (isJapanese) return isJapanese(buttonCheckFlag);
  return MainManager::GetLanguageIsJapanese(buttonCheckFlag);
}

void ShopNeighbours::PlayBuySound() {
  if (playBuySound) {
    playBuySound();
  } else if (auto* main = MainManager::instance()) {
    main->PlaySound(MainManager::SoundType::BuyItem);
  }
}

std::string ShopNeighbours::CatAtlas(int catNo) {
  // Kinds count from 1: 8 gives "Cat0", 9 gives "Cat1", and zero or less falls back to "Cat0".
  int index = catNo >= 1 ? (catNo - 1) / 8 : 0;
  return "Cat" + std::to_string(index);
}
