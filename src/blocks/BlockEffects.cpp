/*
 * Shows the board's short-lived pictures by reusing pooled scene objects. A Create call takes a
 * switched-off copy from a pool, or makes one from the template, then places it and gives it what
 * it needs from the piece. Switching it on starts Play, except for the time bomb, whose Create
 * calls Play itself. From then on Update lowers alpha each frame, runs the class's Step and
 * finally switches the object off, which makes it free again. The order matters: place and values
 * first, activation last, because Play reads what Create has set.
 */
#include "blocks/BlockEffects.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

namespace blocks {

std::vector<engine::Handle<ReleaseEffect>> ReleaseEffect::effectList;
engine::Handle<ReleaseEffect> ReleaseEffect::original;
std::vector<engine::Handle<TypeChangeEffect>> TypeChangeEffect::effectList;
engine::Handle<TypeChangeEffect> TypeChangeEffect::original;
std::vector<engine::Handle<EnemyExplosion>> EnemyExplosion::effectList;
engine::Handle<EnemyExplosion> EnemyExplosion::original;

namespace {

using engine::EaseType;
using engine::TweenKind;

// Tweens run on the picture child in local space, so the effect object itself stays where Place
// put it. With `from` set, `to` is the starting value and the picture moves back to the value it
// has now, so that value must be written before the call.
void SpriteTween(engine::UISprite* s, TweenKind kind, engine::Vector3 to, float time, EaseType ease,
                 bool from = false, bool complete = false) {
  if (!s) return;
  engine::TweenParams p;
  p.kind = kind;
  p.vector = to;
  p.isLocal = true;
  p.time = time;
  p.ease = ease;
  p.from = from;
  // The completion is given as text and must match the name bound in BlockEffect::BindMethods.
  if (complete) p.onComplete = {"ScaleTweenComplete", {}, {}};
  engine::Tween::Start(&s->gameObject(), p);
}

// The first free member of a pool; a member that no longer exists empties the pool (for the
// kinds that ask for it) and ends the search. None: the pool needs a new copy.
template <class T>
T* FirstFree(std::vector<engine::Handle<T>>& list, bool emptyOnMissing) {
  for (auto& h : list) {
    T* e = h.Get();
    if (!e) {
      if (emptyOnMissing) {
        // Copies that still exist leave the list too: they finish their fade but are not handed
        // out again. Returning at once also matters because the clear invalidates the loop's
        // iterator.
        list.clear();
        return nullptr;
      }
      continue;
    }
    if (!e->gameObject().activeSelf()) return e;
  }
  return nullptr;
}

// A pool kept on the template the board references.
template <class T>
T* TakeFromTemplate(T& templ, bool emptyOnMissing) {
  if (T* e = FirstFree(templ.effectList, emptyOnMissing)) return e;
  T* copy = BlockEffect::CopyOf(templ);
  // The back reference lets the copy take itself out of the template's list when it is destroyed.
  // The pool has no upper limit: if every copy is switched on, one more is added.
  copy->pool = &templ;
  templ.effectList.emplace_back(copy);
  return copy;
}

// The first object of the class among everything loaded, switched off or not.
template <class T>
void FindOriginal() {
  if (T::original) return;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  for (T* t : e->FindObjectsOfType<T>(true)) {
    T::original = t;
    return;
  }
}

// A class-wide pool with its class-wide template.
template <class T>
T* TakeShared() {
  // The search runs only while no template is set. Without an engine or a template, and with no
  // free copy, the result is null and the callers show nothing.
  FindOriginal<T>();
  if (T* e = FirstFree(T::effectList, true)) return e;
  T* templ = T::original.Get();
  if (!templ) return nullptr;
  T* copy = BlockEffect::CopyOf(*templ);
  T::effectList.emplace_back(copy);
  return copy;
}

// Entries whose object is gone resolve to null, which never equals `self`, so they stay in the
// list.
template <class T>
void Forget(std::vector<engine::Handle<T>>& list, const T* self) {
  std::erase_if(list, [self](const engine::Handle<T>& h) { return h.Get() == self; });
}

// The burst child of an effect that carries one.
template <class T>
void AddParticle(T& effect, engine::GameObject& o) {
  // Decided at compile time: classes without a `particle` member get no child and no code here.
  if constexpr (requires { effect.particle; }) {
    // A static in a function template exists once per effect class, so each class counts its own
    // seeds 1, 2, 3 and so on, and the bursts of two copies of a class start from different seeds.
    static uint64_t seed = 0;
    engine::GameObject* child = o.engine().CreateObject("Particle", &o.transform());
    child->layer = o.layer;
    auto* p = child->AddComponent<engine::ParticleEmitter>();
    p->seed = ++seed;
    p->duration = 0.1f;
    p->burstCount = 14;
    p->lifetime = 0.6f;
    p->speed = 140;
    p->speedJitter = 80;
    p->size = 6;
    effect.particle = p;
  }
}

// Gives whole degrees around zero; without a running engine the angle is 0.
int RandomAngle(int half) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->random().Range(-half, half) : 0;
}

}  // namespace

