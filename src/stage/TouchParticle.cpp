/*
 * Plays the touch effect from a burst, a ring and a pool of emitters used in turn. Start fills the
 * pool from particleBase; Step reads the touches, starts the burst and ring on a fresh single
 * touch, and then moves one pool emitter at a time to the finger while it stays down. Once no
 * finger is down, activeFalse is kept on only as long as AnyPlaying finds an emitter running.
 */
#include "stage/TouchParticle.h"

#include "engine/Engine.h"
#include "engine/Tween.h"

void TouchParticle::Start() {
  particleList.clear();
  engine::ParticleEmitter* base = particleBase.Get();
  if (!base) return;
  base->gameObject().SetActive(true);
  base->gameObject().name = "Particle_0";
  particleList.push_back(base);
  // Spreads one lifetime over the pool: 1 second gives a new emitter every 0.05 seconds, so an
  // emitter comes round again about when its last particles have ended.
  particleChangeTime = base->lifetime / ParticleMax;
  engine::Transform& t = base->transform();
  // Starts at 1 because the base itself is entry 0.
  for (int i = 1; i < ParticleMax; ++i) {
    engine::GameObject* o = engine().CreateObject("Particle_" + std::to_string(i), t.parent());
    o->layer = base->gameObject().layer;
    o->transform().localPosition = t.localPosition;
    o->transform().localScale = t.localScale;
    o->transform().localEulerAngles = t.localEulerAngles;
    auto* p = o->AddComponent<engine::ParticleEmitter>();
    p->material = base->material;
    p->duration = base->duration;
    p->burstCount = base->burstCount;
    p->lifetime = base->lifetime;
    p->speed = base->speed;
    p->speedJitter = base->speedJitter;
    p->size = base->size;
    p->color = base->color;
    // Gives each emitter a different seed from the base's.
    p->seed = base->seed + i;
    particleList.push_back(p);
  }
}

bool TouchParticle::AnyPlaying() const {
  if (engine::ParticleEmitter* p = particle.Get(); p && p->isPlaying()) return true;
  for (auto& h : particleList) {
    if (engine::ParticleEmitter* p = h.Get(); p && p->isPlaying()) return true;
  }
  return false;
}

double TouchParticle::StepDueIn() const {
  engine::GameObject* a = activeFalse.Get();
  // A frame is needed only when the holder's state disagrees with what is playing.
  return a && a->activeSelf() != AnyPlaying() ? 0 : kNever;
}

void TouchParticle::Update() {
  if (engine().activeSceneName() != "StageSelect000") return;
  Step(engine().input().touches());
}

void TouchParticle::Step(const std::vector<engine::Touch>& touches) {
  touchFlag = false;
  touchDownFlag = false;
  if (!touches.empty()) {
    touchFlag = true;
    touchPos = {touches[0].position.x, touches[0].position.y, 0};
    // A second finger landing does not restart the effect.
    touchDownFlag = touches.size() == 1 && touches[0].phase == engine::TouchPhase::Began;
  }
  if (touchFlag) {
    if (engine::Camera* c = touchCamera.Get()) touchPos = c->ScreenToWorldPoint(touchPos);
    // Flattened after the conversion, which may give the point a depth of its own.
    touchPos.z = 0;
  } else if (engine::GameObject* a = activeFalse.Get()) {
    a->SetActive(AnyPlaying());
  }
  float dt = engine().time().deltaTime();
  if (touchDownFlag) {
    if (engine::GameObject* m = move.Get()) m->transform().setPosition(touchPos);
    if (engine::GameObject* a = activeFalse.Get()) a->SetActive(true);
    if (engine::UISprite* s = sprite.Get()) {
      s->setAlpha(0.75f);
      // The last ring ended at full scale and EndTween made it invisible, so both are reset before
      // it grows again.
      s->transform().localScale = {0.2f, 0.2f, 1};
      engine::TweenParams ring;
      ring.kind = engine::TweenKind::Scale;
      ring.vector = engine::Vector3{1, 1, 1};
      ring.time = 0.4f;
      ring.onComplete = {"EndTween", engine::Handle<engine::GameObject>(&gameObject()), {}};
      engine::Tween::Start(&s->gameObject(), ring);
    }
    if (engine::ParticleEmitter* p = particle.Get()) {
      p->Clear();
      p->Play();
    }
    particleAge_ = 0;
  }
  if (!touchFlag) return;
  particleAge_ += dt;
  engine::ParticleEmitter* burst = particle.Get();
  float half = burst ? burst->lifetime / 2 : 0;
  // The trail waits for half the burst's lifetime after the touch. The empty check also protects
  // the modulo below from a zero size.
  if (particleAge_ < half || particleList.empty()) return;
  timer += dt;
  if (timer < particleChangeTime) return;
  timer = 0;
  if (index < static_cast<int>(particleList.size())) {
    if (engine::ParticleEmitter* p = particleList[index].Get()) {
      p->transform().setPosition(touchPos);
      // Cleared first, so particles left from its previous turn do not linger at the new place.
      p->Clear();
      p->Play();
    }
  }
  // Wraps from 19 to 0 with a full pool; a lost emitter just skips its turn.
  index = (index + 1) % static_cast<int>(particleList.size());
}

void TouchParticle::EndTween() {
  if (engine::UISprite* s = sprite.Get()) s->setAlpha(0);
}

void TouchParticle::BindMethods(engine::MethodTable& t) {
  t.Bind("EndTween", &TouchParticle::EndTween);
}
