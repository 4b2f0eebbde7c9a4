#include "scenes/InstallOwners.h"

#include <string>

#include "data/DataNeeds.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "events/EventRankingManager.h"
#include "events/EventsNeeds.h"
#include "events/RankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "foundation/FoundationNeeds.h"
#include "foundation/Global.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/CatSelectWindow.h"
#include "house/NameInputWindow.h"
#include "scenes/CageScene.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/NativeDialogs.h"
#include "shell/SceneManager.h"
#include "shell/SceneManager2.h"
#include "shell/ShellNeeds.h"
#include "shop/ads/AdServices.h"
#include "shop/services/AnalyticsComponents.h"
#include "shop/services/PageManager.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButton.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/Sharing.h"
#include "shopcore/ShopNeeds.h"
#include "stage/MapNeeds.h"
#include "stage/MapWindow.h"
#include "stage/ResultHeader.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"
#include "stage/StageSelectManager.h"
#include "stage/Tutorial.h"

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
  needs.sayNotSaved = [](const std::string& japanese, const std::string& english) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    bool jp = MainManager::GetLanguageIsJapanese(false);
    shell::NativeDialogView view;
    view.kind = "alert";
    view.title = jp ? "保存できません" : "Not saved";
    view.message = jp ? japanese : english;
    view.buttons.emplace_back().caption = "OK";
    shell::NativeDialogs::Present(*e, std::move(view));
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
  needs.shopConfigVersion = [] { return DiamondShop::ConfigVersion; };
  needs.grantDiamonds = [](int amount) {
    return BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, amount, 0, false).has_value();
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

// The result's share goes through the share plug-in and tells whether it really went out.
void InstallSharingIntoStage() {
  StageNeeds& stage = StageNeeds::Get();
  stage.canShare = share::CanShare;
}

// The house owns the cat totals (worked out whenever the player data loads the cats), the
// house tutorial's state, the cat count and the house name.
void InstallHouse() {
  DataNeeds::Get().catRowsLoaded = [](const std::vector<Tbl_User_Item>& rows) {
    CatManager::SetTotals(CatManager::CountTotals(rows));
  };
  MapNeeds::Get().strokeTotal = [] { return CatManager::StrokeNum; };
  ShopNeeds::Get().houseTutorialShopStep = [] {
    CageManager* house = CageManager::instance();
    return house ? house->tutorialshopNum : 0;
  };
  shell::ShellNeeds& shell = shell::ShellNeeds::Get();
  shell.houseTutorialFinished = [] { return CageManager::CatTutorialFlag(); };
  shell.houseNameSaved = [] { return NameInputWindow::AlreadyNameInputFlag(); };
  shell.houseCatNum = [] { return CageManager::catNum; };
  shell.openNameInputWindow = [] {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    CageManager* house = CageManager::instance();
    NameInputWindow* window = house ? house->nameInputWindow.Get() : nullptr;
    if (!window && e) window = e->FindObjectOfType<NameInputWindow>(true);
    if (!window && e) {
      // Outside the house the settings open a name window of their own, above the settings.
      if (auto* root = e->FindObjectOfType<engine::UIRoot>())
        window = AddNameInputWindow(*e, &root->transform(), 700);
    }
    if (window) window->Open();
  };
}

// The stage cat of the result is a cat of the house: one placed in the house runs in and does
// the clear motion.
void InstallHouseIntoStage() {
  using Motion = CatManager::MotionType;
  auto catOn = [](engine::GameObject* o) { return o ? o->GetComponent<CatManager>() : nullptr; };
  StageNeeds& stage = StageNeeds::Get();
  stage.setUpStageCat = [catOn](engine::GameObject* o, int clearMotion) {
    CatManager* cat = catOn(o);
    if (!cat || clearMotion < 0 || clearMotion >= static_cast<int>(Motion::Max)) return;
    cat->ChangeCatCage();
    cat->nonWall = true;
    cat->SetDefaultScale();
    std::vector<CatManager::Motion>& table = cat->CatMotion();
    auto next = static_cast<Motion>(clearMotion);
    for (Motion run : {Motion::TouchRun, Motion::TouchWalk}) {
      table[static_cast<size_t>(run)].motionTime = 0.8f;
      table[static_cast<size_t>(run)].nextMotionType = next;
    }
    table[static_cast<size_t>(next)].motionTime = 0.75f;
  };
  stage.moveStageCat = [catOn](engine::GameObject* o, engine::Vector3 to) {
    if (CatManager* cat = catOn(o)) cat->SetTouchVelocity(to);
  };
  stage.stageCatBusy = [catOn](engine::GameObject* o) {
    CatManager* cat = catOn(o);
    if (!cat) return false;
    Motion m = cat->motionType;
    return m == Motion::TouchRun || m == Motion::TouchWalk || m == Motion::Eat;
  };
}

// The cat on the map is a cat of the house: one placed in the house, held inside the page, that
// walks (or runs) to the stage the player taps and then lives on by itself.
void InstallHouseIntoMap() {
  MapNeeds& map = MapNeeds::Get();
  map.placeHouseCat = [](engine::GameObject* o, float wallX, float wallY) {
    CatManager* cat = o ? o->GetComponent<CatManager>() : nullptr;
    if (!cat) return;
    cat->ChangeCatCage();
    cat->InitWall(wallX, wallY, 0, 0);
    cat->CheckCollisionWall();
    cat->ChangeMotion(CatManager::MotionType::None);
  };
  map.walkCat = [](engine::GameObject* o, engine::Vector3 to) {
    if (CatManager* cat = o ? o->GetComponent<CatManager>() : nullptr) cat->SetTouchVelocity(to);
  };
}

