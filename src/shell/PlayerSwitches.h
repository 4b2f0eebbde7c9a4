#pragma once
// The player's sound and notification switches, shared by the settings window and the gear
// menus so a switch means the same wherever it is flipped. Each flips the record's flag, makes
// the running game follow at once and keeps the record. Without a record nothing changes and the
// answer is the default (sound on, notification on).
namespace shell {

// Music only: on unmuting the current music plays again, on muting it stops.
bool ToggleMusic();
// Sound effects only: muting also stops every effect that is playing.
bool ToggleEffects();
// Music and effects together, to the opposite of the music's state, so both end up alike.
bool ToggleMusicAndEffects();
// The life notification; switching it off also withdraws the notifications already scheduled.
bool ToggleLifeNotification();

bool MusicMuted();
bool EffectsMuted();
bool LifeNotificationOff();

}  // namespace shell
