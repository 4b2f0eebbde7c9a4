#pragma once
// What the shop asks of its neighbours: the language of texts and buttons, the purchase sound,
// the house tutorial's shop step and the atlases of the reward icons. Each hook falls back to
// a plain answer, so the shop runs headless and before those neighbours exist; the app and
// tests set them.
#include <functional>
#include <string>

struct ShopNeighbours {
  // MainManager::GetLanguageIsJapanese(buttonCheckFlag); unset: the preferences as the app
  // manager keeps them ("Setting_Language_Key" / "Setting_Language_Button_Key", 0 = Japanese).
  static inline std::function<bool(bool buttonCheckFlag)> isJapanese;
  // MainManager::PlaySound(BuyItem).
  static inline std::function<void()> playBuySound;
  // CageManager::tutorialshopNum while the house is shown; 0 otherwise.
  static inline std::function<int()> houseTutorialShopStep;

  static bool IsJapanese(bool buttonCheckFlag);
  static void PlayBuySound() {
    if (playBuySound) playBuySound();
  }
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
