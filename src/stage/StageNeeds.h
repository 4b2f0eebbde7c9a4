#pragma once
// What the stage needs of the parts around it: the app manager's sounds, music and sprite
// texts, the information dialog and analytics of the app shell, the advert after a result, the
// first stages' tutorial, the stage cat of the result, whether a share can be made and the app
// promotion, the score event's uploads and best score, and the global rankings' star upload. Each
// field has a working default so a stage runs on its own, headless: the app manager's calls go to
// it when there is one, the shell's to the shell's needs, the advert is not shown, the house is not
// there and no score event runs. The house and the events fill their fields at start-up
// (scenes/InstallOwners).
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Needs.h"
#include "shell/MainManager.h"

namespace engine {
class GameObject;
}

struct StageNeeds : engine::Needs<StageNeeds> {
  using SoundType = MainManager::SoundType;

  static void PlaySoundOnAppManager(SoundType sound);
  static void SetBgmOnAppManager(int bgm);
  static void AllSpriteTranslationInitOnAppManager();
  static void OpenInformationDialogOfShell(int dispType);
  static void SendEventToShell(const std::string& category, const std::string& action,
                               const std::string& label);

  std::function<void(SoundType)> playSound = PlaySoundOnAppManager;
  std::function<void(int bgm)> setBgm = SetBgmOnAppManager;
  std::function<void(int dispType)> openInformationDialog = OpenInformationDialogOfShell;
  std::function<void()> allSpriteTranslationInit = AllSpriteTranslationInitOnAppManager;
  std::function<void()> tutorialInit = [] {};
  // The way into the house from the announcement asks the house to open its cat selection.
  std::function<void()> openCatSelectOnArrival = [] {};
  std::function<void(const std::string& page)> screenView = [](const std::string&) {};
  std::function<void(const std::string&, const std::string&, const std::string&)> analyticsEvent =
      SendEventToShell;
  // Loads the result interstitial when a stage starts, so it is ready after the result.
  std::function<void()> loadAd = [] {};
  // Shows the result interstitial and answers whether it was shown.
  std::function<void(std::function<void(bool shown)>)> showAd = [](std::function<void(bool)> done) {
    done(false);
  };
  // Whether a rewarded video can be shown now: the start offer of one more move for a video
  // opens only then (never until the shop's videos are there).
  std::function<bool()> rewardedVideoReady = [] { return false; };

  // The stage cat of the result, a cat of the house on the object `cat`. Set up at the start:
  // one of the cats placed in the house, free of the house walls, at its default scale, its run
  // and walk to a point taking 0.8 s and followed by `clearMotion` (a cat motion) for 0.75 s.
  // Alone there is no house cat: nothing moves and it is never busy.
  std::function<void(engine::GameObject* cat, int clearMotion)> setUpStageCat =
      [](engine::GameObject*, int) {};
  // It runs (or walks) from where it stands to `to`.
  std::function<void(engine::GameObject* cat, engine::Vector3 to)> moveStageCat =
      [](engine::GameObject*, engine::Vector3) {};
  // It still runs, walks or eats.
  std::function<bool(engine::GameObject* cat)> stageCatBusy = [](engine::GameObject*) {
    return false;
  };

  // Whether a share can be made, and the promotion of the maker's other apps: built later,
  // so until their owners arrive the result hides their buttons.
  std::function<bool()> canShare = [] { return false; };
  std::function<bool()> hasAppPromotion = [] { return false; };

  // The score event (EventRankingManager): the uploads after a play, a score event's new best
  // or an accumulation total and a stage event's star sum, and the best score of the run.
  std::function<void(int score)> saveEventScore = [](int) {};
  std::function<void()> saveOldMapEventStars = [] {};
  std::function<int()> eventBestScore = [] { return 0; };
  std::function<void(int score)> setEventBestScore = [](int) {};
  // The global rankings' star upload of the Normal or Difficult world after a better clear.
  std::function<void()> uploadWorldStars = [] {};
};
