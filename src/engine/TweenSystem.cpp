/*
 * Advances the running tweens once a frame and afterwards makes the calls they asked for. Step
 * hands each record to Advance, which waits out the delay, lets Begin capture start values and
 * duration, and has Apply write the eased value; calls gather in pending_ on the way and Dispatch
 * makes them. While stepping_ is set, Start appends to started_, so running_ does not grow under
 * the loop that holds references into it. Stopping only marks records dead, and Step erases them
 * after the calls.
 */
#include "engine/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Colorable.h"
#include "engine/Log.h"

namespace engine {
namespace {

Vector3 Read(const GameObject& o, TweenKind kind, bool local) {
  const Transform& t = o.transform();
  switch (kind) {
    case TweenKind::Move:
      return local ? t.localPosition : t.position();
    case TweenKind::Scale:
      return t.localScale;
    case TweenKind::Rotate: {
      Vector3 e = t.localEulerAngles;
      if (!local) e.z = t.worldAngle();
      return e;
    }
    default:
      return {};
  }
}

void Write(GameObject& o, TweenKind kind, bool local, Vector3 v) {
  Transform& t = o.transform();
  switch (kind) {
    case TweenKind::Move:
      if (local) {
        t.localPosition = v;
      } else {
        t.setPosition(v);
      }
      break;
    case TweenKind::Scale:
      t.localScale = v;
      break;
    case TweenKind::Rotate:
      // Turns the world angle into a local one: under a parent at 30 degrees, a world target of 90
      // is stored as 60.
      if (!local && t.parent()) v.z -= t.parent()->worldAngle();
      t.localEulerAngles = v;
      break;
    default:
      break;
  }
}

// The whole vector goes in first and single axes override it; axes not given keep v. From (1, 2,
// 3) with only y = 5 comes (1, 5, 3).
Vector3 WithTargets(Vector3 v, const TweenParams& s) {
  if (s.vector) v = *s.vector;
  if (s.x) v.x = *s.x;
  if (s.y) v.y = *s.y;
  if (s.z) v.z = *s.z;
  return v;
}

Vector3 Lerp(Vector3 a, Vector3 b, float e) {
  return a + (b - a) * e;
}
Color Lerp(Color a, Color b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e,
          a.a + (b.a - a.a) * e};
}

bool IsVectorKind(TweenKind k) {
  return k == TweenKind::Move || k == TweenKind::Scale || k == TweenKind::Rotate;
}

void CollectColorables(GameObject& o, bool children, std::vector<Component*>& out) {
  for (auto& c : o.components()) {
    if (dynamic_cast<Colorable*>(c.get())) out.push_back(c.get());
  }
  if (!children) return;
  for (Transform* child : o.transform().children())
    CollectColorables(child->gameObject(), true, out);
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddPhaseHook(FramePhase::Tweens, [this] { Step(); });
  // A running tween moves something every frame, so the loop must not sleep.
  wake_ = engine_.AddWakeSource([this] {
    bool idle = running_.empty() && started_.empty() && pending_.empty();
    return idle ? std::numeric_limits<double>::infinity() : 0.0;
  });
}

TweenSystem::~TweenSystem() {
  engine_.RemovePhaseHook(hook_);
  engine_.RemoveWakeSource(wake_);
}

TweenId TweenSystem::Start(GameObject& object, TweenParams params) {
  // Has to run before the new record is stored, or it would mark the new tween dead as well.
  if (params.kind != TweenKind::Value) Stop(object, params.kind);
  Running r;
  r.id = nextId_++;
  r.object = &object;
  r.delayLeft = std::max(0.0f, params.delay);
  r.params = std::move(params);
  if (r.params.from && IsVectorKind(r.params.kind)) {
    // The object jumps to the given start now and runs back to where it was.
    Vector3 now = Read(object, r.params.kind, r.params.isLocal);
    r.end = now;
    // For an object at x = 10 with x = -50 given, start becomes -50 and end 10; Begin leaves both
    // alone when from is set.
    r.start = WithTargets(now, r.params);
    Write(object, r.params.kind, r.params.isLocal, r.start);
  }
  TweenId id = r.id;
  (stepping_ ? started_ : running_).push_back(std::move(r));
  return id;
}

// Erasing here could invalidate the record Step is working on, so matches are only flagged. Calls
// already queued in pending_ are not withdrawn.
void TweenSystem::StopWhere(const std::function<bool(const Running&)>& match) {
  for (auto* list : {&running_, &started_}) {
    for (auto& r : *list) {
      if (match(r)) r.dead = true;
    }
  }
}

int TweenSystem::CountWhere(const std::function<bool(const Running&)>& match) const {
  int n = 0;
  for (auto* list : {&running_, &started_}) {
    for (auto& r : *list) n += (!r.dead && match(r)) ? 1 : 0;
  }
  return n;
}

void TweenSystem::Stop(const GameObject& object) {
  StopWhere([id = object.Id()](const Running& r) { return r.object.Id() == id; });
}

void TweenSystem::Stop(const GameObject& object, TweenKind kind) {
  StopWhere([id = object.Id(), kind](const Running& r) {
    return r.object.Id() == id && r.params.kind == kind;
  });
}

void TweenSystem::StopById(TweenId id) {
  StopWhere([id](const Running& r) { return r.id == id; });
}

int TweenSystem::Count(const GameObject& object) const {
  return CountWhere([id = object.Id()](const Running& r) { return r.object.Id() == id; });
}

int TweenSystem::running() const {
  return CountWhere([](const Running&) { return true; });
}

void TweenSystem::Begin(Running& r, GameObject& o) {
  r.started = true;
  const TweenParams& s = r.params;
  float distance = 0;
  if (IsVectorKind(s.kind)) {
    if (!s.from) {
      r.start = Read(o, s.kind, s.isLocal);
      r.end = WithTargets(r.start, s);
    }
    distance = (r.end - r.start).Length();
  } else if (s.kind == TweenKind::Value) {
    distance = std::fabs(s.valueTo - s.valueFrom);
  } else {
    std::vector<Component*> found;
    CollectColorables(o, s.includeChildren, found);
    for (Component* c : found) {
      auto* colorable = dynamic_cast<Colorable*>(c);
      r.tinted.push_back({c, colorable, colorable->GetColor()});
    }
    // A fade measures its distance on the first colourable found: from alpha 1 to 0.25 at speed
    // 0.5 it lasts 0.75 / 0.5 = 1.5 s.
    distance =
        r.tinted.empty()
            ? 0
            : std::fabs((s.kind == TweenKind::Alpha ? s.alpha : s.color.a) - r.tinted[0].start.a);
  }
  // A missing or non-positive speed falls back to time. Zero distance with a speed gives duration
  // 0, which Advance finishes in this same step.
  r.duration = s.speed && *s.speed > 0 ? distance / *s.speed : s.time;
  Queue(r, s.onStart);
}

void TweenSystem::Apply(Running& r, GameObject& o, float t) {
  const TweenParams& s = r.params;
  // The way back feeds 1 - t to the easing, so it retraces the same curve: t = 0.25 samples the
  // point at 0.75.
  float e = Ease(s.ease, r.reverse ? 1 - t : t);
  switch (s.kind) {
    case TweenKind::Move:
    case TweenKind::Scale:
    case TweenKind::Rotate:
      Write(o, s.kind, s.isLocal, Lerp(r.start, r.end, e));
      break;
    case TweenKind::Color:
    case TweenKind::Alpha:
      for (auto& tint : r.tinted) {
        // The raw colorable pointer belongs to the component behind this handle, so the handle is
        // tested before the pointer is used.
        if (!tint.component) continue;
        Color target = s.color;
        if (s.kind == TweenKind::Alpha) {
          target = tint.start;
          target.a = s.alpha;
        }
        tint.colorable->SetColor(Lerp(tint.start, target, e));
      }
      break;
    case TweenKind::Value: {
      float v = s.valueFrom + (s.valueTo - s.valueFrom) * e;
      MessageArg arg = v;
      Queue(r, s.onUpdate, &arg);
      if (s.onValue) pending_.push_back({{}, {}, {}, {}, s.onValue, v});
      return;
    }
  }
  if (!s.onUpdate.method.empty()) Queue(r, s.onUpdate);
}

void TweenSystem::Queue(const Running& r, const TweenCall& call, const MessageArg* param) {
  if (call.method.empty()) return;
  // Generation 0 marks a handle that names no object, and the tweened object stands in. The test
  // reads the id, not whether the object still exists.
  Handle<GameObject> target = call.target.Id().generation != 0 ? call.target : r.object;
  pending_.push_back({target, call.method, param ? *param : call.param, {}, {}, 0});
}

void TweenSystem::Advance(Running& r, float dt) {
  GameObject* o = r.object.Get();
  if (!o || o->destroyPending()) {
    r.dead = true;  // dropped silently: no completion for a destroyed object
    return;
  }
  // Leaves before the delay or elapsed time changes, so both resume where they stood when the
  // object is shown again.
  if (!o->activeInHierarchy()) return;
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0) return;
    // With 0.1 s of delay left and a frame of 0.25 s, delayLeft becomes -0.15 and the tween starts
    // 0.15 s in.
    dt = -r.delayLeft;  // the rest of the frame after the delay
    r.delayLeft = 0;
  }
  if (!r.started) Begin(r, *o);
  r.elapsed += dt;
  bool done = r.elapsed >= r.duration;
  // The clamp makes the last step land on t = 1 however far the frame overshot; a duration of 0
  // skips the division.
  Apply(r, *o, r.duration > 0 ? std::min(1.0f, r.elapsed / r.duration) : 1.0f);
  if (!done) return;
  Queue(r, r.params.onComplete);
  if (r.params.onCompleteCall) pending_.push_back({{}, {}, {}, r.params.onCompleteCall, {}, 0});
  switch (r.params.loop) {
    case LoopType::none:
      r.dead = true;
      break;
    case LoopType::pingPong:
      r.reverse = !r.reverse;
      [[fallthrough]];
    case LoopType::loop:
      // Each cycle starts from zero and waits the full delay again. started stays set, so Begin
      // does not run again and later cycles reuse the first start and end values.
      r.elapsed = 0;
      r.delayLeft = r.params.delay;
      break;
  }
}

