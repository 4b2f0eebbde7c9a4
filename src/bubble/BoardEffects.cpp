/*
 * Animates a fixed pool of spark sprites and plays effect sounds unless the mute check objects.
 * BuildPool must run before bursts can show; PlayParticle then restarts pooled sparks, and Update
 * moves, shrinks and fades them. A spark is live while its age is below kLifetime, and Update,
 * liveParticles and StepDueIn share that one test.
 */
#include "bubble/BoardEffects.h"

#include <cmath>

#include "data/SaveData.h"
#include "engine/ArtRules.h"
#include "engine/Audio.h"
#include "engine/Engine.h"

namespace bubble {

namespace {
constexpr float kGravity = -900.0f;
constexpr int kSparkSize = 12;
}  // namespace

void BoardEffects::BuildPool(int depth) {
  pool_.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    engine::GameObject* o = engine().CreateObject("Spark", &transform());
    o->layer = gameObject().layer;
    auto* s = o->AddComponent<engine::UISprite>();
    s->spriteName = "spark";
    s->SetDimensions(kSparkSize, kSparkSize);
    s->depth = depth;
    o->SetActive(false);
    pool_.push_back({s, {}, {}, kLifetime});
  }
}

bool BoardEffects::PlayerMuted() {
  // With no save data loaded the board counts as not muted.
  const SaveData* s = SaveData::instance;
  return s && (s->data.muteFlag || s->data.muteSEFlag);
}

void BoardEffects::PlaySound(const std::string& name) {
  if (SoundOn()) engine().Service<engine::Audio>().PlayEffect(name);
}

void BoardEffects::PlayParticle(engine::Vector2 at, const std::string& spriteName) {
  if (pool_.empty()) return;
  engine::Color color = engine::ArtRules::Shared().Resolve(spriteName).color;
  for (int i = 0; i < kBurst; ++i) {
    Spark& s = pool_[next_];
    // The pool is a ring: after 96 / 8 = 12 bursts the next one takes over the oldest sparks, even
    // if they still fly.
    next_ = (next_ + 1) % pool_.size();
    // Each spark gets its own eighth of the circle plus a random offset within it: i = 2 with a
    // draw of 0.5 gives 2.5 / 8 of a turn, 112.5 degrees.
    float a = (i + random.Value()) * 6.2831853f / kBurst;
    float speed = random.Range(120.0f, 260.0f);
    s.position = at;
    s.velocity = {std::cos(a) * speed, std::sin(a) * speed + 120.0f};
    s.age = 0;
    if (engine::UISprite* sprite = s.sprite.Get()) {
      sprite->color = color;
      sprite->transform().localPosition = {at.x, at.y, 0};
      sprite->gameObject().SetActive(true);
    }
  }
}

int BoardEffects::liveParticles() const {
  int n = 0;
  for (const Spark& s : pool_) n += s.age < kLifetime ? 1 : 0;
  return n;
}

double BoardEffects::StepDueIn() const {
  for (const Spark& s : pool_) {
    if (s.age < kLifetime) return 0;
  }
  return kNever;
}

void BoardEffects::Update() {
  float dt = engine().time().deltaTime();
  for (Spark& s : pool_) {
    if (s.age >= kLifetime) continue;
    engine::UISprite* sprite = s.sprite.Get();
    // Ageing comes before the sprite check, so a spark whose sprite is gone still expires and
    // StepDueIn can stop answering 0.
    s.age += dt;
    if (!sprite) continue;
    if (s.age >= kLifetime) {
      sprite->gameObject().SetActive(false);
      continue;
    }
    s.velocity.y += kGravity * dt;
    s.position = s.position + s.velocity * dt;
    float k = 1 - s.age / kLifetime;
    sprite->transform().localPosition = {s.position.x, s.position.y, 0};
    sprite->transform().localScale = {0.4f + 0.6f * k, 0.4f + 0.6f * k, 1};
    sprite->color.a = k;
  }
}

}  // namespace bubble
