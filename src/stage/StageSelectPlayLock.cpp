// The play lock of the ready window: the lock window's labels and its four ways out.
#include <cstdio>

#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "shopcore/Spend.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/MapWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageSelectManager.h"

namespace {
void SetLabel(const engine::Handle<engine::UILabel>& l, const std::string& text) {
  mapwindow::SetLabel(l.Get(), text);
}

int StrokeNum() {
  return MapNeeds::Get().strokeTotal();
}
}  // namespace

// Steps 0 to 5 come from the table; later ones grow by 50000 and join it without a jump, as step 5
// is 100000, step 6 is 150000 and step 7 is 200000. A negative step counts as 0.
int StageSelectManager::StrokeTarget(int u) {
  if (u < 0) u = 0;
  if (u < static_cast<int>(unlockstrokeNum.size())) return unlockstrokeNum[u];
  return 50000 * u - 150000;
}

// Fractions of a second are cut, so 3661.9 gives "01:01:01"; a negative time gives "00:00:00".
std::string StageSelectManager::LockTimerText(float seconds) {
  int t = seconds < 0 ? 0 : static_cast<int>(seconds);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", (t / 3600) % 60, (t / 60) % 60, t % 60);
  return buffer;
}

// The target is stored here and not recomputed by UpdatePlayLock or the stroke button, so this
// must run again after the saved step changes. Without a save it is the first target, 100.
void StageSelectManager::InitPlayLock() {
  unlockStrokeTarget = StrokeTarget(SaveData::instance ? SaveData::instance->data.unlockStroke : 0);
}

// Answers 0 while the lock window is open, because UpdatePlayLock rewrites the countdown and the
// other labels on each pass.
double StageSelectManager::StepDueIn() const {
  const SaveData* save = SaveData::instance;
  bool unlocking = save && save->playUnlockFlag && save->data.playLockTimer <= 0;
  bool readyDue = ReadyWindowStartOpen && targetStageIcon;
  if (mapwindow::IsOpen(playLockWindow.Get()) || unlocking || readyDue) return 0;
  // The next stage's ready window waits for the windows in front of it to close.
  return nextStageReadyDue ? 0.1 : kNever;
}

// The four unlock buttons do not close the lock window themselves. The lock is released here, once
// playUnlockFlag is set and the timer has run out, and only while the window is open.
void StageSelectManager::UpdatePlayLock() {
  SaveData* save = SaveData::instance;
  if (mapwindow::IsOpen(playLockWindow.Get())) {
    bool jp = IsJapanese();
    float timer = save ? save->data.playLockTimer : -1;
    // Without a save the timer is -1, which LockTimerText shows as zeros; with unlockTimeFlag off
    // the label stays blank.
    SetLabel(unlockTimeLabel, unlockTimeFlag ? LockTimerText(timer) : "");
    SetLabel(unlockTitleLabel, jp ? "ステージをアンロック！" : "Stage unlock！");
    SetLabel(unlockTimeTitleLabel, jp ? "時間でアンロック" : "Unlock time");
    SetLabel(unlockDiamondTitleLabel, jp ? "ダイヤモンドでアンロック" : "Unlock Diamond");
    SetLabel(unlockDiamondLabel, "x" + std::to_string(SaveData::PlayLockDiamondNum));
    std::string range = std::to_string(stageMin) + "～" + std::to_string(stageMax);
    SetLabel(unlockStarTitleLabel,
             jp ? "ステージ" + range + "の★の数" : "Stage" + range + " total star");
    SetLabel(unlockStarLabel, std::to_string(totalStarNum) + "/" + std::to_string(needStarNum));
    SetLabel(unlockStrokeLabel, jp ? "お世話でアンロック" : "Unlock total times stroked");
    SetLabel(unlockStrokeTargetLabel,
             std::to_string(StrokeNum()) + "/\n" + std::to_string(unlockStrokeTarget));
    if (save && save->playUnlockFlag && save->data.playLockTimer <= 0) {
      MapNeeds::Get().playSound(MainManager::SoundType::StageLockOpen);
      if (engine::GameObject* l = playLock.Get()) l->SetActive(false);
      mapwindow::Close(playLockWindow.Get());
      // Clearing both flags keeps the next pass from playing the sound again, and lets the button
      // switch below see the stage as unlocked in this same pass.
      save->playLockFlag = false;
      save->playUnlockFlag = false;
      mapwindow::Close(diamondItemInfoWindow.Get());
      mapwindow::Close(diamondShopWindow.Get());
    }
  }
  // Runs with the lock window closed too, so the buy and play colliders are never both enabled by
  // this code. A missing save counts as unlocked.
  bool locked = save && save->playLockFlag;
  if (engine::UIBoxCollider* b = buyLockStageButton.Get()) b->setEnabled(locked);
  if (engine::UIBoxCollider* b = playButtonCollider.Get()) b->setEnabled(!locked);
}

void StageSelectManager::RefuseUnlock(const char* jp, const char* en) {
  mapwindow::SetText(playLockTextWindow.Get(), IsJapanese() ? jp : en);
  mapwindow::Open(playLockTextWindow.Get());
}

void StageSelectManager::StageUnlockTimeButton() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  if (save->data.playLockTimer <= 0) {
    save->AddPlayLockStage(PlayUnlockType::Time);
    return;
  }
  RefuseUnlock("もう少し待ってね！", "Please wait");
}

void StageSelectManager::StageUnlockDiamondButton() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  // The unlock is handed over as a callback, so it belongs to the spending and is not repeated
  // here. Only the Short result opens the diamond shop; other results are passed over silently.
  auto spent = shopcore::SpendDiamonds(ShopCategory::StagePlayUnlock, SaveData::PlayLockDiamondNum,
                                       [](SaveData& s) {
                                         s.AddPlayLockStage(PlayUnlockType::Diamond);
                                         return true;
                                       });
  if (spent == shopcore::SpendResult::Short) mapwindow::Open(diamondShopWindow.Get());
}

void StageSelectManager::StageUnlockStarButton() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  // Reaching the needed number exactly is enough: 30 of 30 unlocks, 29 of 30 shows the refusal.
  if (totalStarNum >= needStarNum) {
    save->AddPlayLockStage(PlayUnlockType::Star);
    return;
  }
  RefuseUnlock("★が足りないよ！", "Short of star");
}

void StageSelectManager::StageUnlockStrokeButton() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  // The stroke total is read afresh at the press, while the target is the one InitPlayLock stored.
  if (StrokeNum() >= unlockStrokeTarget) {
    save->AddPlayLockStage(PlayUnlockType::Stroke);
    return;
  }
  RefuseUnlock("なで回数が足りないよ！", "Short of stroke");
}
