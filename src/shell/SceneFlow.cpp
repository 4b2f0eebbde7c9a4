/*
 * Moves the player between screens: from start-up to the title, through the title's exit dialogs,
 * and back from a scene by the back key. Scene changes by name go through LoadScene, which drops
 * the request while no SceneManager2 exists. The title's dialogs are set anew on each Update from
 * MainManager's referrer flag and the two interstitial flags.
 */
#include "shell/SceneFlow.h"

#include "engine/Engine.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shell/ShellNeeds.h"

namespace {

void LoadScene(const std::string& name) {
  if (SceneManager2* loader = SceneManager2::instance()) loader->Load(name);
}

}  // namespace

void StartManager::Update() {
  // The first Update sees 0 and the second sees 1, so the title is asked for once, on the second
  // frame; the count then runs on.
  int seen = frame++;
  if (seen == 1) LoadScene("Title");
}

void TitleManager::BindMethods(engine::MethodTable& t) {
  t.Bind("Positive", &TitleManager::Positive);
  t.Bind("TouchToStart", &TitleManager::TouchToStart);
  t.Bind("InitAdExitDialog", &TitleManager::InitAdExitDialog);
}

void TitleManager::Start() {
  if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
  if (engine::GameObject* o = androidMoreButton.Get()) o->SetActive(true);
  if (engine::GameObject* o = iOSMoreButton.Get()) o->SetActive(false);
  if (engine::UISprite* logo = titleLogo.Get()) logo->spriteName = "title_1";
}

void TitleManager::Update() {
  MainManager* m = MainManager::instance();
  bool referrer = m && m->adReferrerFlag;
  if (engine::GameObject* o = adExitDialog.Get()) o->SetActive(!referrer);
  engine::GameObject* referrerDialog = adExitDialogReferrer.Get();
  if (!referrer) {
    if (referrerDialog) referrerDialog->SetActive(false);
    return;
  }
  if (referrerDialog) referrerDialog->SetActive(exitInterstitialEndFlag);
  if (m->backbuttonAdFlag && engine().input().GetKeyUp(engine::Key::Escape) &&
      !exitInterstitialStartFlag) {
    // Set before playing, so another press of the key cannot start a second ad.
    exitInterstitialStartFlag = true;
    // The ad may end after this scene is gone, so the callback holds a handle and checks it.
    engine::Handle<TitleManager> self(this);
    auto done = [self](bool result) {
      if (TitleManager* t = self.Get()) t->exitInterstitialEndFlag = true;
      if (MainManager* mm = MainManager::instance()) mm->ReferrerInterstitialResult(result);
    };
    if (shell::AdSlot* slot = m->referrerInterstitial.Get()) {
      slot->Play(done);
    } else {
      // With no slot to play, the step counts as ended with a false result; otherwise the referrer
      // dialog would never open.
      done(false);
    }
  }
}

void TitleManager::Positive() {
  if (MainManager* m = MainManager::instance()) m->Finish();
}

void AndroidBackButtonCustom::ModeBack() {
  auto& needs = shell::ShellNeeds::Get();
  // Order matters: a running ad animation swallows the key, then an open layer takes it, and only
  // then does the scene change.
  if (needs.videoAdAnimation()) return;
  // The topmost menu or page over the screen closes first; one that closes only by its own
  // steps (the house tutorial, a birth, the roulette) takes the key and nothing moves.
  if (shell::BackKeyLayers::CloseTopmost()) return;
  const std::string& scene = engine().activeSceneName();
  if (scene == "Ranking") {
    // While the list is open the back key closes it (the ranking's own step).
    if (NormalRankingFlag) return;
    needs.leaveRanking();
  } else if (scene == "Record") {
    LoadScene("Ranking");
  } else if (scene == "StageSelect000") {
    // An open ranking list keeps the key from leaving the screen.
    if (EventRankingFlag || NormalRankingFlag || WeeklyEventRankingFlag) return;
    needs.sendEvent("StageSelect", "Click", "StageSelect_Title");
    LoadScene("Title");
  } else if (scene == "Cage") {
    needs.sendEvent("Cage", "Click", "Cage_StageSelect");
    if (MainManager* m = MainManager::instance())
      m->PlaySpecialAdSetting(MainManager::ScreenSwitchingInterstitical);
    LoadScene("StageSelect000");
  }
}

void ModeSelectManager::BindMethods(engine::MethodTable& t) {
  t.Bind("FacebookLoginFinish", &ModeSelectManager::FacebookLoginFinish);
  t.Bind("SetRankingToTitle", &ModeSelectManager::SetRankingToTitle);
  t.Bind("InitStageButton", &ModeSelectManager::InitStageButton);
}

void ModeSelectManager::Start() {
  if (MessageWindow* w = window.Get()) w->gameObject().SetActive(false);
}

void ModeSelectManager::Update() {
  MessageWindow* w = window.Get();
  if (!w || w->openFlag()) return;
  // Time counts only while the window is still closed; once open, Update returns early.
  openTimer -= engine().time().deltaTime();
  if (openTimer <= 0) w->setOpenFlag(true);
}

double ModeSelectManager::StepDueIn() const {
  MessageWindow* w = window.Get();
  // With 1.5 s left the next step is due in 1.5 s; a timer below zero gives 0, meaning at once.
  return !w || w->openFlag() ? kNever : std::max(0.0f, openTimer);
}

void ModeSelectManager::FacebookLoginFinish() {
  LoadScene("StageSelect000");
}

void ModeSelectManager::SetRankingToTitle() {
  shell::ShellNeeds::Get().setRankingFromStage(false);
}
