#pragma once
// The stage's helpers around the app shell: the cat switch, scene loads, the advert, the
// popups (the shell's MessageWindows), the records it posts (through one FormPoster), the
// map's flags and texts by language. What the stage needs of parts built later is in
// StageNeeds.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "foundation/CallMethod.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/ShopVocabulary.h"
#include "stage/StageMapManager.h"
#include "stage/StageNeeds.h"
#include "stage/StageSelectManager.h"

class FormPoster;

namespace stage {

using SoundType = MainManager::SoundType;

// The cat features are on (the app manager's switch).
bool CatFlag();
// Scenes go through the scene loader (the data layer's needs until the shell's loader lands).
void LoadScene(const std::string& name);
// Shows the result interstitial (the stage's needs); `done` runs exactly once, shown or not.
void ShowAd(std::function<void(bool)> done);

// Popups by object: nothing when the object or its popup is missing.
void OpenPopup(const engine::Handle<engine::GameObject>& o);
void ClosePopup(const engine::Handle<engine::GameObject>& o);
bool PopupOpen(const engine::Handle<engine::GameObject>& o);
void SetPopupText(const engine::Handle<engine::GameObject>& o, const std::string& text);

// Records sent without reply handling ("/history/insertUserAction" and the others).
struct StageRecords {
  static void UsePoster(FormPoster* poster);  // none: the main request layer
  static void Post(const std::string& operation, const std::vector<std::string>& fields);
  // The same, telling `answered` when the server answered, and `failed` (when given) when the
  // record could not be sent or the server did not answer.
  static void Post(const std::string& operation, const std::vector<std::string>& fields,
                   std::function<void()> answered, std::function<void()> failed = nullptr);
  // An item record ("/history/insertUserItems") in the shop's field order.
  static void SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                int itemBefore, int itemAfter, int diamondValue, int diamondBefore,
                                int diamondAfter);
};

// The shop's catalogue item types (BuyDiamondButton.ItemType).
using ItemType = ShopItemType;

// The map's and the header's flags the stage writes.
struct MapFlags {
  static inline bool& ReadyWindowStartOpen = StageSelectManager::ReadyWindowStartOpen;
  static inline int nextStageMotionRequests = 0;  // counts StageMapManager::SetNextStageMotion
  static void SetNextStageMotion() {
    ++nextStageMotionRequests;
    StageMapManager::SetNextStageMotion();
  }
};
inline engine::ResetForTests resetMapFlags([] {
  MapFlags::ReadyWindowStartOpen = false;
  Header::EventWindowStartOpen = false;
  MapFlags::nextStageMotionRequests = 0;
});

// Text by the language setting.
inline std::string Lang(bool button, const std::string& jp, const std::string& en) {
  return MainManager::GetLanguageIsJapanese(button) ? jp : en;
}

}  // namespace stage
