#pragma once
// A sound on a scene object, as the scenes set them up: a clip by name, loop, volume and pitch.
// Play starts it from the beginning (PlayDelayed after a wait in real seconds); isPlaying follows
// the engine's clock, so it reads the same with or without a sound device. Muting is the
// caller's business (the game keeps its own mute flags).
#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Behaviour<AudioSource> {
 public:
  std::string clip;
  bool loop = false;
  bool music = false;  // generated as a music phrase instead of a tone
  float volume = 1, pitch = 1;

  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  bool isPlaying() const { return playing_ || delay_ >= 0; }

  void Update() override;
  // The start of a delayed sound and the end of a one-shot (isPlaying turns).
  double StepDueIn() const override {
    if (delay_ >= 0) return delay_;
    return playing_ && !loop ? std::max(0.0f, left_) : kNever;
  }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartVoice();
  Audio::VoiceId voice_ = 0;
  float delay_ = -1;  // waiting to start while >= 0
  float left_ = 0;    // seconds until a one-shot ends
  bool playing_ = false;
};

}  // namespace engine
