#pragma once
// What the world map asks of neighbours that are built elsewhere: the app manager's language and
// sounds, the shop's item table and grants, the remote shop switches, the event rewards, the
// stage's treasure hand-over, the heart that flies to the Play button and the reward pictures.
// Each hook has a working default so the map runs on its own; the owner replaces the default
// when it lands.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace mapnb {

// MainManager.SoundType values the map plays.
enum class Sound { BookFlip = 0, StageLockOpen = 11, StageOpen = 12 };

// BuyDiamondButton.ItemType values of the ready window's slots.
enum class ItemType : int {
  Reflection = 3,
  BombBubble = 5,
  AllColorBubble = 6,
  SameColorBubble = 7,
  ReflectionOne = 10,
  BombBubbleOne = 11,
  AllColorBubbleOne = 12,
  SameColorBubbleOne = 13,
  Max = 50,
};

// BuyDiamondWindow.Category values the map shows.
enum class Category : int { Diamond = 21, Cat = 41 };

// One row of the current event's reward list.
struct EventRewardDto {
  int ptNeededEnd = 0;
  int presentCatId = 0;
  int presentId = 0;
  int presentVolume = 0;
};

struct Hooks {
  std::function<bool(bool buttonCaption)> isJapanese;
  std::function<void(Sound)> playSound;
  std::function<void()> mapMusic;
  std::function<int(ItemType)> price;
  std::function<std::string(ItemType)> description;
  // Adds the item's pack to the player record, logs it and saves.
  std::function<void(ItemType)> grantItem;
  // The exchange window of the life pack; false when there is none to open.
  std::function<bool()> openLifeShop;
  // The diamond shop (a shortage while charging reserved items).
  std::function<void()> openDiamondShop;
  // The heart flies from the lives display to `to`, then "PlayStage" reaches `manager`.
  std::function<void(engine::GameObject* manager, engine::GameObject* to, bool free)> playHeart;
  std::function<void(const std::string& page)> screenView;
  // An analytics event hit (category, action, label).
  std::function<void(const std::string&, const std::string&, const std::string&)> sendEvent;
  // MainManager::catFlag: the cat features are on.
  std::function<bool()> catFeatures;
};

Hooks& Current();
// Back to the stand-alone defaults (tests).
void Reset();
inline bool CatFeaturesOn() {
  return Current().catFeatures();
}

// Remote shop switches (DiamondShop). The stored shop configuration decides; the fields here
// switch them on for tests and reviews.
struct ShopSwitches {
  static inline int AdDispStage = 99999;
  static inline bool DifficultStageFree = false;
  static inline bool StageSelectOfferShown = false;  // row StageSelect of the offer walls
  // The preference "AdDispStageKey" when stored, else AdDispStage.
  static int AdDispStageNow();
  // Set here or by the shop configuration ("DifficultStageFree").
  static bool DifficultStageFreeNow();
};

// EventRankingManager::eventReward; none when no event list is loaded.
inline std::optional<std::vector<std::optional<EventRewardDto>>> eventReward;

// The picture of a reward (BuyDiamondWindow::SetSpriteName): fixed names for the items, the cat's
// picture for a cat, "" for an unknown category.
std::string RewardSpriteName(int category, int itemId);
// The player record's stock of an item type (none for other types or without a save model).
int* ItemCounter(ItemType type);
// Whether the player owns the cat with that picture number.
bool OwnsCat(int catNo);

}  // namespace mapnb
