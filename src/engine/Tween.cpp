/*
 * Translates loosely typed argument tables into TweenParams and hands them to the TweenSystem
 * service, which runs the tweens. The table calls go through StartKind, FromTable and Start; the
 * typed overloads fill the parameters themselves and join at Start. Calls about an object reach
 * the service through that object's engine, while stopping by id uses the current engine. No tween
 * state is kept here.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TweenSystem.h"

namespace engine {
namespace {

// Whole numbers count as floats, so a table may say 1 for 1.0. A missing key and a value of
// another type both give nullopt, which lets FromTable leave its default in place.
std::optional<float> AsFloat(const TweenValue* v) {
  if (!v) return std::nullopt;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return std::nullopt;
}

std::optional<bool> AsBool(const TweenValue* v) {
  if (!v) return std::nullopt;
  if (auto* b = std::get_if<bool>(v)) return *b;
  return std::nullopt;
}

std::string AsText(const TweenValue* v) {
  if (v) {
    if (auto* s = std::get_if<std::string>(v)) return *s;
  }
  return {};
}

// Passes on the kinds listed here with their type kept, so an int stays an int; a vector, a color
// or a missing value gives a default MessageArg.
MessageArg AsArg(const TweenValue* v) {
  if (!v) return {};
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* i = std::get_if<int>(v)) return *i;
  if (auto* b = std::get_if<bool>(v)) return *b;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  if (auto* h = std::get_if<Handle<GameObject>>(v)) return *h;
  return {};
}

// Builds its keys from the name: "onstart" reads the method from "onstart", the target from
// "onstarttarget" and the argument from "onstartparams". A target that is not a GameObject handle
// is ignored.
TweenCall ReadCall(const TweenTable& t, const char* name) {
  std::string key(name);
  TweenCall call;
  call.method = AsText(t.Find(key));
  if (auto* h = t.Find(key + "target")) {
    if (auto* target = std::get_if<Handle<GameObject>>(h)) call.target = *target;
  }
  call.param = AsArg(t.Find(key + "params"));
  return call;
}

TweenId StartKind(GameObject* object, TweenKind kind, bool from, const TweenTable& args) {
  TweenParams params = Tween::FromTable(kind, args);
  // Set after the table is read because the direction comes from the method called. The table's
  // "from" key is a number, the start of a value tween, and does not touch this flag.
  params.from = from;
  return Tween::Start(object, std::move(params));
}

}  // namespace

// Keys that are absent or hold the wrong type leave the TweenParams defaults alone, mostly without
// a message, so a misspelled key is silently ignored.
TweenParams Tween::FromTable(TweenKind kind, const TweenTable& t) {
  TweenParams s;
  s.kind = kind;
  const char* vectorKey = kind == TweenKind::Move    ? "position"
                          : kind == TweenKind::Scale ? "scale"
                                                     : "rotation";
  // "amount" is read second and wins when both keys hold a vector.
  for (const char* key : {vectorKey, "amount"}) {
    if (auto* v = t.Find(key)) {
      if (auto* vec = std::get_if<Vector3>(v)) s.vector = *vec;
    }
  }
  s.x = AsFloat(t.Find("x"));
  s.y = AsFloat(t.Find("y"));
  s.z = AsFloat(t.Find("z"));
  if (auto* v = t.Find("color")) {
    if (auto* c = std::get_if<Color>(v)) s.color = *c;
  }
  // Single channels come after "color" and override it: a red color with "a" at 0.5 gives
  // half-transparent red.
  if (auto f = AsFloat(t.Find("r"))) s.color.r = *f;
  if (auto f = AsFloat(t.Find("g"))) s.color.g = *f;
  if (auto f = AsFloat(t.Find("b"))) s.color.b = *f;
  if (auto f = AsFloat(t.Find("a"))) s.color.a = *f;
  if (auto f = AsFloat(t.Find("alpha"))) s.alpha = *f;
  if (auto f = AsFloat(t.Find("from"))) s.valueFrom = *f;
  if (auto f = AsFloat(t.Find("to"))) s.valueTo = *f;
  if (auto f = AsFloat(t.Find("time"))) s.time = *f;
  s.speed = AsFloat(t.Find("speed"));
  if (auto f = AsFloat(t.Find("delay"))) s.delay = *f;
  if (auto b = AsBool(t.Find("islocal"))) s.isLocal = *b;
  if (auto b = AsBool(t.Find("ignoretimescale"))) s.ignoreTimeScale = *b;
  if (auto b = AsBool(t.Find("includechildren"))) s.includeChildren = *b;
  if (auto* v = t.Find("easetype")) {
    if (auto* e = std::get_if<EaseType>(v)) {
      s.ease = *e;
    } else if (auto* name = std::get_if<std::string>(v)) {
      // An unknown name keeps the default easing and the tween still starts.
      if (auto parsed = ParseEaseType(*name)) {
        s.ease = *parsed;
      } else {
        Log::Warning("tween: unknown easing '" + *name + "', easing out exponentially");
      }
    }
  }
  if (auto* v = t.Find("looptype")) {
    if (auto* l = std::get_if<LoopType>(v)) {
      s.loop = *l;
    } else if (auto* name = std::get_if<std::string>(v)) {
      // Names are matched exactly, with two spellings for pingPong; other text leaves the default
      // loop.
      if (*name == "loop") s.loop = LoopType::loop;
      if (*name == "pingPong" || *name == "pingpong") s.loop = LoopType::pingPong;
    }
  }
  s.onStart = ReadCall(t, "onstart");
  s.onUpdate = ReadCall(t, "onupdate");
  s.onComplete = ReadCall(t, "oncomplete");
  return s;
}

TweenId Tween::Start(GameObject* object, TweenParams params) {
  // An object already marked for destruction gets no new tween; the id 0 tells the caller that
  // none was started.
  if (!object || object->destroyPending()) return 0;
  return object->engine().Service<TweenSystem>().Start(*object, std::move(params));
}

TweenId Tween::MoveTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Move, false, a);
}
TweenId Tween::MoveFrom(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Move, true, a);
}
TweenId Tween::ScaleTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Scale, false, a);
}
TweenId Tween::ScaleFrom(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Scale, true, a);
}
TweenId Tween::RotateTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Rotate, false, a);
}
TweenId Tween::RotateFrom(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Rotate, true, a);
}
TweenId Tween::ColorTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Color, false, a);
}
TweenId Tween::FadeTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Alpha, false, a);
}
TweenId Tween::ValueTo(GameObject* o, const TweenTable& a) {
  return StartKind(o, TweenKind::Value, false, a);
}

// Only target and time are given, so everything else, such as easing, delay and isLocal, keeps the
// TweenParams defaults.
TweenId Tween::MoveTo(GameObject* object, Vector3 to, float time) {
  TweenParams s;
  s.kind = TweenKind::Move;
  s.vector = to;
  s.time = time;
  return Start(object, std::move(s));
}

TweenId Tween::ScaleTo(GameObject* object, Vector3 to, float time) {
  TweenParams s;
  s.kind = TweenKind::Scale;
  s.vector = to;
  s.time = time;
  return Start(object, std::move(s));
}

void Tween::Stop(GameObject* object) {
  if (object) object->engine().Service<TweenSystem>().Stop(*object);
}

void Tween::Stop(GameObject* object, TweenKind kind) {
  if (object) object->engine().Service<TweenSystem>().Stop(*object, kind);
}

// Stops the object first, then recurses through the whole subtree, not just the direct children.
// Tweens of every kind are stopped.
void Tween::StopIncludingChildren(GameObject* object) {
  if (!object) return;
  Stop(object);
  for (Transform* child : object->transform().children())
    StopIncludingChildren(&child->gameObject());
}

void Tween::StopById(TweenId id) {
  // An id carries no object to reach an engine through. Without a current engine the call does
  // nothing.
  if (Engine* e = Engine::CurrentOrNull()) e->Service<TweenSystem>().StopById(id);
}

int Tween::Count(GameObject* object) {
  return object ? object->engine().Service<TweenSystem>().Count(*object) : 0;
}

}  // namespace engine