// ---- the shared fade and the copies

void BlockEffect::BindMethods(engine::MethodTable& t) {
  t.Bind("ScaleTweenComplete", &BlockEffect::ScaleTweenComplete);
}

// Runs as Create switches the object on, so the position, picture and material must already be in
// place by then.
void BlockEffect::OnEnable() {
  if (StartsOnEnable()) Play();
}

// The fade runs from Play's alpha down to -10 at AlphaMoveSpeed per second. A release starts at 2
// with speed 6: it begins to fade after 1/6 s, is invisible after 1/3 s and goes back to the pool
// after about 2 s. Throughout the invisible stretch the object stays on, so Step keeps running and
// the copy is not free. The limit is tested before the subtraction, so the switch-off comes one
// frame after alpha passes it.
void BlockEffect::Update() {
  if (alpha <= -10) {
    gameObject().SetActive(false);
    return;
  }
  const float dt = engine().time().deltaTime();
  alpha -= AlphaMoveSpeed() * dt;
  Step(dt);
  // Alpha runs well outside 0 to 1 at both ends, so the colour gets a clamped value while the
  // counter itself stays unclamped.
  if (engine::UISprite* s = sprite.Get()) s->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

template <class T>
T* BlockEffect::Build(engine::GameObject& parent, const std::string& name,
                      const std::string& spriteName, int size, int depth) {
  engine::Engine& e = parent.engine();
  engine::GameObject* o = e.CreateObject(name, &parent.transform());
  o->layer = parent.layer;
  // Switched off before the component is added, so that OnEnable cannot start Play while `sprite`
  // is still unset.
  o->SetActive(false);
  engine::GameObject* picture = e.CreateObject("Sprite", &o->transform());
  picture->layer = parent.layer;
  auto* s = picture->AddComponent<engine::UISprite>();
  s->spriteName = spriteName;
  s->SetDimensions(size, size);
  s->depth = depth;
  T* effect = o->AddComponent<T>();
  effect->sprite = s;
  AddParticle(*effect, *o);
  return effect;
}

// Builds the copy by hand: transform, picture look, alpha and the class's own values. The burst
// child is made new rather than copied, and `pool` is left for the caller to set. The object stays
// off until everything is filled in, since switching it on may start Play.
template <class T>
T* BlockEffect::CopyOf(const T& templ) {
  const engine::GameObject& src = templ.gameObject();
  engine::Engine& e = const_cast<engine::GameObject&>(src).engine();
  engine::GameObject* o = e.CreateObject(src.name, src.transform().parent());
  o->layer = src.layer;
  o->SetActive(false);
  o->transform().localPosition = src.transform().localPosition;
  o->transform().localScale = src.transform().localScale;
  o->transform().localEulerAngles = src.transform().localEulerAngles;
  engine::GameObject* picture = e.CreateObject("Sprite", &o->transform());
  picture->layer = src.layer;
  auto* s = picture->AddComponent<engine::UISprite>();
  if (const engine::UISprite* from = templ.sprite.Get()) {
    s->spriteName = from->spriteName;
    s->SetDimensions(from->width, from->height);
    s->depth = from->depth;
    s->color = from->color;
  }
  T* copy = o->AddComponent<T>();
  copy->sprite = s;
  AddParticle(*copy, *o);
  copy->alpha = templ.alpha;
  // Called through the base type because the overrides are protected in the derived classes and
  // could not be reached from here.
  static_cast<BlockEffect*>(copy)->CopyValues(templ);
  if (src.activeSelf()) o->SetActive(true);
  return copy;
}

// The z drop comes after the world position, which would otherwise overwrite it. Rotation is not
// touched, so a copy keeps the turn it got from CopyOf; the column streak depends on this.
void BlockEffect::Place(const BlockEffect& templ, const engine::Vector3& world, float zDrop) {
  engine::Transform& t = transform();
  engine::Transform* parent = templ.transform().parent();
  if (t.parent() != parent) t.SetParent(parent);
  t.localScale = templ.transform().localScale;
  t.setPosition(world);
  t.localPosition.z -= zDrop;
}

// Clears what the last use left on the picture. Tweens are stopped first, or one still running
// would write over the reset values. Pass false when Play needs the scale that SetPicture has just
// set.
void BlockEffect::ResetSprite(bool scale) {
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  engine::Tween::Stop(&s->gameObject());
  engine::Transform& t = s->transform();
  t.localPosition = {};
  t.localEulerAngles = {};
  if (scale) t.localScale = {1, 1, 1};
}

void BlockEffect::SetParticle(engine::ParticleEmitter* particle, const std::string& material) {
  if (particle) particle->material = material;
}

// An empty material means no burst. Create sets the material on every use, so a reused copy does
// not play the material of the piece before it.
void BlockEffect::PlayParticle(engine::ParticleEmitter* particle) {
  if (particle && !particle->material.empty()) particle->Play();
}

void BlockEffect::SetPicture(const std::string& name, const engine::Vector3& scale) {
  if (engine::UISprite* s = sprite.Get()) {
    if (s->spriteName != name) s->spriteName = name;
    s->transform().localScale = scale;
  }
}

// ---- release

void ReleaseEffect::Create(const BlockPicture& block) {
  ReleaseEffect* e = TakeShared<ReleaseEffect>();
  if (!e) return;
  // The drop is 3 here, while the other effects use 10.
  e->Place(*original.Get(), block.position, 3);
  e->SetPicture(block.spriteName, block.scale);
  SetParticle(e->particle.Get(), block.particleMaterial);
  e->gameObject().SetActive(true);
}

// Grows, turns and hops at the same time. The hop lasts 0.7 s but the picture is invisible after
// 1/3 s, so only its first half is seen.
void ReleaseEffect::Play() {
  alpha = 2;
  ResetSprite(true);
  engine::UISprite* s = sprite.Get();
  SpriteTween(s, TweenKind::Scale, {goalScale.x, goalScale.y, 1}, 0.3f, EaseType::easeOutBounce);
  SpriteTween(s, TweenKind::Rotate, {0, 0, static_cast<float>(RandomAngle(90))}, 0.3f,
              EaseType::easeInCirc);
  SpriteTween(s, TweenKind::Move, {0, 10, -1}, 0.7f, EaseType::easeOutBack);
  PlayParticle(particle.Get());
}

// The downcast holds because CopyOf passes a template of the copy's own class. A new tunable field
// has to be added here, or copies keep its default.
void ReleaseEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const ReleaseEffect&>(from).goalScale;
}

