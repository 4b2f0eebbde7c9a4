/*
 * Makes sounds from their names and plays them as a list of voices, each a position moving through
 * a shared clip. With a sound device open, SDL's callback mixes the voices and moves them on;
 * without one, a hook in the update phase moves them by the frame time, so sounds still end when
 * they should. The voice list and the clips are shared with the audio thread and guarded by one
 * mutex.
 */
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

// A 32-bit FNV-1a hash, so a name has the same sound in every run. Reading bytes as unsigned keeps
// non-ASCII letters from being sign-extended.
uint32_t NameHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A plucked tone: a pitch picked from the name on a pentatonic scale, fading out.
void MakeEffect(SoundClip& clip, uint32_t h) {
  static const double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
  // The lowest three bits pick the note and the next bit lifts it an octave: h = 10 takes entry 2,
  // 329.63 Hz, and doubles it to 659.26 Hz.
  double f = kScale[h % 8] * ((h >> 3) % 2 ? 2 : 1);
  clip.length = 0.25f;
  int n = static_cast<int>(clip.length * kRate);
  clip.samples.resize(n);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The rise takes 2.5 ms, which avoids a click at the start; by the end of the quarter second
    // the tone has decayed to about 5 percent.
    double env = std::exp(-t * 12) * std::min(1.0, t * 400);
    clip.samples[i] = static_cast<int16_t>(std::sin(kTwoPi * f * t) * env * 9000);
  }
}

// Four soft notes that loop: enough to tell one piece of music from another.
void MakeMusic(SoundClip& clip, uint32_t h) {
  static const double kScale[] = {220.00, 246.94, 261.63, 293.66, 329.63, 392.00, 440.00};
  clip.length = 2.0f;
  int n = static_cast<int>(clip.length * kRate), note = n / 4;
  clip.samples.resize(n);
  for (int i = 0; i < n; ++i) {
    int k = i / note;
    // Each note reads the hash three bits further on, so the four notes can differ.
    double f = kScale[(h >> (k * 3)) % 7];
    double t = static_cast<double>(i % note) / kRate;
    // Every note fades in and out over 20 ms, so the joins between notes, and the one where the
    // clip loops, fall near silence.
    double env =
        std::min(1.0, t * 50) * std::min(1.0, (static_cast<double>(note - i % note) / kRate) * 50);
    clip.samples[i] = static_cast<int16_t>(std::sin(kTwoPi * f * t) * env * 4000);
  }
}

}  // namespace

Audio::Audio(Engine& engine) : engine_(engine) {
  // Runs only without a device, because otherwise the callback moves the voices and they would
  // advance twice.
  hook_ = engine_.AddPhaseHook(FramePhase::Update, [this] {
    if (!device_) AdvanceSilently(engine_.time().unscaledDeltaTime());
  });
}

Audio::~Audio() {
  // The hook holds `this`, so it goes first. Closing the device then stops the callback before the
  // members it uses are destroyed.
  engine_.RemovePhaseHook(hook_);
  if (device_) SDL_CloseAudioDevice(device_);
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio& Audio::Current() {
  return Engine::Current().Service<Audio>();
}

bool Audio::OpenDevice() {
  if (device_) return true;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // The dummy driver counts as no device, so the frame clock drives the voices.
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  sdlAudioStarted_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Audio::Callback;
  want.userdata = this;
  // Allowing no changes makes SDL convert to the hardware's format, so Mix can rely on 22050 Hz
  // mono with 16-bit samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  // SDL opens devices paused; the callback starts running only after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// `music` matters only the first time a name is loaded; later calls return the clip already made.
// Clips are held by pointer, so the addresses kept in voices stay good as more are added.
const SoundClip& Audio::Load(const std::string& name, bool music) {
  std::lock_guard lock(mutex_);
  auto& slot = clips_[name];
  if (!slot) {
    slot = std::make_unique<SoundClip>();
    slot->name = name;
    slot->rate = kRate;
    if (music) {
      MakeMusic(*slot, NameHash(name));
    } else {
      MakeEffect(*slot, NameHash(name));
    }
  }
  return *slot;
}

Audio::VoiceId Audio::Play(const std::string& name, float volume, float pitch, bool loop) {
  // Load takes the mutex itself, so it has to finish before the lock below.
  const SoundClip& clip = Load(name);
  std::lock_guard lock(mutex_);
  VoiceId id = nextVoice_++;
  voices_.push_back({id, &clip, 0, std::clamp(volume, 0.0f, 1.0f), pitch > 0 ? pitch : 1, loop});
  return id;
}

void Audio::StopVoice(VoiceId id) {
  std::lock_guard lock(mutex_);
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
      voices_.end());
}

void Audio::SetVoiceVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    if (v.id == id) v.volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

// The music's id and name are cleared too, so they do not outlive the voice they describe.
void Audio::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
  musicVoice_ = 0;
  musicName_.clear();
}

void Audio::PlayMusic(const std::string& name, bool loop) {
  StopMusic();
  // Made as music first; otherwise the Load inside Play would create a short effect under this
  // name.
  Load(name, true);
  musicVoice_ = Play(name, 1, 1, loop);
  musicName_ = name;
}

void Audio::StopMusic() {
  if (musicVoice_) StopVoice(musicVoice_);
  musicVoice_ = 0;
  musicName_.clear();
}

void Audio::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void Audio::SetMute(bool mute) {
  mute_ = mute;
}

int Audio::voices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

bool Audio::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Audio::AdvanceSilently(float seconds) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    // Positions count samples, so a frame of 1/60 second at pitch 1 moves a voice by 367.5.
    v.position += seconds * kRate * v.pitch;
    // The remainder keeps a loop in time after a long frame, and the floor of 1 avoids dividing by
    // zero for an empty clip.
    if (v.loop && v.position >= v.clip->samples.size())
      v.position = std::fmod(v.position, std::max<double>(1, v.clip->samples.size()));
  }
  voices_.erase(std::remove_if(
                    voices_.begin(), voices_.end(),
                    [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
                voices_.end());
}

void Audio::Callback(void* self, uint8_t* stream, int bytes) {
  // One mono sample takes two bytes, so a buffer of 1024 bytes is 512 frames.
  static_cast<Audio*>(self)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void Audio::Mix(int16_t* out, int frames) {
  // Sums are kept in int, so loud voices together can pass the 16-bit range without wrapping; they
  // are clamped once at the end.
  std::vector<int> acc(frames, 0);
  std::lock_guard lock(mutex_);
  float master = mute_ ? 0 : volume_;
  for (auto& v : voices_) {
    const auto& s = v.clip->samples;
    if (s.empty()) continue;
    for (int i = 0; i < frames; ++i) {
      // The fraction is dropped, not interpolated: pitch 2 takes every second sample and pitch 0.5
      // plays each one twice.
      auto at = static_cast<size_t>(v.position);
      if (at >= s.size()) {
        // A finished one-shot adds nothing more to this buffer and is removed after the loop,
        // which keeps the list intact while it is being walked.
        if (!v.loop) break;
        v.position = 0;
        at = 0;
      }
      acc[i] += static_cast<int>(s[at] * v.volume * master);
      v.position += v.pitch;
    }
  }
  voices_.erase(std::remove_if(
                    voices_.begin(), voices_.end(),
                    [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); }),
                voices_.end());
  for (int i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
}

}  // namespace engine
