/*
 * Flips the player's mute and notification flags and answers what they now are. Each toggle
 * changes the record first, then lets sound or notifications follow the new value, and saves last.
 * The record is fetched again on each call, so a replaced store is noticed; true means muted or
 * off.
 */
#include "shell/PlayerSwitches.h"

#include "engine/AudioSource.h"
#include "shell/LocalNotification.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"

namespace shell {
namespace {

PlayerRecord* Record() {
  return PlayerStore::Current().Data();
}

void FollowMusic(bool muted) {
  MainManager* manager = MainManager::instance();
  engine::AudioSource* bgm = manager ? manager->bgm.Get() : nullptr;
  if (!bgm) return;
  if (muted) {
    bgm->Stop();
  } else {
    bgm->Play();
  }
}

void FollowEffects(bool muted) {
  // Effects stopped by muting are not resumed; unmuting only lets later ones be heard.
  if (!muted) return;
  if (MainManager* manager = MainManager::instance()) manager->StopSoundAll();
}

}  // namespace

bool ToggleMusic() {
  PlayerRecord* d = Record();
  if (!d) return false;
  d->muteFlag = !d->muteFlag;
  FollowMusic(d->muteFlag);
  PlayerStore::Current().Save();
  return d->muteFlag;
}

bool ToggleEffects() {
  PlayerRecord* d = Record();
  if (!d) return false;
  d->muteSEFlag = !d->muteSEFlag;
  FollowEffects(d->muteSEFlag);
  PlayerStore::Current().Save();
  return d->muteSEFlag;
}

bool ToggleMusicAndEffects() {
  PlayerRecord* d = Record();
  if (!d) return false;
  d->muteFlag = !d->muteFlag;
  // Copied, not flipped: with music on and effects already muted, both end up muted instead of
  // trading places.
  d->muteSEFlag = d->muteFlag;
  FollowMusic(d->muteFlag);
  FollowEffects(d->muteFlag);
  PlayerStore::Current().Save();
  return d->muteFlag;
}

bool ToggleLifeNotification() {
  PlayerRecord* d = Record();
  if (!d) return false;
  d->notificationFlag = !d->notificationFlag;
  // The flag is already flipped here, and true means off.
  if (d->notificationFlag) Zqv::LocalNotification::CancelAllLocalNotifications();
  PlayerStore::Current().Save();
  return d->notificationFlag;
}

bool MusicMuted() {
  PlayerRecord* d = Record();
  return d && d->muteFlag;
}

bool EffectsMuted() {
  PlayerRecord* d = Record();
  return d && d->muteSEFlag;
}

bool LifeNotificationOff() {
  PlayerRecord* d = Record();
  return d && d->notificationFlag;
}

}  // namespace shell