void ReleaseEffect::OnDestroy() {
  Forget(effectList, this);
}

// ---- row and column streaks

void LineReleaseEffect::Create(const BlockPicture& block) {
  // The streak keeps the picture its template was built with; the other effects take theirs from
  // the piece.
  LineReleaseEffect* e = TakeFromTemplate(*this, true);
  e->Place(*this, block.position, 10);
  e->gameObject().SetActive(true);
}

// Both growth values restart here on every use, which is why this class needs no CopyValues.
void LineReleaseEffect::Play() {
  alpha = 2;
  ResetSprite(true);
  scaleX = 0.0001f;
  scaleMoveX = 0;
  transform().localScale = {scaleX, 1, 1};
}

// The streak grows ever faster along its length.
void LineReleaseEffect::Step(float dt) {
  // `scaleMoveX` is the growth per frame and itself rises by 10 per second. With frames of 0.02 s
  // it goes 0.2, 0.4, 0.6, and the scale 0.2001, 0.6001, 1.2001.
  scaleMoveX += scaleMoveSpeed * dt;
  scaleX += scaleMoveX;
  transform().localScale = {scaleX, 1, 1};
}

// A template belongs to no pool, and a copy may outlive its template; in both cases there is no
// list to update.
void LineReleaseEffect::OnDestroy() {
  if (LineReleaseEffect* t = pool.Get()) Forget(t->effectList, this);
}

