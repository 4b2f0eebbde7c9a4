/*
 * Lays out the result's three star places and runs their tweens. InitStar copies two templates,
 * one for the plain stars and one for the flying set, then calls SetStarParticle, which marks the
 * last and the new stars and starts their tweens. UpdateStar, run each frame, switches the plain
 * stars on one at a time by starCount, and StepDueIn reports when the next change falls due.
 * StartNewStarTween and FinishNewStarTween are reached by name through the method tables. The star
 * lists keep growing from row to row, so the loops begin at rowStart_.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/StarManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "stage/StageServices.h"
#include "stage/StageUi.h"

namespace {

// The copy hangs under the template's own parent, so `pos` and `rot` are in the same space as the
// template's. It also takes over the template's active state: a hidden template gives a hidden
// copy, so the moment a template is switched off matters to the caller.
engine::GameObject* CopySprite(engine::Engine& e, const engine::UISprite& tmpl, std::string name,
                               engine::Vector3 pos, engine::Vector3 rot) {
  engine::GameObject& src = tmpl.gameObject();
  engine::GameObject* o = e.CreateObject(std::move(name), src.transform().parent());
  o->transform().localScale = src.transform().localScale;
  o->transform().localPosition = pos;
  o->transform().localEulerAngles = rot;
  auto* s = o->AddComponent<engine::UISprite>();
  s->atlas = tmpl.atlas;
  s->spriteName = tmpl.spriteName;
  s->color = tmpl.color;
  s->depth = tmpl.depth;
  s->SetDimensions(tmpl.width, tmpl.height);
  o->SetActive(src.activeSelf());
  return o;
}

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.Get()) o->SetActive(on);
}

// A star's own copy of its template's trail, travelling under it, hidden until it flies.
engine::GameObject* CopyTrail(engine::Engine& e, const engine::GameObject& tmpl,
                              engine::Transform* under) {
  // Without an emitter there is nothing to copy, and the null leaves the star's bonusParticle
  // empty.
  const auto* from = tmpl.GetComponent<engine::ParticleEmitter>();
  if (!from) return nullptr;
  engine::GameObject* o = e.CreateObject(tmpl.name, under);
  o->transform().localPosition = tmpl.transform().localPosition;
  auto* p = o->AddComponent<engine::ParticleEmitter>();
  p->material = from->material;
  p->duration = from->duration;
  p->loop = from->loop;
  p->rate = from->rate;
  p->burstCount = from->burstCount;
  p->lifetime = from->lifetime;
  p->lifetimeJitter = from->lifetimeJitter;
  p->speed = from->speed;
  p->speedJitter = from->speedJitter;
  p->spreadDegrees = from->spreadDegrees;
  p->size = from->size;
  p->color = from->color;
  p->seed = from->seed;
  o->SetActive(false);
  return o;
}

// Where `target` stands in the space of `space`'s children, walked through the parents both
// share: the meter hangs under a parent of its own, away from the star row, and both sit in the
// result's panel, which is still folded shut (a height of 0) when the flight is set up, so a
// trip through the screen itself would lose the way up and down.
engine::Vector3 PlaceIn(const engine::Transform& target, const engine::Transform& space) {
  std::vector<const engine::Transform*> down;  // from `space` up to below the shared parent
  const engine::Transform* shared = &space;
  // Climbs from `space` until it meets a transform that `target` hangs under. If there is none,
  // `shared` ends as null and the next loop climbs from the target to the root.
  while (shared && !target.IsChildOf(shared)) {
    down.push_back(shared);
    shared = shared->parent();
  }
  engine::Vector3 p = target.localPosition;
  // Goes up from the target one parent at a time, applying scale, then the turn about z, then the
  // offset. The point (10, 0) under a parent with scale 2, a turn of 90 degrees and position (5,
  // 5) becomes (20, 0), then (0, 20), then (5, 25).
  for (const engine::Transform* t = target.parent(); t && t != shared; t = t->parent()) {
    engine::Vector3 k = t->localScale;
    float a = t->localEulerAngles.z * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    engine::Vector3 scaled{p.x * k.x, p.y * k.y, p.z * k.z};
    p = engine::Vector3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z} +
        t->localPosition;
  }
  // Goes down to `space` by undoing those steps in reverse, outermost parent first: (5, 25) loses
  // the offset to give (0, 20), turns back to (20, 0) and is divided by 2 to give (10, 0).
  for (auto it = down.rbegin(); it != down.rend(); ++it) {
    const engine::Transform* t = *it;
    engine::Vector3 d = p - t->localPosition;
    float a = -t->localEulerAngles.z * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    engine::Vector3 k = t->localScale;
    // A scale of 0 cannot be undone, so that axis becomes 0 instead of an infinite or undefined
    // position.
    auto safe = [](float v, float by) { return by != 0 ? v / by : 0.0f; };
    p = {safe(d.x * c - d.y * s, k.x), safe(d.x * s + d.y * c, k.y), safe(d.z, k.z)};
  }
  return p;
}

}  // namespace

// Takes only what the copies have in common with their template. InitStar sets star, starManager,
// rotateObject and scaleObject for each copy and replaces bonusParticle with a trail of its own,
// while heartParticle stays shared.
void StarBase::CopyFrom(const StarBase& o) {
  moveTarget = o.moveTarget;
  onCompleteTarget = o.onCompleteTarget;
  onComplete = o.onComplete;
  bonusParticle = o.bonusParticle;
  heartParticle = o.heartParticle;
}

void StarBase::SetParticle() {
  engine::GameObject* target = star ? &star.Get()->gameObject() : &gameObject();
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.x = 0.44f;
  p.y = 0.44f;
  p.isLocal = true;
  p.time = 1.2f;
  p.ease = engine::EaseType::easeOutBounce;
  // Only the star marked last carries the callback, so a row reports its end once and not three
  // times. SetStarParticle must therefore set `last` before it calls this method.
  if (last && onCompleteTarget && !onComplete.empty()) {
    p.onComplete.method = onComplete;
    p.onComplete.target = onCompleteTarget;
  }
  engine::Tween::Start(target, p);
}

void StarBase::SetNewStartParticle() {
  engine::GameObject* t = moveTarget.Get();
  engine::Transform* space = transform().parent();
  if (!t || !space) return;
  // The star lands on the meter itself, wherever the scene hangs the two.
  engine::Vector3 to = PlaceIn(t->transform(), *space);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  // Keeps the star's own z, so the flight changes its place on the screen but not its depth.
  p.vector = engine::Vector3{to.x, to.y, transform().localPosition.z};
  p.isLocal = true;
  p.time = 0.75f;
  p.ease = engine::EaseType::easeInOutCubic;
  // Looked up by name, so the text must match the entry in BindMethods.
  p.onComplete.method = "FinishNewStarTween";
  engine::Tween::Start(&gameObject(), p);
}

// Runs when a star has landed: the trail goes off, then the star makes two full turns (720
// degrees) in 0.3 seconds while it shrinks to nothing over 1.5 seconds. For the last star the end
// of the spin, not of the shrink, calls onComplete.
void StarBase::FinishNewStarTween() {
  Show(bonusParticle, false);
  engine::GameObject* spin = rotateObject ? rotateObject.Get() : &gameObject();
  engine::TweenParams r;
  r.kind = engine::TweenKind::Rotate;
  r.z = 720.0f;
  r.isLocal = true;
  r.time = 0.3f;
  bool fire = last && onCompleteTarget && !onComplete.empty();
  if (fire) {
    r.onComplete.method = onComplete;
    r.onComplete.target = onCompleteTarget;
  }
  engine::Tween::Start(spin, r);
  if (fire) stageui::PlayParticle(heartParticle);
  engine::GameObject* shrink = scaleObject ? scaleObject.Get() : &gameObject();
  engine::TweenParams s;
  s.kind = engine::TweenKind::Scale;
  s.vector = engine::Vector3{0, 0, 0};
  s.isLocal = true;
  s.time = 1.5f;
  // A second tween of one kind replaces the first; the spin and the shrink are on one object
  // only when the scene gave no separate objects, and then both still run (rotate vs scale).
  engine::Tween::Start(shrink, s);
}

void StarBase::BindMethods(engine::MethodTable& t) {
  t.Bind("SetParticle", &StarBase::SetParticle);
  t.Bind("SetNewStartParticle", &StarBase::SetNewStartParticle);
  t.Bind("FinishNewStarTween", &StarBase::FinishNewStarTween);
}

// Both templates and their sprites are required; if one is missing, the counters are reset but no
// copy is made and no tween starts. Three copies of each are made whatever `total` is, since
// starTotal decides later how many are revealed.
void StarManager::InitStar(int total, int prev) {
  starTotal = total;
  prevStarTotal = prev;
  starCount = 0;
  starDiray = 1;
  starTimer = 0;
  StarBase* tmpl = starBase.Get();
  StarBase* newTmpl = newStarBase.Get();
  if (tmpl) tmpl->gameObject().SetActive(false);
  Show(starFrame, false);
  if (!tmpl || !newTmpl || !tmpl->star || !newTmpl->star) return;
  // Both lists gain three entries per row, so one start index serves the two. A second row begins
  // at 3.
  rowStart_ = starList.size();
  engine::Vector3 p = tmpl->gameObject().transform().localPosition;
  engine::Vector3 r = tmpl->gameObject().transform().localEulerAngles;
  for (int s = 1; s <= 3; ++s) {
    // k runs 1, 0, -1 and mirrors the template around the middle. A template at (-100, -20) turned
    // by 15 degrees puts star 1 there, star 2 upright at (0, 0), and star 3 at (100, -20) turned
    // by -15.
    float k = static_cast<float>(2 - s);
    pos = {p.x * k, k != 0 ? p.y : 0.0f, p.z};
    rot = {r.x, r.y, r.z * k};
    auto make = [&](StarBase* from, const std::string& name) {
      engine::GameObject* o = CopySprite(engine(), *from->star.Get(), name, pos, rot);
      auto* b = o->AddComponent<StarBase>();
      b->CopyFrom(*from);
      b->star = o->GetComponent<engine::UISprite>();
      b->starManager = this;
      // Each copy spins and shrinks itself.
      b->rotateObject = o;
      b->scaleObject = o;
      if (engine::GameObject* trail = from->bonusParticle.Get())
        b->bonusParticle = CopyTrail(engine(), *trail, &o->transform());
      return b;
    };
    starList.push_back(make(tmpl, "Star_" + std::to_string(s)));
    newStarList.push_back(make(newTmpl, "NewStar_" + std::to_string(s)));
    if (auto* f = starFrameBase.Get())
      starLFrameist.push_back(CopySprite(engine(), *f, "StarFrame_" + std::to_string(s), pos, rot)
                                  ->GetComponent<engine::UISprite>());
  }
  // Hidden only after the loop, because CopySprite copies the active state and the frames would
  // otherwise start hidden.
  if (auto* f = starFrameBase.Get()) f->gameObject().SetActive(false);
  SetStarParticle();
}

void StarManager::SetStarParticle() {
  for (size_t i = rowStart_; i < starList.size(); ++i) {
    int k = static_cast<int>(i - rowStart_);
    if (StarBase* b = starList[i].Get()) {
      // k counts from 0, so with a total of 2 the star at k = 1 is the last. A total of 0 marks
      // none, and no callback fires.
      b->last = k + 1 == starTotal;
      b->SetParticle();
    }
  }
  for (size_t i = rowStart_; i < newStarList.size(); ++i) {
    int k = static_cast<int>(i - rowStart_);
    StarBase* b = newStarList[i].Get();
    if (!b) continue;
    b->last = k + 1 == starTotal;
    // Picks the stars beyond the earlier result: with prevStarTotal 1 and starTotal 3, k = 1 and 2
    // are new. They are tinted, keeping their alpha.
    if (prevStarTotal <= k && k < starTotal) {
      b->newStar = true;
      if (auto* s = b->star.Get()) s->color = {0, 1, 1, s->color.a};
      newStarFlag = true;
    }
  }
  for (size_t i = rowStart_; i < newStarList.size(); ++i) {
    if (StarBase* b = newStarList[i].Get()) b->SetNewStartParticle();
  }
  SetStarWakuTween();
}

void StarManager::SetStarWakuTween() {
  engine::GameObject* f = starFrame.Get();
  if (!f) return;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.x = 1.0f;
  p.y = 1.0f;
  p.isLocal = true;
  p.time = 0.5f;
  p.ease = engine::EaseType::easeOutBounce;
  engine::Tween::Start(f, p);
}

// Gives the seconds until UpdateStar next has something to switch on, the earlier of the next star
// and the frame. With starDiray 1 and starTimer 0.4 a star is due in 0.6; a wait already over
// gives 0, not a negative time.
double StarManager::StepDueIn() const {
  double due = kNever;
  if (starCount < starTotal) due = std::max(0.0f, starDiray - starTimer);
  engine::GameObject* f = starFrame.Get();
  if (f && !f->activeSelf()) due = std::min<double>(due, std::max(0.0f, starDiray - wakuTimer));
  return due;
}

void StarManager::UpdateStar() {
  float dt = engine().time().deltaTime();
  if (starCount < starTotal) {
    starTimer += dt;
    if (starTimer > starDiray) {
      size_t i = rowStart_ + starCount;
      if (i < starList.size()) {
        if (StarBase* b = starList[i].Get()) b->gameObject().SetActive(true);
      }
      StageNeeds::Get().playSound(stage::SoundType::Star);
      // Starts again from 0 and drops the overshoot, so a long frame reveals one star, not several
      // at once. The sound and the count go ahead even if the star's object is gone, which keeps
      // the sequence moving to its end.
      starTimer = 0;
      ++starCount;
    }
  }
  engine::GameObject* f = starFrame.Get();
  if (f && !f->activeSelf()) {
    // Counts only while the frame is hidden, so it stops by itself once the frame is shown.
    wakuTimer += dt;
    if (wakuTimer > starDiray) f->SetActive(true);
  }
}

// Shows just the copies marked by SetStarParticle and switches on the trails that CopyTrail left
// hidden. The sound plays once for the whole set.
void StarManager::StartNewStarTween() {
  for (size_t i = rowStart_; i < newStarList.size(); ++i) {
    StarBase* b = newStarList[i].Get();
    if (!b || !b->newStar) continue;
    b->gameObject().SetActive(true);
    stageui::PlayParticle(b->bonusParticle);
  }
  StageNeeds::Get().playSound(stage::SoundType::GetExp);
}

void StarManager::BindMethods(engine::MethodTable& t) {
  t.Bind("StartNewStarTween", &StarManager::StartNewStarTween);
}
