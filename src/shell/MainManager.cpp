/*
 * Carries the app through opening, frames, pause and exit, handing much of the work to hooks in
 * ShellNeeds. Start runs the opening steps once, and Update then advances the countdowns and plays
 * a requested advertisement when its table and slot are there. Pause and exit do the same closing
 * work, and the flags appEnd and closedForPause_ keep it from running twice for one departure.
 * Objects that may vanish before a callback runs are held through handles and looked up again at
 * that moment.
 */
#include "shell/MainManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ClickSound.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/WindowStack.h"
#include "foundation/Debug.h"
#include "shell/LocalNotification.h"
#include "shell/MessageWindow.h"
#include "shell/PlayerStore.h"
#include "shell/ShellNeeds.h"
#include "shell/TouchMessage.h"

void MainManager::BindMethods(engine::MethodTable& t) {
  t.Bind("ApplicationQuit", &MainManager::ApplicationQuit);
  t.Bind("Finish", &MainManager::Finish);
  t.Bind("PlaySpecialAd", &MainManager::PlaySpecialAd);
  t.Bind("ReferrerInterstitialResult", &MainManager::ReferrerInterstitialResult);
  t.Bind("InitFirstLogin", &MainManager::InitFirstLogin);
  t.Bind("InitNotification", &MainManager::InitNotification);
  t.Bind("OpenTwitter", &MainManager::OpenTwitter);
  t.Bind("OpenTapJoyMessage", &MainManager::OpenTapJoyMessage);
  t.Bind("FinishTapJoyMessage", &MainManager::FinishTapJoyMessage);
  t.Bind("InformationDialogPositive", &MainManager::InformationDialogPositive);
  t.Bind("InformationDialogNeutral", &MainManager::InformationDialogNeutral);
  t.Bind("InformationDialogNegative", &MainManager::InformationDialogNegative);
  t.Bind("CheckLatestVersion", &MainManager::CheckLatestVersion);
  t.Bind("InitData", &MainManager::InitData);
  t.Bind("LoadDataForcing", &MainManager::LoadDataForcing);
}

void MainManager::Awake() {
  // The engine paces the window at 60 frames per second already.
  Zorvan::Singleton<MainManager>::Awake();
  // Every button sounds the touch when it takes a click, once however many of its receivers
  // sound it too; a TouchMessage button sounds it itself, as its own switches say.
  engine::ClickSound& click = engine().Service<engine::ClickSound>();
  // The manager is looked up at each click instead of being captured, so a click after it has gone
  // plays nothing and touches no dead object.
  click.play = [] {
    if (MainManager* m = instance()) m->PlaySound(SoundType::TouchSound);
  };
  click.ownSound = [](const engine::GameObject& o) {
    return o.GetComponent<TouchMessage>() != nullptr;
  };
}

void MainManager::Start() {
  if (instance() == this) RunOpeningSteps();
}

void MainManager::RunOpeningSteps() {
  // The flag is set before the steps run, so a second call, even one made from within them, does
  // nothing.
  if (opened_) return;
  opened_ = true;
  auto& needs = shell::ShellNeeds::Get();
  SetBGM(BgmType::BgmMap);
  InitChancePoint();
  InitPlayTime();
  InitUserStatus();
  needs.initInformationDialog();
  needs.openInformationDialog(TitleVerCheck);
  InitFirstLogin();
  InitUserLogin();
  Zqv::LocalNotification::CancelAllLocalNotifications();
  needs.loadProductInfo();
  needs.fillAdSlots(*this);
  if (shell::AdSlot* slot = specialAd.Get()) slot->Load();
  needs.setUpReferrerAd();
  needs.loadRewardedVideo();
}

void MainManager::Update() {
  playTimeTotal += engine().time().deltaTime();
  UpdateChancePoint();
  shell::ShellNeeds::Get().updateInformationDialog();
  UpdateDisplayFillter();
  UpdateSpecialAd();
}

// Gives the seconds until the nearest timed step, or kNever when nothing is running. A timer at 0
// is at rest and does not count.
double MainManager::StepDueIn() const {
  double due = kNever;
  if (displayFillterTimer > 0) due = std::min<double>(due, displayFillterTimer);
  if (dialogOpenTimer > 0) due = std::min<double>(due, dialogOpenTimer);
  if (specialAdPlay && shell::ShellNeeds::Get().adTableLoaded()) return 0;
  if (const shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
      data && data->chancePoint < data->chanceMax) {
    // The time left until the countdown's whole second changes: 754.3 gives 0.3, an exact 754.0
    // gives a full 1.0, and a timer already below zero is due at once. With the lives at their
    // maximum no countdown is considered.
    double left = data->addChanceTimer;
    double whole = std::floor(left);
    due = std::min(due, left < 0 ? 0.0 : left > whole ? left - whole : 1.0);
  }
  return due;
}

void MainManager::OnApplicationPause(bool paused) {
  if (instance() != this) return;
  if (paused) {
    PauseSteps();
  } else {
    ResumeSteps();
  }
}

void MainManager::PauseSteps() {
  // The exit flow has done the closing bookkeeping already; a pause on the way out (the window
  // losing focus while it closes) must not count it twice.
  if (appEnd) return;
  SaveUserStatus();
  SaveUserLogin();
  SetNotification();
  // An exit that follows without a resume sees this and skips the closing work; ResumeSteps clears
  // it, so a later exit saves again.
  closedForPause_ = true;
}