// ---- the 3x3 flash

void NineReleaseEffect::Create(const BlockPicture& block) {
  NineReleaseEffect* e = TakeFromTemplate(*this, true);
  e->Place(*this, block.position, 10);
  e->SetPicture(block.spriteName, {1, 1, 1});
  e->gameObject().SetActive(true);
}

// The picture is built one cell wide, so the default goal scale of 3 makes it cover three cells
// each way. It gets there in 0.3 s, stays opaque until 0.4 s and is invisible at 0.5 s.
void NineReleaseEffect::Play() {
  alpha = 5;
  ResetSprite(true);
  SpriteTween(sprite.Get(), TweenKind::Scale, goalScale, 0.3f, EaseType::easeOutBounce, false,
              true);
}

void NineReleaseEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const NineReleaseEffect&>(from).goalScale;
}

void NineReleaseEffect::OnDestroy() {
  if (NineReleaseEffect* t = pool.Get()) Forget(t->effectList, this);
}

// ---- the spinning copies that drop away

namespace {

// The 1 s fall ends just as the fade does, since both callers start alpha at 3 and lose 3 per
// second. The scale tween takes 1.5 s, so its goal is not reached while the picture can be seen.
void SpinAway(engine::UISprite* s, engine::Vector3 goal) {
  SpriteTween(s, TweenKind::Scale, goal, 1.5f, EaseType::easeInCirc, false, true);
  SpriteTween(s, TweenKind::Move, {0, -500, -1}, 1.0f, EaseType::easeInBack);
}

// 720 degrees per second is two full turns during the visible second. The angle is written
// directly, so Play must not start a Rotate tween beside it.
void Spin(engine::UISprite* s, float dt) {
  if (s) s->transform().localEulerAngles.z += 720 * dt;
}

}  // namespace

void RainbowBlockEffect::Create(const BlockPicture& block) {
  // This pool and the time bomb's skip missing members instead of emptying the list.
  RainbowBlockEffect* e = TakeFromTemplate(*this, false);
  e->Place(*this, block.position, 10);
  e->SetPicture(block.spriteName, {1, 1, 1});
  e->gameObject().SetActive(true);
}

void RainbowBlockEffect::Play() {
  alpha = 3;
  ResetSprite(true);
  SpinAway(sprite.Get(), goalScale);
}

void RainbowBlockEffect::Step(float dt) {
  Spin(sprite.Get(), dt);
}

void RainbowBlockEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const RainbowBlockEffect&>(from).goalScale;
}

void RainbowBlockEffect::OnDestroy() {
  if (RainbowBlockEffect* t = pool.Get()) Forget(t->effectList, this);
}

TimeBombBlockEffect* TimeBombBlockEffect::Take() {
  return TakeFromTemplate(*this, false);
}