// The shell's, the stage's and the map's adverts, referrer and analytics are the shop's.
void InstallAdsAndAnalytics() {
  shell::ShellNeeds& shellNeeds = shell::ShellNeeds::Get();
  shellNeeds.fillAdSlots = shop::AdServices::FillAdSlots;
  shellNeeds.adTableLoaded = shop::AdServices::AdTableLoaded;
  shellNeeds.setUpReferrerAd = shop::AdServices::SetUpReferrerAd;
  shellNeeds.sendEvent = AnalyticsManager::SendEvent;
  StageNeeds& stage = StageNeeds::Get();
  stage.loadAd = shop::AdServices::LoadResultAd;
  stage.showAd = shop::AdServices::ShowResultAd;
  stage.screenView = AnalyticsManager::SendScreenView;
  stage.analyticsEvent = AnalyticsManager::SendEvent;
  MapNeeds& map = MapNeeds::Get();
  map.screenView = AnalyticsManager::SendScreenView;
  map.sendEvent = AnalyticsManager::SendEvent;
}

// The app manager's rewarded-video manager is the shop's one of the run: the start sequence
// loads its video, and the back key waits while a video's heart flies.
void InstallVideosIntoShell() {
  shell::ShellNeeds& needs = shell::ShellNeeds::Get();
  needs.loadRewardedVideo = [] {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    MainManager* m = MainManager::instance();
    if (!e || !m) return;
    if (!m->admobVideoManager) m->admobVideoManager = AdmobVideoMediationManager::Shared(*e);
    m->admobVideoManager->Load();
  };
  needs.videoAdAnimation = [] { return VideoAdButton::AnimationFlag; };
}

// The map's no-life window answers whether it is shown; the result's promotion button shows
// when the promotion host holds a page to open.
void InstallStageIntoShell() {
  shell::ShellNeeds::Get().mapWindowLock = []() -> bool& {
    return StageSelectManager::ReadyActive;
  };
  shell::ShellNeeds::Get().noLifeWindowShown = [] {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    NoLifeWindow* w = e ? e->FindObjectOfType<NoLifeWindow>(true) : nullptr;
    return w && w->noLifeWindow && mapwindow::IsShown(w->noLifeWindow.Get());
  };
  StageNeeds::Get().hasAppPromotion = [] {
    return Velmora::SceneScript::More::PageManager::HasAppPromotion();
  };
}

// The stage's start offer of one more move needs a video that can be shown.
void InstallVideosIntoStage() {
  StageNeeds::Get().rewardedVideoReady = [] {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && AdmobVideoMediationManager::Shared(*e)->IsLoaded();
  };
}

// What the map, the stage and the event windows ask of their screen's own objects: the running
// scene's header (its item shop and life pack), its hearts, the stage's tutorial and the map's
// manager.
void InstallScreenOwners() {
  auto running = [] { return engine::Engine::CurrentOrNull(); };
  auto header = [running]() -> Header* {
    engine::Engine* e = running();
    return e ? e->FindObjectOfType<Header>(true) : nullptr;
  };
  MapNeeds& map = MapNeeds::Get();
  map.openDiamondShop = [header] {
    Header* h = header();
    if (MessageWindow* w = h ? h->shopWindow.Get() : nullptr) w->Open();
  };
  // The pack's row sits in the closed shop, so it is called, not sent a message.
  auto openLifePack = [header] {
    Header* h = header();
    engine::GameObject* pack = h ? h->lifePointBuyButton.Get() : nullptr;
    BuyDiamondButton* b = pack ? pack->GetComponent<BuyDiamondButton>() : nullptr;
    if (!b) return false;
    b->OpenBuyWindow();
    return true;
  };
  map.openLifeShop = openLifePack;
  shell::ShellNeeds::Get().openLifePointBuyWindow = [openLifePack] { openLifePack(); };
  map.playHeart = [running](engine::GameObject* manager, engine::GameObject* to, bool free) {
    engine::Engine* e = running();
    if (Heart* hearts = e ? e->FindObjectOfType<Heart>() : nullptr) {
      hearts->PlayAnimation(manager, "PlayStage", to, free);
    } else {
      MapNeeds::FlyStandInHeart(manager, to, free);
    }
  };
  StageNeeds::Get().openCatSelectOnArrival = [] { CatSelectWindow::CatSelectOpenFlag = true; };
  StageNeeds::Get().tutorialInit = [running] {
    engine::Engine* e = running();
    if (Tutorial* t = e ? e->FindObjectOfType<Tutorial>(true) : nullptr) t->Init();
  };
  // The event windows' play buttons start the map's event play.
  EventsNeeds::Get().startEventPlay = [running] {
    engine::Engine* e = running();
    if (auto* m = e ? e->FindObjectOfType<StageSelectManager>(true) : nullptr)
      m->PlayEndlessEvent();
  };
}

}  // namespace

void InstallOwners() {
  InstallHouse();
  InstallHouseIntoStage();
  InstallHouseIntoMap();
  InstallShellIntoFoundation();
  InstallShellIntoData();
  InstallShopIntoShell();
  InstallEventsIntoShell();
  InstallEventsIntoStage();
  InstallAdsAndAnalytics();
  InstallSharingIntoStage();
  InstallVideosIntoStage();
  InstallVideosIntoShell();
  InstallStageIntoShell();
  InstallScreenOwners();
}

}  // namespace scenes