void TweenSystem::Step() {
  stepping_ = true;
  float scaled = engine_.time().deltaTime();
  float unscaled = engine_.time().unscaledDeltaTime();
  for (auto& r : running_) {
    if (r.dead) continue;
    try {
      Advance(r, r.params.ignoreTimeScale ? unscaled : scaled);
    } catch (const std::exception& e) {
      // A colourable that throws ends its tween, not the frame.
      r.dead = true;
      Log::Error(std::string("tween step failed: ") + e.what());
    } catch (...) {
      r.dead = true;
      Log::Error("tween step failed");
    }
  }
  stepping_ = false;
  Dispatch();
  // Erasing waits until Dispatch is over, so tweens stopped by a callback go in the same step.
  // Waiting starts join afterwards and first move in the next frame.
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.dead; }),
      running_.end());
  for (auto& r : started_) {
    if (!r.dead) running_.push_back(std::move(r));
  }
  started_.clear();
}

void TweenSystem::Dispatch() {
  // Calls may start or stop tweens; starts wait in started_ until the step has finished.
  stepping_ = true;
  // The loop works on its own list, apart from the member. A moved-from vector has no specified
  // content, hence the clear.
  auto calls = std::move(pending_);
  pending_.clear();
  for (auto& p : calls) {
    try {
      if (p.cpp) {
        p.cpp();
      } else if (p.value) {
        p.value(p.v);
      } else if (GameObject* target = p.target.Get(); target && !target->destroyPending()) {
        target->SendMessage(p.method, p.arg);
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("tween callback failed: ") + e.what());
    } catch (...) {
      Log::Error("tween callback failed");
    }
  }
  stepping_ = false;
}

}  // namespace engine