void TimeBombBlockEffect::Create(const BlockPicture& block1, const BlockPicture& block2) {
  TimeBombBlockEffect* e = Take();
  e->Place(*this, block1.position, 10);
  e->SetPicture(block2.spriteName, {1, 1, 1});
  // A copy last used by CreateRestTouch still has its picture switched off.
  if (engine::UISprite* s = e->sprite.Get()) s->gameObject().SetActive(true);
  e->gameObject().SetActive(true);
  // StartsOnEnable is false for this class, so switching the object on does not start the
  // animation.
  e->Play();
}

void TimeBombBlockEffect::CreateRestTouch(const BlockPicture& block1,
                                          const engine::Vector3& restTouch) {
  TimeBombBlockEffect* e = Take();
  e->Place(*this, restTouch, 10);
  e->SetPicture(block1.spriteName, {1, 1, 1});
  if (engine::UISprite* s = e->sprite.Get()) s->gameObject().SetActive(false);
  e->gameObject().SetActive(true);
  e->Play();
}

void TimeBombBlockEffect::Play() {
  alpha = 3;
  ResetSprite(true);
  SpinAway(sprite.Get(), goalScale);
}

void TimeBombBlockEffect::Step(float dt) {
  Spin(sprite.Get(), dt);
}

void TimeBombBlockEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const TimeBombBlockEffect&>(from).goalScale;
}

void TimeBombBlockEffect::OnDestroy() {
  if (TimeBombBlockEffect* t = pool.Get()) Forget(t->effectList, this);
}

// ---- type change

void TypeChangeEffect::Create(const BlockPicture& block) {
  // A kind without pictures shows nothing and takes nothing from the pool.
  if (block.spriteName.empty()) return;
  TypeChangeEffect* e = TakeShared<TypeChangeEffect>();
  if (!e) return;
  e->Place(*original.Get(), block.position, 10);
  e->SetPicture(block.spriteName, block.scale);
  SetParticle(e->particle.Get(), block.particleMaterial);
  e->gameObject().SetActive(true);
}

// Stays true for about a second after the last change, as alpha falls from 5 to -10 at 15 per
// second, although the picture is invisible after a third of a second.
bool TypeChangeEffect::CheckActive() {
  for (auto& h : effectList)
    if (TypeChangeEffect* e = h.Get(); e && e->gameObject().activeSelf()) return true;
  return false;
}

// Both tweens run backwards: the picture starts at twice its size and at a random turn, then
// settles to the scale 1 and angle 0 that ResetSprite has just written.
void TypeChangeEffect::Play() {
  alpha = 5;
  ResetSprite(true);
  engine::UISprite* s = sprite.Get();
  SpriteTween(s, TweenKind::Scale, {goalScale.x, goalScale.y, 1}, 0.3f, EaseType::easeInCirc, true);
  SpriteTween(s, TweenKind::Rotate, {0, 0, static_cast<float>(RandomAngle(180))}, 0.3f,
              EaseType::easeOutCirc, true);
  PlayParticle(particle.Get());
}

void TypeChangeEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const TypeChangeEffect&>(from).goalScale;
}

void TypeChangeEffect::OnDestroy() {
  Forget(effectList, this);
}

// ---- damage

void DamageEffect::Create(const BlockPicture& block) {
  DamageEffect* e = TakeFromTemplate(*this, true);
  e->Place(*this, block.position, 10);
  e->SetPicture(block.spriteName, block.scale);
  // Must be set before the object is switched on, because Play reads it at that moment.
  e->pieceScale_ = block.scale;
  e->gameObject().SetActive(true);
}

// The piece squashes and springs back to its own scale.
void DamageEffect::Play() {
  alpha = 2;
  ResetSprite(false);
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  const engine::Vector3 k = pieceScale_;
  // This is the scale the tween returns to, so it is written first. A piece at scale 1 starts 1.4
  // wide and 0.6 high and springs back to 1 by 1.
  s->transform().localScale = k;
  SpriteTween(s, TweenKind::Scale, {k.x * goalScale.x, k.y * goalScale.y, k.z}, 0.3f,
              EaseType::easeOutBounce, true, true);
}

void DamageEffect::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const DamageEffect&>(from).goalScale;
}

