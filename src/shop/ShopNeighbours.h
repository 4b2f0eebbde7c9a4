#pragma once
// What the shop asks of its neighbours: the language of texts and buttons, the purchase sound,
// the house tutorial's shop step and the atlases of the reward icons. Unset hooks ask the app
// manager, or answer plainly where the neighbour (the house) does not exist yet; tests set them.
#include <functional>
#include <string>

struct ShopNeighbours {
  // Unset: MainManager::GetLanguageIsJapanese(buttonCheckFlag).
  static inline std::function<bool(bool buttonCheckFlag)> isJapanese;
  // Unset: MainManager::PlaySound(BuyItem) on the app manager, when there is one.
  static inline std::function<void()> playBuySound;
  // CageManager::tutorialshopNum while the house is shown; 0 otherwise.
  static inline std::function<int()> houseTutorialShopStep;

  static bool IsJapanese(bool buttonCheckFlag);
  static void PlayBuySound();
  static int HouseTutorialShopStep() { return houseTutorialShopStep ? houseTutorialShopStep() : 0; }

  // The icon atlases (CatAtlasList): one cat atlas per eight kinds, the shop atlas, the atlas of
  // the normal item icons.
  static constexpr const char* kShopAtlas = "Shop";
  static constexpr const char* kNormalAtlas = "Normal";
  static std::string CatAtlas(int catNo);

  static void Reset() {
    isJapanese = nullptr;
    playBuySound = nullptr;
    houseTutorialShopStep = nullptr;
  }
};
