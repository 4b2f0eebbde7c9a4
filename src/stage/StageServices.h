#pragma once
// What the stage uses of the app shell, the shop, the adverts and analytics. Each call goes to
// the app manager, the scene loader or the shell's services when they are there, and can be
// replaced (tests); without them a stage still runs headless. The popups of the stage are the
// shell's MessageWindows; the records it posts go through one FormPoster.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"
#include "foundation/CallMethod.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/ShopVocabulary.h"
#include "stage/StageMapManager.h"
#include "stage/StageSelectManager.h"

class FormPoster;

namespace stage {

using SoundType = MainManager::SoundType;

struct StageShell {
  static bool CatFlag();  // the cat features are on (the app manager's switch)
  static inline std::function<bool(bool buttonCheckFlag)> isJapanese;
  static inline std::function<void(SoundType)> playSound;
  static inline std::function<void(int bgm)> setBgm;
  static inline std::function<void(int dispType)> openInformationDialog;
  static inline std::function<void()> allSpriteTranslationInit;
  static inline std::function<void()> tutorialInit;
  static inline std::function<void(const std::string&)> screenView;
  static inline std::function<void(const std::string&, const std::string&, const std::string&)>
      analyticsEvent;
  // Shows the result interstitial; the callback runs exactly once, shown or not.
  static inline std::function<void(std::function<void(bool)>)> showAd;
  static inline std::function<void(int catId)> unlockCat;
  // Scenes go through the scene loader (the data layer's hook until the shell's loader lands).
  static void LoadScene(const std::string& name);

  static bool IsJapanese(bool button = false);
  static void PlaySound(SoundType s);
  static void SetBgm(int bgm);
  static void OpenInformationDialog(int dispType);
  static void AllSpriteTranslationInit();
  static void AnalyticsEvent(const std::string& category, const std::string& action,
                             const std::string& label);
  static void ShowAd(std::function<void(bool)> done);
  static void Reset();  // every hook back to its default (tests)
};

// Popups by object: nothing when the object or its popup is missing.
void OpenPopup(const engine::Handle<engine::GameObject>& o);
void ClosePopup(const engine::Handle<engine::GameObject>& o);
bool PopupOpen(const engine::Handle<engine::GameObject>& o);
void SetPopupText(const engine::Handle<engine::GameObject>& o, const std::string& text);

// Records sent without reply handling ("/history/insertUserAction" and the others).
struct StageRecords {
  static void UsePoster(FormPoster* poster);  // none: the main request layer
  static void Post(const std::string& operation, const std::vector<std::string>& fields);
  // An item record ("/history/insertUserItems") in the shop's field order.
  static void SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                int itemBefore, int itemAfter, int diamondValue, int diamondBefore,
                                int diamondAfter);
};

// The shop's catalogue item types (BuyDiamondButton.ItemType).
using ItemType = ShopItemType;

// Remote shop switches (DiamondShop) and the map's and header's flags the stage writes.
struct ShopSwitches {
  static inline int AdDispStage = 99999;
  static inline bool DifficultStageFree = false;
  static inline int IconFooterparsent = 0, IconFooterNum = 0;
  static inline int StageRewardStart = 99999, StageRewardParcent = 0;
};
struct MapFlags {
  static inline bool& ReadyWindowStartOpen = StageSelectManager::ReadyWindowStartOpen;
  static inline int nextStageMotionRequests = 0;  // counts StageMapManager::SetNextStageMotion
  static inline int stageMax = 200;               // stages on one map page
  static void SetNextStageMotion() {
    ++nextStageMotionRequests;
    StageMapManager::SetNextStageMotion();
  }
};

// Text by the language setting.
inline std::string Lang(bool button, const std::string& jp, const std::string& en) {
  return StageShell::IsJapanese(button) ? jp : en;
}

}  // namespace stage