void DamageEffect::OnDestroy() {
  if (DamageEffect* t = pool.Get()) Forget(t->effectList, this);
}

// ---- enemy

void EnemyExplosion::Create(const BlockPicture& block) {
  EnemyExplosion* e = TakeShared<EnemyExplosion>();
  if (!e) return;
  e->Place(*original.Get(), block.position, 10);
  e->SetPicture(block.spriteName, block.scale);
  SetParticle(e->particle.Get(), block.particleMaterial);
  e->gameObject().SetActive(true);
}

// The two branches meet at t = 0.5 with 0.25, so there is no jump. Step multiplies by 800: 150
// units up at 0.25 s, 200 at the top, 80 at 1 s and below the start after about 1.15 s.
float EnemyExplosion::positionYCurve(float t) {
  // Up a quarter of the way in the first half second, then down off the board.
  if (t < 0.5f) return 0.25f * (1 - (1 - 2 * t) * (1 - 2 * t));
  return 0.25f - (t - 0.5f) * (t - 0.5f) * 0.6f;
}

// The timer restarts so that a reused copy begins its hop from the piece's place. There is no Move
// tween, because Step writes the position every frame and the two would clash.
void EnemyExplosion::Play() {
  alpha = 5;
  timer = 0;
  ResetSprite(false);
  PlayParticle(particle.Get());
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  // This is the piece's scale as SetPicture left it. Create writes it anew on each use, so the
  // doubling does not build up over reuses.
  const engine::Vector3 k = s->transform().localScale;
  SpriteTween(s, TweenKind::Scale, {k.x * goalScale.x, k.y * goalScale.y, k.z}, 0.3f,
              EaseType::easeOutBounce);
  SpriteTween(s, TweenKind::Rotate, {0, 0, static_cast<float>(RandomAngle(180))}, 0.3f,
              EaseType::easeOutBack);
}

void EnemyExplosion::Step(float dt) {
  timer += dt;
  if (engine::UISprite* s = sprite.Get())
    s->transform().localPosition = {0, positionYCurve(timer) * 800, 0};
}

void EnemyExplosion::CopyValues(const BlockEffect& from) {
  goalScale = static_cast<const EnemyExplosion&>(from).goalScale;
}

void EnemyExplosion::OnDestroy() {
  Forget(effectList, this);
}

// ---- filling the pools

namespace {

// Appends to what the list already holds, unlike FillShared, and does nothing for a reference the
// board has not set.
template <class T>
void FillTemplate(T* templ, int count) {
  if (!templ) return;
  for (int i = 0; i < count; ++i) {
    T* copy = BlockEffect::CopyOf(*templ);
    copy->pool = templ;
    templ->effectList.emplace_back(copy);
  }
}

template <class T>
void FillShared(int count) {
  // Only the list is emptied; the objects it named are not destroyed here.
  T::effectList.clear();
  FindOriginal<T>();
  T* templ = T::original.Get();
  if (!templ) return;
  for (int i = 0; i < count; ++i) T::effectList.emplace_back(BlockEffect::CopyOf(*templ));
}

}  // namespace

// With a board and all its templates this makes 703 copies: 99 each of seven effects and 5 each of
// two. Without a board only the three class-wide pools are filled. Later Create calls then find
// free copies and build new ones only when a pool runs out.
void BlockEffectManager::Start() {
  ::BlockManager* board = blockManager.Get();
  FillShared<ReleaseEffect>(kPoolSize);
  if (board) {
    FillTemplate(board->lineXReleaseEffect.Get(), kPoolSize);
    FillTemplate(board->lineYReleaseEffect.Get(), kPoolSize);
    FillTemplate(board->nineReleaseEffect.Get(), kPoolSize);
    FillTemplate(board->rainbowBlockEffect.Get(), kPoolSize);
    FillTemplate(board->damageEffect.Get(), kSmallPoolSize);
    FillTemplate(board->timeBombBlockEffect.Get(), kPoolSize);
  }
  FillShared<EnemyExplosion>(kSmallPoolSize);
  FillShared<TypeChangeEffect>(kPoolSize);
}

