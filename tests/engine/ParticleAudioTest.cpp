/*
 * Runs particle emitters and audio sources by engine frames and checks when they start, end or
 * repeat. Engines built with 0.125f advance an eighth of a second per frame, so durations turn
 * into frame counts: 0.25 s is two frames. Sounds are timed by that clock even though no audio
 * device is open.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"

using namespace engine;

namespace {

// Each call builds its own engine, so bursts share no state but the seed. The particles are
// returned by value because the emitter goes away with the local engine.
std::vector<Particle> RunBurst(uint64_t seed) {
  Engine engine{EngineOptions{0.125f}};
  GameObject* o = engine.CreateObject("fx");
  o->transform().localPosition = {10, 20, 0};
  auto* p = o->AddComponent<ParticleEmitter>();
  p->seed = seed;
  p->burstCount = 5;
  p->lifetime = 0.5f;
  p->speedJitter = 50;
  p->Play();
  engine.RunFrames(1);
  return p->particles();
}

TEST(ParticleEmitter, BurstIsRepeatableFromItsSeedAndDiesOut) {
  auto a = RunBurst(7), b = RunBurst(7), c = RunBurst(8);
  ASSERT_EQ(a.size(), 5u);
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);

  Engine engine{EngineOptions{0.125f}};
  auto* p = engine.CreateObject("fx")->AddComponent<ParticleEmitter>();
  p->burstCount = 3;
  p->lifetime = 0.25f;
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  engine.RunFrames(1);
  EXPECT_EQ(p->particles().size(), 3u);
  // With the frame before, this makes nine frames, or 1.125 s.
  engine.RunFrames(8);  // past the one-second emission and the particles' lives
  EXPECT_TRUE(p->particles().empty());
  EXPECT_FALSE(p->isPlaying());

  p->loop = true;
  p->rate = 8;
  p->Play();
  // Sixteen frames are 2 s, past the point where the emitter above had stopped, so looping is what
  // keeps it playing.
  engine.RunFrames(16);
  EXPECT_TRUE(p->isPlaying());
  // With true, the live particles go at once too; no frame is run before the checks.
  p->Stop(true);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->particles().empty());
}

TEST(Audio, SilentWithoutADeviceButPlayingStateFollowsTheClock) {
  Engine engine{EngineOptions{0.125f}};
  Audio& audio = engine.Service<Audio>();
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_EQ(audio.Load("BubbleFall").length, 0.25f);

  auto* src = engine.CreateObject("se")->AddComponent<AudioSource>();
  src->clip = "BubbleFall";
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(audio.voices(), 1);
  // Two frames use up the clip's 0.25 s exactly, which frees its voice.
  engine.RunFrames(2);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(audio.voices(), 0);

  src->PlayDelayed(0.25f);
  // A source counts as playing during its delay, though it holds no voice yet.
  EXPECT_TRUE(src->isPlaying());
  engine.RunFrames(1);
  EXPECT_EQ(audio.voices(), 0);  // still waiting
  // Now 0.375 s have passed: the 0.25 s delay is over and the clip runs until 0.5 s.
  engine.RunFrames(2);
  EXPECT_EQ(audio.voices(), 1);

  audio.PlayMusic("BgmMap");
  engine.RunFrames(40);  // longer than the phrase: music loops
  EXPECT_EQ(audio.music(), "BgmMap");
  audio.StopMusic();
  audio.SetMute(true);
  audio.SetVolume(3);
  // Volume is clamped to 1, and muting does not change the value read back.
  EXPECT_EQ(audio.volume(), 1);
  EXPECT_EQ(audio.voices(), 0);
}

TEST(Audio, DummyDriverNeverOpensADevice) {
  // SDL reads this variable when its audio starts, so it is set before OpenDevice. It stays set
  // for later tests in the same process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  EXPECT_FALSE(engine.Service<Audio>().OpenDevice());
  engine.Service<Audio>().PlayEffect("Star");
  engine.RunFrames(30);
  EXPECT_EQ(engine.Service<Audio>().voices(), 0);
}

}  // namespace
