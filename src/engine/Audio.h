#pragma once
// Sound effects and music. The original sounds are not here, so each sound name stands for a
// short generated tone (music: a looping phrase), its pitch chosen from the name. Sound goes out
// through SDL2 audio once OpenDevice() succeeds; headless runs (SDL_AUDIODRIVER=dummy, no sound
// card, or no OpenDevice call at all) stay silent, and nothing else changes: what plays and for
// how long is kept by the engine's clock, so the game reads the same state either way.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

struct SoundClip {
  std::string name;
  float length = 0;  // seconds at pitch 1
  int rate = 22050;
  std::vector<int16_t> samples;  // mono
};

class Audio {
 public:
  explicit Audio(Engine& engine);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& Current();

  // Starts SDL audio; answers false (and stays silent) when there is no device.
  bool OpenDevice();
  bool deviceOpen() const { return device_ != 0; }

  // The clip of a name (generated on first use); music clips loop seamlessly.
  const SoundClip& Load(const std::string& name, bool music = false);

  using VoiceId = uint64_t;
  VoiceId Play(const std::string& name, float volume = 1, float pitch = 1, bool loop = false);
  void StopVoice(VoiceId id);
  void SetVoiceVolume(VoiceId id, float volume);
  void StopAll();

  void PlayEffect(const std::string& name, float volume = 1) { Play(name, volume); }
  void PlayMusic(const std::string& name, bool loop = true);
  void StopMusic();
  const std::string& music() const { return musicName_; }

  void SetVolume(float volume);  // master, 0..1
  float volume() const { return volume_; }
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  int voices() const;
  bool IsPlaying(VoiceId id) const;

 private:
  struct Voice {
    VoiceId id;
    const SoundClip* clip;
    double position = 0;  // in samples
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  static void Callback(void* self, uint8_t* stream, int bytes);
  void Mix(int16_t* out, int frames);
  // Without a device nobody mixes: voices run out by the engine's clock instead.
  void AdvanceSilently(float seconds);

  Engine& engine_;
  uint64_t hook_ = 0;
  uint32_t device_ = 0;
  bool sdlAudioStarted_ = false;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::unique_ptr<SoundClip>> clips_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1, musicVoice_ = 0;
  std::string musicName_;
  float volume_ = 1;
  bool mute_ = false;
};

}  // namespace engine