void AddBoardEffects(::BlockManager& board, int cellSize, int depth) {
  engine::GameObject& o = board.gameObject();
  // The streak grows along x; the column's is turned to run down the column.
  board.lineXReleaseEffect = BlockEffect::Build<LineReleaseEffect>(o, "LineXReleaseEffect",
                                                                   "line_release", cellSize, depth);
  // Integer division: a cell size of 64 gives a streak 21 high.
  board.lineXReleaseEffect.Get()->sprite.Get()->SetDimensions(cellSize, cellSize / 3);
  board.lineYReleaseEffect = BlockEffect::Build<LineReleaseEffect>(o, "LineYReleaseEffect",
                                                                   "line_release", cellSize, depth);
  board.lineYReleaseEffect.Get()->sprite.Get()->SetDimensions(cellSize, cellSize / 3);
  board.lineYReleaseEffect.Get()->transform().localEulerAngles = {0, 0, 90};
  board.nineReleaseEffect =
      BlockEffect::Build<NineReleaseEffect>(o, "NineReleaseEffect", "", cellSize, depth);
  board.rainbowBlockEffect =
      BlockEffect::Build<RainbowBlockEffect>(o, "RainbowBlockEffect", "", cellSize, depth);
  board.damageEffect = BlockEffect::Build<DamageEffect>(o, "DamageEffect", "", cellSize, depth);
  board.timeBombBlockEffect =
      BlockEffect::Build<TimeBombBlockEffect>(o, "TimeBombBlockEffect", "", cellSize, depth);
  // Setting the class-wide templates directly replaces those of an earlier board and spares
  // FindOriginal its search.
  ReleaseEffect::original =
      BlockEffect::Build<ReleaseEffect>(o, "ReleaseEffect", "", cellSize, depth);
  TypeChangeEffect::original =
      BlockEffect::Build<TypeChangeEffect>(o, "TypeChangeEffect", "", cellSize, depth);
  EnemyExplosion::original =
      BlockEffect::Build<EnemyExplosion>(o, "EnemyExplosion", "", cellSize, depth);
  engine::GameObject* manager = o.engine().CreateObject("BlockEffectManager", &o.transform());
  manager->layer = o.layer;
  // The board reference is set after the component is added, which works because Start runs only
  // on the manager's first frame. By then every template above exists.
  manager->AddComponent<BlockEffectManager>()->blockManager = &board;
}

// The body of Build is in this source file, so other sources can link only against the
// instantiations listed here. A new effect class that is built elsewhere needs its own entry.
template ReleaseEffect* BlockEffect::Build<ReleaseEffect>(engine::GameObject&, const std::string&,
                                                          const std::string&, int, int);
template LineReleaseEffect* BlockEffect::Build<LineReleaseEffect>(engine::GameObject&,
                                                                  const std::string&,
                                                                  const std::string&, int, int);
template NineReleaseEffect* BlockEffect::Build<NineReleaseEffect>(engine::GameObject&,
                                                                  const std::string&,
                                                                  const std::string&, int, int);
template RainbowBlockEffect* BlockEffect::Build<RainbowBlockEffect>(engine::GameObject&,
                                                                    const std::string&,
                                                                    const std::string&, int, int);
template TimeBombBlockEffect* BlockEffect::Build<TimeBombBlockEffect>(engine::GameObject&,
                                                                      const std::string&,
                                                                      const std::string&, int, int);
template TypeChangeEffect* BlockEffect::Build<TypeChangeEffect>(engine::GameObject&,
                                                                const std::string&,
                                                                const std::string&, int, int);
template DamageEffect* BlockEffect::Build<DamageEffect>(engine::GameObject&, const std::string&,
                                                        const std::string&, int, int);
template EnemyExplosion* BlockEffect::Build<EnemyExplosion>(engine::GameObject&, const std::string&,
                                                            const std::string&, int, int);

}  // namespace blocks
