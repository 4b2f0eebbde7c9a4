/*
 * Runs a sound on two countdowns, the wait before it starts and the time left of a one-shot, both
 * lowered in Update by unscaled frame time. Each new start goes through Stop first, which clears
 * the old voice and any pending wait.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace engine {

void AudioSource::Play() {
  Stop();
  StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
  Stop();
  if (seconds <= 0) {
    StartVoice();
  } else {
    delay_ = seconds;
  }
}

void AudioSource::StartVoice() {
  if (clip.empty()) return;
  Audio& audio = engine().Service<Audio>();
  const SoundClip& c = audio.Load(clip, music);
  voice_ = audio.Play(clip, volume, pitch, loop);
  // A 2 s clip at pitch 2 lasts 1 s; a zero or negative pitch counts as 1.
  left_ = c.length / (pitch > 0 ? pitch : 1);
  playing_ = true;
}

void AudioSource::Stop() {
  if (voice_) engine().Service<Audio>().StopVoice(voice_);
  voice_ = 0;
  playing_ = false;
  delay_ = -1;
}

void AudioSource::Update() {
  float dt = engine().time().unscaledDeltaTime();
  if (delay_ >= 0) {
    delay_ -= dt;
    if (delay_ < 0) StartVoice();
    return;
  }
  if (playing_ && !loop) {
    left_ -= dt;
    if (left_ <= 0) {
      playing_ = false;
      voice_ = 0;
    }
  }
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
