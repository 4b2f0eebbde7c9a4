/*
 * Runs a particle effect from a start burst and a steady rate. Play resets the clocks and emits
 * the burst; Update then ages, moves and removes particles before emitting more, so new ones are
 * first drawn at age zero.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void ParticleEmitter::BindMethods(MethodTable& t) {
  t.Bind("Play", &ParticleEmitter::Play);
  t.Bind("Clear", &ParticleEmitter::Clear);
}

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  // Seeds only once, so a second Play continues the random stream instead of repeating the first.
  if (!seeded_) {
    random_.Seed(seed);
    seeded_ = true;
  }
  playing_ = emitting_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  if (!seeded_) {
    random_.Seed(seed);
    seeded_ = true;
  }
  Vector2 origin = transform().position().XY();
  for (int i = 0; i < count; ++i) {
    // 90 degrees is +y, so a spread of 60 gives angles from 60 to 120.
    float angle = (90 + random_.Range(-spreadDegrees / 2, spreadDegrees / 2)) * kDeg2Rad;
    float v = speed + random_.Range(0.0f, speedJitter);
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.lifetime = lifetime + random_.Range(0.0f, lifetimeJitter);
    p.size = size;
    p.color = color;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = engine().time().deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_) {
    playTime_ += dt;
    emitCarry_ += rate * dt;
    // Carries the fraction on: a rate of 10 with dt 0.25 emits 2 and keeps 0.5, then emits 3.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (playTime_ >= duration) {
      if (loop) {
        playTime_ -= duration;
      } else {
        emitting_ = false;
      }
    }
  }
  // Playing outlasts emission until the last particle dies.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
