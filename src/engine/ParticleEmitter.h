#pragma once
// A particle effect stand-in: emits simple point particles (position, velocity, age, size, colour)
// from its object's world position. Everything comes from its own seeded random stream, so a run
// is repeatable; the renderer draws `particles()` as data, each as a small picture of `material`.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace engine {

struct Particle {
  Vector2 position;  // world
  Vector2 velocity;  // world units per second
  float age = 0, lifetime = 1;
  float size = 8;  // world units across
  Color color;
  // How much of its colour shows: whole for the first two thirds of its life, then falling
  // evenly to nothing as it dies.
  float fade() const {
    const float left = lifetime - age, fading = lifetime / 3;
    return left >= fading ? 1.0f : left <= 0 ? 0.0f : left / fading;
  }
};

class ParticleEmitter : public Behaviour<ParticleEmitter> {
 public:
  std::string material;                    // the stand-in art the renderer picks by name
  float duration = 1;                      // seconds of emission per play
  bool loop = false;                       // emission restarts after each duration
  float rate = 0;                          // particles per second while playing
  int burstCount = 10;                     // particles emitted at once when play starts
  float lifetime = 1, lifetimeJitter = 0;  // seconds, plus up to the jitter
  float speed = 100, speedJitter = 0;      // world units per second
  float spreadDegrees = 360;               // around +y
  float size = 8;
  Color color = Color::White();
  bool playOnAwake = false;
  uint64_t seed = 1;

  void Awake() override;
  void Update() override;
  double StepDueIn() const override { return playing_ ? 0 : kNever; }

  void Play();
  // Stops emitting; with clear the live particles vanish too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Playing while it emits or its particles still live, until stopped.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  static void BindMethods(MethodTable& t);

 private:
  Random random_;
  std::vector<Particle> particles_;
  float playTime_ = 0, emitCarry_ = 0;
  bool playing_ = false, emitting_ = false, seeded_ = false;
};

}  // namespace engine