void MainManager::ResumeSteps() {
  closedForPause_ = false;
  startTime = RealSeconds();
  InitPlayTime();
  InitChancePoint();
  Zqv::LocalNotification::CancelAllLocalNotifications();
}

void MainManager::ApplicationQuit() {
  RunExitBookkeeping();
  engine().Quit();
}

void MainManager::OnApplicationQuit() {
  if (instance() == this) RunExitBookkeeping();
}

void MainManager::RunExitBookkeeping() {
  if (appEnd) return;
  // Set before saving, because the upload code reads it: with no device id yet no upload is
  // started at exit, and SaveUserStatusFinish ignores a reply that comes in late. It also makes
  // the second call return when both ApplicationQuit and OnApplicationQuit arrive.
  appEnd = true;
  // Leaving while in the background: the pause has stored and sent everything already.
  if (closedForPause_) return;
  SaveUserStatus();
  SaveUserLogin();
  SetNotification();
}

int MainManager::RealSeconds() const {
  // The fraction is cut off, so 12.9 seconds count as 12.
  return static_cast<int>(engine().time().realtimeSinceStartup());
}

// ---------------------------------------------------------------- touch filter

void MainManager::SetDisplayFillter(bool on) {
  engine::GameObject* filter = displayFillter.Get();
  if (!filter) return;
  filter->SetActive(on);
  // Switching on restarts the full three seconds, even if the filter was already showing;
  // switching off stops the countdown.
  displayFillterTimer = on ? DisplayFillterTime : 0;
}

void MainManager::HoldDisplayFillter(bool on) {
  SetDisplayFillter(on);
  engine::GameObject* filter = displayFillter.Get();
  if (!on || !filter) return;
  // SetDisplayFillter has just started the three-second limit. Zero stops it, since
  // UpdateDisplayFillter leaves a timer at 0 alone, and the filter stays until it is switched off.
  displayFillterTimer = 0;
  engine::Handle<engine::GameObject> h(filter);
  engine::WindowStack::Window held;
  held.owner = filter;
  // The window counts as open only while the filter object exists and is active, so switching the
  // filter off also ends the window.
  held.isOpen = [h] { return h.Get() && h.Get()->activeSelf(); };
  // The back key belongs to what holds the filter (the video above it), not to the filter.
  held.close = [] {};
  engine().Service<engine::WindowStack>().Push(std::move(held));
}

bool MainManager::DisplayFillter() const {
  engine::GameObject* filter = displayFillter.Get();
  return filter && filter->activeSelf();
}

void MainManager::UpdateDisplayFillter() {
  if (displayFillterTimer <= 0) return;
  displayFillterTimer -= engine().time().deltaTime();
  if (displayFillterTimer <= 0) SetDisplayFillter(false);
}

// ---------------------------------------------------------------- special advertisement

void MainManager::PlaySpecialAdSetting(int adSetting) {
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  int reached = data ? static_cast<int>(data->stageStars.size()) : 0;
  int adDispStage = engine().preferences().GetInt(adDispStageKey, 99999);
  // The request is dropped until the player is within one stage of the stored number: with 10
  // stored, 9 star entries pass and 8 do not. A missing record counts as 0 stages, and without a
  // stored number the default of 99999 keeps the advertisement off in practice.
  if (reached < adDispStage - 1) return;
  specialAdPlay = true;
  specialAdPlacement = adSetting;
}

void MainManager::UpdateSpecialAd() {
  shell::AdSlot* slot = specialAd.Get();
  // Until both the slot and the table are there the request stays pending and is tried again next
  // frame. A newer request made meanwhile replaces the placement, so one advertisement plays, not
  // two.
  if (!specialAdPlay || !slot || !shell::ShellNeeds::Get().adTableLoaded()) return;
  specialAdPlay = false;
  slot->SetPlacement(specialAdPlacement);
  // Whatever the outcome, the slot is loaded again for the next time.
  engine::Handle<shell::AdSlot> again(slot);
  slot->Show([again](bool) {
    if (shell::AdSlot* s = again.Get()) s->Load();
  });
}

void MainManager::ReferrerInterstitialResult(bool result) {
  // Success changes nothing here; only a failed showing clears the two flags.
  if (result) return;
  adReferrerFlag = false;
  backbuttonAdFlag = false;
}

void MainManager::OpenTapJoyMessage(int tapPoints) {
  if (engine::GameObject* o = tapJoyMessageObject.Get()) o->SetActive(true);
  if (engine::UILabel* title = tapJoyMessageWindowTitle.Get())
    title->setText(GetLanguageIsJapanese(false) ? "ダイヤモンドをゲットしました！"
                                                : "You got Diamond!");
  if (MessageWindow* w = tapJoyMessageWindow.Get()) {
    w->setText("x" + std::to_string(tapPoints));
    w->setOpenFlag(true);
  }
}

void MainManager::FinishTapJoyMessage() {
  if (engine::GameObject* o = tapJoyMessageObject.Get()) o->SetActive(false);
}

void MainManager::InitFirstLogin() {
  engine().preferences().SetInt(noLifeFlagKey, 0);
}

void MainManager::InitNotification() {
  Zqv::LocalNotification::CancelAllLocalNotifications();
}
