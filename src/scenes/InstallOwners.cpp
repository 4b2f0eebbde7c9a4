#include "scenes/InstallOwners.h"

#include <string>

#include "data/DataNeeds.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "events/EventRankingManager.h"
#include "events/RankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "foundation/FoundationNeeds.h"
#include "foundation/Global.h"
#include "shell/MainManager.h"
#include "shell/SceneManager.h"
#include "shell/SceneManager2.h"
#include "shell/ShellNeeds.h"
#include "shopcore/DiamondShop.h"
#include "stage/MapNeeds.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"

namespace scenes {
namespace {

// The player data's calls into the shell: the scene loader with its fade and the app manager's
// sound switches.
void InstallShellIntoData() {
  DataNeeds& needs = DataNeeds::Get();
  needs.loadScene = [](const std::string& name) {
    if (SceneManager2* loader = SceneManager2::instance()) {
      loader->Load(name);
    } else if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
      e->LoadScene(name);
    }
  };
  needs.stopMusic = [] {
    if (MainManager* m = MainManager::instance())
      if (engine::AudioSource* bgm = m->bgm.Get()) bgm->Stop();
  };
  needs.stopSoundAll = [] {
    if (MainManager* m = MainManager::instance()) m->StopSoundAll();
  };
}

// A click relay's scene change goes to the shell's current scene switcher.
void InstallShellIntoFoundation() {
  FoundationNeeds::Get().changeScene = [](int target) {
    SceneManager* switcher = Global::scene.Get();
    if (!switcher) return false;
    switcher->SceneChange(static_cast<SceneManager::Scene>(target));
    return true;
  };
}

// The shell's shop configuration calls go to the shop core, which keeps the switches.
void InstallShopIntoShell() {
  shell::ShellNeeds& needs = shell::ShellNeeds::Get();
  needs.loadProductInfo = [] { DiamondShop::LoadProductInfo(); };
  needs.shopSwitch = [](const std::string& name) {
    return DiamondShop::Switch(name).value_or(false);
  };
}

// The shell's event-window calls go to the event manager of the running scene, the weekly
// ones to the weekly manager; the rankings' way back to the rankings.
void InstallEventsIntoShell() {
  shell::ShellNeeds& needs = shell::ShellNeeds::Get();
  auto window = [](bool weekly) -> EventWindowBase* {
    if (weekly) return WeeklyEventRankingManager::Current();
    return EventRankingManager::Current();
  };
  needs.openEventWindow = [window](bool weekly) {
    if (auto* m = window(weekly)) m->OpenEventWindow();
  };
  needs.eventRankingShown = [window](bool weekly) {
    auto* m = window(weekly);
    return m && m->RankingShown();
  };
  needs.closeEventRanking = [window](bool weekly) {
    if (auto* m = window(weekly)) m->CloseRanking();
  };
  needs.eventRunning = [](bool weekly) {
    return (weekly ? WeeklyEventRankingManager::EventId : EventRankingManager::EventId) != -1;
  };
  needs.setRankingFromStage = [](bool fromStage) {
    RankingManager::stageSelectToRankingFlag = fromStage;
  };
  needs.leaveRanking = [] {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
      if (auto* m = e->FindObjectOfType<RankingManager>()) {
        m->TouchBackButton();
        return;
      }
    shell::ShellNeeds::LeaveRankingToMap();
  };
}

// The stage's score uploads go to the event the play belongs to (a weekly play to the weekly
// event), the map's treasures are the score event's, and the better star totals go to the
// global rankings.
void InstallEventsIntoStage() {
  StageNeeds& stage = StageNeeds::Get();
  stage.saveEventScore = [](int score) {
    if (StageModeManager::WeeklyEvent())
      WeeklyEventRankingManager::SaveUserEventData(score);
    else
      EventRankingManager::SaveUserEventData(score);
  };
  stage.saveOldMapEventStars = [] { EventRankingManager::SaveUserOldEventStarsNum(); };
  stage.eventBestScore = [] {
    return StageModeManager::WeeklyEvent() ? WeeklyEventRankingManager::CurrentScore
                                           : EventRankingManager::CurrentScore;
  };
  stage.setEventBestScore = [](int score) {
    (StageModeManager::WeeklyEvent() ? WeeklyEventRankingManager::CurrentScore
                                     : EventRankingManager::CurrentScore) = score;
  };
  stage.uploadWorldStars = [] { RankingManager::SetScoreNewVersion(); };
  MapNeeds::Get().eventRewards = [] { return EventRankingManager::RewardsForMap(); };
}

}  // namespace

void InstallOwners() {
  InstallShellIntoFoundation();
  InstallShellIntoData();
  InstallShopIntoShell();
  InstallEventsIntoShell();
  InstallEventsIntoStage();
}

}  // namespace scenes
