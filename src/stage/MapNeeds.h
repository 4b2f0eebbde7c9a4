#pragma once
// What the world map needs of the parts around it: the app manager's sounds, music and cat
// switch, the shop windows of the map's screen, the event's reward list, the heart that flies
// to the Play button, the house's cat that walks on the map, and analytics. Each field has a
// working default so the map runs on its own: the app manager's calls go to it when there is one,
// the shop windows do not open, no event list is loaded, and a stand-in heart flies. The owners
// fill the fields at start-up (scenes/InstallOwners) or when the map's screen is built.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Needs.h"
#include "stage/StageNeeds.h"

namespace engine {
class GameObject;
}

// One row of the current event's reward list.
struct MapEventReward {
  int ptNeededEnd = 0;
  int presentCatId = 0;
  int presentId = 0;
  int presentVolume = 0;
};
using MapEventRewards = std::vector<std::optional<MapEventReward>>;

struct MapNeeds : engine::Needs<MapNeeds> {
  static void MapMusicOnAppManager();
  static bool CatFeaturesOfAppManager();
  static void FlyStandInHeart(engine::GameObject* manager, engine::GameObject* to, bool free);
  static void WalkCatByTween(engine::GameObject* cat, engine::Vector3 to);

  std::function<void(MainManager::SoundType)> playSound = StageNeeds::PlaySoundOnAppManager;
  std::function<void()> mapMusic = MapMusicOnAppManager;
  // CatManager::StrokeNum: the strokes of all owned cats (-1 before the house counted them).
  std::function<int()> strokeTotal = [] { return -1; };
  // MainManager::catFlag: the cat features are on.
  std::function<bool()> catFeatures = CatFeaturesOfAppManager;
  // The exchange window of the life pack; false when there is none to open.
  std::function<bool()> openLifeShop = [] { return false; };
  // The diamond shop (a shortage while charging reserved items).
  std::function<void()> openDiamondShop = [] {};
  // The heart flies from the lives display to `to`, then "PlayStage" reaches `manager`.
  std::function<void(engine::GameObject* manager, engine::GameObject* to, bool free)> playHeart =
      FlyStandInHeart;
  std::function<void(const std::string& page)> screenView = [](const std::string&) {};
  // The cat on the map is one of the house's (a CatManager on `cat`): placed, it shows a cat that
  // lives in the house and keeps inside the walls (half the width and height of the page); it
  // walks, or runs, to a point. Alone it keeps its picture and a plain tween walks it.
  std::function<void(engine::GameObject* cat, float wallX, float wallY)> placeHouseCat =
      [](engine::GameObject*, float, float) {};
  std::function<void(engine::GameObject* cat, engine::Vector3 to)> walkCat = WalkCatByTween;
  // An analytics event hit (category, action, label).
  std::function<void(const std::string&, const std::string&, const std::string&)> sendEvent =
      StageNeeds::SendEventToShell;
  // The running event's reward list (EventRankingManager::eventReward); none when no event
  // list is loaded.
  std::function<std::optional<MapEventRewards>()> eventRewards = [] {
    return std::optional<MapEventRewards>();
  };
};

namespace stage {

inline bool CatFeaturesOn() {
  return MapNeeds::Get().catFeatures();
}

}  // namespace stage
